// ketrane as the fuzz targets see it: its checker, every message a certificate can make it
// give, and its PASS lines.
#include "tests/fuzz/programs.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/numeral.hpp"
#include "ketrane/checker.hpp"
#include "tests/no_false_pass/reference.hpp"

namespace fuzz {

namespace {

using core::cert_int;

Patterns ketrane_rejections() {
    Patterns patterns = {
        "read: stream did not contain valid UTF-8",
        "unexpected EOF", "trailing tokens",
        "parameter range", "diag range", "too many triangles", "invalid triangle", "factor range",
        "overflow in abs",
        "sum {z} != claim {z}",
        "residual row {n} not diagonally dominant",
        "wrong q bound", "wrong delta bound", "does not improve PRS08",
    };
    for (const char* keyword : {"AP_KETRANE_V1", "L", "denom", "factor_scale", "diag", "triangles", "factor",
                                "claimed_multiplier_sum", "claimed_q_bound", "claimed_delta_bound"}) {
        patterns.push_back(std::string("expected ") + keyword + ", got {t}");
    }
    for (const char* label : {"L", "D", "R", "diag", "triangle count", "type", "i", "j", "k", "lambda", "factor", "sum",
                              "q numerator", "q denominator", "bound numerator", "bound denominator"}) {
        patterns.push_back(std::string("bad ") + label);
    }
    // Within the reading limits only these labelled operations can overflow: R²·H leaves the
    // range for large R and large entries of H, and so can what is built from it. "diag",
    // "lambda sum", "triangle", "dot", "2DPP", "diag sum", "multiplier sum", "bound" and
    // "compare" cannot, so a certificate that makes one of them fire is a finding.
    for (const char* label : {"R2H", "residual", "radius"}) patterns.push_back(std::string("overflow in ") + label);
    return patterns;
}

// The number between `before` and `after` in `text`, searching from `from`.
std::optional<cert_int> number_between(std::string_view text, std::string_view before, std::string_view after,
                                       std::size_t& from) {
    const std::size_t start = text.find(before, from);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t first = start + before.size();
    const std::size_t end = text.find(after, first);
    if (end == std::string_view::npos) return std::nullopt;
    from = end;
    return core::parse_cert_int(text.substr(first, end - first));
}

cert_int gcd(cert_int a, cert_int b) {
    if (a < 0) a = -a;
    while (b != 0) {
        const cert_int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The claims a PASS report states must be the q bound and delta bound of one certificate:
// both in lowest terms with positive denominators, q = −S/D <= 0, the delta bound equal to
// (L(L − 2) + 2q)/(16L²) and strictly above 1675/32768.
bool ketrane_report_sound(std::string_view report) {
    std::size_t at = 0;
    const auto size = number_between(report, "(L=", ",", at);
    const auto q_numerator = number_between(report, "q_L >= ", "/", at);
    const auto q_denominator = number_between(report, "/", " = ", at);
    const auto shown_q = report.substr(at + 3, report.find('\n', at) - at - 3);
    const auto bound_numerator = number_between(report, "delta_3 >= ", "/", at);
    const auto bound_denominator = number_between(report, "/", " = ", at);
    if (!size || !q_numerator || !q_denominator || !bound_numerator || !bound_denominator) return false;
    const cert_int l = *size, a = *q_numerator, b = *q_denominator, n = *bound_numerator, d = *bound_denominator;
    if (l < 2 || l > 512 || l % 2 != 0) return false;
    if (b <= 0 || a > 0 || gcd(a, b) != 1) return false;
    if (n <= 0 || d <= 0 || gcd(n, d) != 1) return false;
    if (n * 32768 <= d * 1675) return false;
    cert_int left, right, inner;
    if (__builtin_mul_overflow(n * 16 * l * l, b, &left)) return false;
    if (__builtin_add_overflow(l * (l - 2) * b, 2 * a, &inner)) return false;
    if (__builtin_mul_overflow(d, inner, &right)) return false;
    if (left != right) return false;
    // The decimal beside q is informative, but it must still be q.
    const double q = static_cast<double>(a) / static_cast<double>(b);
    return std::fabs(std::strtod(std::string(shown_q).c_str(), nullptr) - q) <= 1e-9 * (1 + std::fabs(q)) + 1e-9;
}

// The recomputation judges texts whose tokens it can split and read: UTF-8 text with numerals
// where values belong, the keywords right or wrong. Anything else it leaves to the other checks.
std::string recomputed_box_sos(std::string_view text) {
    std::vector<std::string> tokens;
    if (!split_tokens(text, tokens)) return "";
    try {
        return reference::box_sos_verdict(tokens);
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace

const Program& ketrane_program() {
    static const Program program{
        ketrane::verify,
        ketrane_rejections(),
        "PASS: exact box-SOS certificate (L={n}, triangles={n}, min residual margin={n})\n"
        "PASS: q_L >= {z}/{n} = {f}\n"
        "PASS: delta_3 >= {n}/{n} = {f}\n",
        ketrane_report_sound,
        recomputed_box_sos,
    };
    return program;
}

}  // namespace fuzz
