#include "tools/ketrane-prove/warm_start.hpp"

#include <fstream>
#include <stdexcept>

namespace ketrane_prove {

namespace {

void expect(std::istream& in, const std::string& keyword, const std::string& path) {
    std::string token;
    if (!(in >> token) || token != keyword)
        throw std::invalid_argument("start " + path + ": expected " + keyword + ", got \"" + token + "\"");
}

template <class Value>
Value number(std::istream& in, const std::string& what, const std::string& path) {
    Value v{};
    if (!(in >> v)) throw std::invalid_argument("start " + path + ": bad " + what);
    return v;
}

}  // namespace

Multipliers read_warm_start(const std::string& path, int size) {
    std::ifstream in(path);
    if (!in) throw std::invalid_argument("cannot read start " + path);
    expect(in, "AP_KETRANE_V1", path);
    expect(in, "L", path);
    const int from = number<int>(in, "L", path);
    if (from != size && 2 * from != size)
        throw std::invalid_argument("start " + path + " has L=" + std::to_string(from) + "; it must be L or L/2");
    expect(in, "denom", path);
    const double denom = number<double>(in, "denom", path);
    if (!(denom > 0)) throw std::invalid_argument("start " + path + ": bad denom");
    expect(in, "factor_scale", path);
    number<double>(in, "factor_scale", path);
    expect(in, "diag", path);
    const int copies = size / from;
    Multipliers out;
    out.y.resize(size);
    for (int k = 0; k < from; ++k) {
        const double y = number<double>(in, "diag", path) / denom;
        for (int e = 0; e < copies; ++e) out.y(copies * k + e) = copies * y;
    }
    expect(in, "triangles", path);
    const auto count = number<std::size_t>(in, "triangle count", path);
    std::vector<double> mu;
    const auto half = static_cast<unsigned>(copies - 1);
    for (std::size_t n = 0; n < count; ++n) {
        const auto type = number<unsigned>(in, "type", path);
        const auto i = number<unsigned>(in, "i", path), j = number<unsigned>(in, "j", path),
                   k = number<unsigned>(in, "k", path);
        const double lambda = number<double>(in, "lambda", path) / denom;
        if (type > 3 || !(i < j && j < k && k < static_cast<unsigned>(from)))
            throw std::invalid_argument("start " + path + ": invalid triangle");
        for (unsigned e = 0; e <= half; ++e)
            for (unsigned f = 0; f <= half; ++f)
                for (unsigned g = 0; g <= half; ++g) {
                    const auto c = static_cast<unsigned>(copies);
                    out.triangles.push_back({static_cast<std::uint16_t>(c * i + e), static_cast<std::uint16_t>(c * j + f),
                                             static_cast<std::uint16_t>(c * k + g), static_cast<std::uint8_t>(type)});
                    mu.push_back(copies == 1 ? lambda : lambda / 2);
                }
    }
    out.mu = Eigen::Map<const Eigen::VectorXd>(mu.data(), static_cast<Eigen::Index>(mu.size()));
    return out;
}

}  // namespace ketrane_prove
