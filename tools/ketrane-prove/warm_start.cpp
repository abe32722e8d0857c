/*
 * Reads a text certificate into search multipliers. The header gives keyword-tagged L and denom,
 * then diag values and a triangle list. Each diag value becomes y and each lambda becomes mu, both
 * divided by denom. The helpers `expect` and `number` check each token and throw
 * std::invalid_argument naming the path. When the file's L is half the requested size, `refine`
 * doubles the result before it is returned.
 */
#include "tools/ketrane-prove/warm_start.hpp"

#include <fstream>
#include <stdexcept>

namespace ketrane_prove {

namespace {

// Reads one whitespace-separated token. If the read fails, the token stays empty, so the message
// shows "".
void expect(std::istream& in, const std::string& keyword, const std::string& path) {
    std::string token;
    if (!(in >> token) || token != keyword)
        throw std::invalid_argument("start " + path + ": expected " + keyword + ", got \"" + token + "\"");
}

// A failed extraction throws, so no default value ever reaches the caller.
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
    // For example, size 512 accepts a file with L = 512 or L = 256.
    if (from != size && 2 * from != size)
        throw std::invalid_argument("start " + path + " has L=" + std::to_string(from) + "; it must be L or L/2");
    expect(in, "denom", path);
    const double denom = number<double>(in, "denom", path);
    if (!(denom > 0)) throw std::invalid_argument("start " + path + ": bad denom");
    expect(in, "factor_scale", path);
    // The value is parsed so the stream moves past it, then discarded.
    number<double>(in, "factor_scale", path);
    expect(in, "diag", path);
    Multipliers out;
    out.y.resize(from);
    for (int k = 0; k < from; ++k) out.y(k) = number<double>(in, "diag", path) / denom;
    expect(in, "triangles", path);
    const auto count = number<std::size_t>(in, "triangle count", path);
    std::vector<double> mu;
    for (std::size_t n = 0; n < count; ++n) {
        const auto type = number<unsigned>(in, "type", path);
        const auto i = number<unsigned>(in, "i", path), j = number<unsigned>(in, "j", path),
                   k = number<unsigned>(in, "k", path);
        const double lambda = number<double>(in, "lambda", path) / denom;
        // Checks run after all five fields are read: type must be 0 to 3, and indices must be
        // strictly increasing and below the file's L.
        if (type > 3 || !(i < j && j < k && k < static_cast<unsigned>(from)))
            throw std::invalid_argument("start " + path + ": invalid triangle");
        out.triangles.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j),
                                 static_cast<std::uint16_t>(k), static_cast<std::uint8_t>(type)});
        mu.push_back(lambda);
    }
    out.mu = Eigen::Map<const Eigen::VectorXd>(mu.data(), static_cast<Eigen::Index>(mu.size()));
    // Only a file with L = size/2 is refined.
    return from == size ? out : refine(out);
}

Multipliers refine(const Multipliers& coarse) {
    Multipliers out;
    out.y.resize(2 * coarse.y.size());
    // For example, y(3) = 0.5 gives out.y(6) = out.y(7) = 1.0.
    for (Eigen::Index k = 0; k < coarse.y.size(); ++k) out.y(2 * k) = out.y(2 * k + 1) = 2 * coarse.y(k);
    out.triangles.reserve(8 * coarse.triangles.size());
    out.mu.resize(static_cast<Eigen::Index>(8 * coarse.triangles.size()));
    Eigen::Index at = 0;
    for (std::size_t n = 0; n < coarse.triangles.size(); ++n) {
        const Triangle& t = coarse.triangles[n];
        const double half = coarse.mu(static_cast<Eigen::Index>(n)) / 2;
        // Because i < j < k, 2i + 1 < 2j, so every child stays strictly increasing. For example,
        // (1, 2, 4) gives children in {2,3}×{4,5}×{8,9}.
        for (unsigned e = 0; e < 2; ++e)
            for (unsigned f = 0; f < 2; ++f)
                for (unsigned g = 0; g < 2; ++g) {
                    out.triangles.push_back({static_cast<std::uint16_t>(2 * t.i + e), static_cast<std::uint16_t>(2 * t.j + f),
                                             static_cast<std::uint16_t>(2 * t.k + g), t.type});
                    out.mu(at++) = half;
                }
    }
    return out;
}

}  // namespace ketrane_prove
