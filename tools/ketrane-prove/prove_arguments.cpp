#include "tools/ketrane-prove/prove_arguments.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ketrane_prove {

const char* const prove_usage =
    "usage: ketrane-prove [--cuts N] [--per-round N] [--rounds N] [--iterations N] [--seed S] [--start CERT] L OUTPUT";

namespace {

std::uint64_t whole_number(const std::string& text, const std::string& what) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        throw std::invalid_argument(what + " must be a non-negative whole number (got \"" + text + "\")");
    return value;
}

}  // namespace

ProveArguments parse_prove_arguments(const std::vector<std::string>& args) {
    ProveArguments out;
    std::vector<std::string> positional;
    bool budget_given = false, per_round_given = false;
    for (std::size_t n = 0; n < args.size(); ++n) {
        const std::string& a = args[n];
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            if (n + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            const std::string& v = args[++n];
            if (a == "--cuts") {
                out.cut_budget = whole_number(v, "--cuts");
                budget_given = true;
            } else if (a == "--per-round") {
                out.cuts_per_round = whole_number(v, "--per-round");
                per_round_given = true;
            } else if (a == "--rounds") {
                const std::uint64_t r = whole_number(v, "--rounds");
                if (r < 1 || r > 1000) throw std::invalid_argument("--rounds must be between 1 and 1000");
                out.rounds = static_cast<int>(r);
            } else if (a == "--iterations") {
                const std::uint64_t r = whole_number(v, "--iterations");
                if (r > 1000000) throw std::invalid_argument("--iterations must be at most 1000000");
                out.iterations = static_cast<int>(r);
            } else if (a == "--start") {
                out.start = v;
            } else if (a == "--seed") {
                out.seed = whole_number(v, "--seed");
            } else {
                throw std::invalid_argument("unknown option " + a);
            }
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) throw std::invalid_argument("expected L and OUTPUT");
    const std::uint64_t size = whole_number(positional[0], "L");
    if (size < 8 || size > 512) throw std::invalid_argument("L must be between 8 and 512 (got " + positional[0] + ")");
    if (size % 2 != 0) throw std::invalid_argument("L must be even (got " + positional[0] + ")");
    out.size = static_cast<int>(size);
    if (!budget_given) out.cut_budget = 2 * size * size;
    if (out.cut_budget > 2000000) throw std::invalid_argument("--cuts must be at most 2000000 (the verifier's limit)");
    if (!per_round_given) out.cuts_per_round = std::max<std::size_t>(200, out.cut_budget / 6);
    out.output = positional[1];
    if (out.output.empty()) throw std::invalid_argument("OUTPUT must not be empty");
    return out;
}

void check_writable(const std::string& path) {
    const bool existed = access(path.c_str(), F_OK) == 0;
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (f == nullptr)
        throw std::invalid_argument("cannot write " + path + ": " + std::strerror(errno));
    std::fclose(f);
    if (!existed) std::remove(path.c_str());
}

}  // namespace ketrane_prove
