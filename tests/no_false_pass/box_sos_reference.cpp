// The box-SOS verdict recomputed: H = 2D·A + 2·Diag(diag) − the triangle terms, the residual
// R²·H − 2D·P·Pᵀ diagonally dominant row by row, and the claims S, −S/D and
// (D·L² − 2D·L − 2S)/(16D·L²) in lowest terms, the last one above 1675/32768.
#include <cstdio>
#include <stdexcept>

#include "tests/no_false_pass/reference.hpp"

namespace reference {

namespace {

// Carries the text of the first rejection. pass_lines throws it, and box_sos_verdict turns it into
// the FAIL line.
struct Rejection {
    std::string message;
};

// The checked operations throw "overflow in" plus their label instead of wrapping, giving messages
// such as "overflow in R2H" or "overflow in radius".
integer add(integer a, integer b, const char* label) {
    integer r;
    if (__builtin_add_overflow(a, b, &r)) throw Rejection{std::string("overflow in ") + label};
    return r;
}
integer sub(integer a, integer b, const char* label) {
    integer r;
    if (__builtin_sub_overflow(a, b, &r)) throw Rejection{std::string("overflow in ") + label};
    return r;
}
integer mul(integer a, integer b, const char* label) {
    integer r;
    if (__builtin_mul_overflow(a, b, &r)) throw Rejection{std::string("overflow in ") + label};
    return r;
}
// The most negative value has no positive counterpart, so it is rejected rather than negated.
integer magnitude(integer a) {
    if (a == most_negative) throw Rejection{"overflow in abs"};
    return a < 0 ? -a : a;
}
// Euclid's algorithm. gcd(0, y) returns y, so S = 0 reduces q to 0/1.
integer gcd(integer x, integer y) {
    while (y != 0) {
        const integer r = x % y;
        x = y;
        y = r;
    }
    return x;
}

// Converts through double, so the digits are those of the nearest double; 255/4096 is exact.
std::string ratio(integer numerator, integer denominator, int digits) {
    char text[128];
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(numerator) / static_cast<double>(denominator));
    return text;
}

// Range limits: D and R up to 10^9, factor magnitudes up to 10^12, diag values and multipliers up
// to 10^15.
const integer e9 = 1000000000, e12 = 1000000000000, e15 = 1000000000000000;

// The least margin of the residual rows, or the rejection of the first row that fails or
// overflows. The last result is kept: certificates that differ only in their claims share it,
// which spares the cubic work when the claims alone are changed.
integer residual_margin(std::size_t n, integer denom, integer scale, const std::vector<integer>& h,
                        const std::vector<integer>& p) {
    struct Last {
        integer denom = 0, scale = 0;
        std::vector<integer> h, p;
        integer margin = 0;
        std::string failure;
    };
    static Last last;
    // n need not be compared, because h holds n² entries.
    if (last.denom == denom && last.scale == scale && last.h == h && last.p == p) {
        if (!last.failure.empty()) throw Rejection{last.failure};
        return last.margin;
    }
    // Stored before the work with an empty failure, so a rejection only has to fill in its
    // message.
    last = Last{denom, scale, h, p, 0, ""};
    try {
        integer least_margin = 0;
        for (std::size_t a = 0; a < n; ++a) {
            integer diagonal = 0, radius = 0;
            for (std::size_t b = 0; b < n; ++b) {
                integer dot = 0;
                // P is lower triangular, so (P·Pᵀ)(a,b) needs only m ≤ min(a, b).
                for (std::size_t m = 0; m <= std::min(a, b); ++m) dot = add(dot, mul(p[a * n + m], p[b * n + m], "dot"), "dot");
                const integer residual =
                    sub(mul(scale * scale, h[a * n + b], "R2H"), mul(2 * denom, dot, "2DPP"), "residual");
                if (a == b) {
                    diagonal = residual;
                } else {
                    radius = add(radius, magnitude(residual), "radius");
                }
            }
            // A row fails when its diagonal is below the sum of off-diagonal magnitudes. Equality
            // passes with margin 0, and a negative diagonal always fails because the radius is
            // never negative.
            if (diagonal < radius) throw Rejection{"residual row " + decimal(static_cast<integer>(a)) + " not diagonally dominant"};
            // Row 0 seeds the minimum, so the result is the least diagonal − radius over all rows.
            if (a == 0 || diagonal - radius < least_margin) least_margin = diagonal - radius;
        }
        last.margin = least_margin;
        return least_margin;
    } catch (const Rejection& rejection) {
        last.failure = rejection.message;
        // Rethrown after recording, so a later call with the same inputs fails the same way
        // without recomputing.
        throw;
    }
}

std::string pass_lines(const std::vector<std::string>& tokens) {
    std::size_t at = 0;
    const auto keyword = [&](const char* expected) {
        const std::string& token = tokens.at(at++);
        if (token != expected) throw Rejection{std::string("expected ") + expected + ", got " + shown_token(token)};
    };
    const auto number = [&] { return value_of(tokens.at(at++)); };
    const auto count = [&] { return count_of(tokens.at(at++)); };

    keyword("AP_KETRANE_V1");
    keyword("L");
    const integer size = count();
    keyword("denom");
    const integer denom = number();
    keyword("factor_scale");
    const integer scale = number();
    // All three header numbers are read before this check, so a keyword error later in the header
    // wins over a range error.
    if (size < 2 || size > 512 || size % 2 != 0 || denom < 1 || denom > e9 || scale < 1 || scale > e9) {
        throw Rejection{"parameter range"};
    }
    const auto n = static_cast<std::size_t>(size);

    keyword("diag");
    std::vector<integer> h(n * n, 0);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
            const auto in_range = [n](long long x) { return x >= 0 && x < static_cast<long long>(n) ? 1 : 0; };
            const auto sa = static_cast<long long>(a), sb = static_cast<long long>(b);
            // A(a,b) counts how many of 2a − b and 2b − a lie in [0, n), and H starts as 2D·A.
            h[a * n + b] = 2 * denom * (in_range(2 * sa - sb) + in_range(2 * sb - sa));
        }
    }
    integer sum = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const integer value = number();
        // Each value is checked as it is read, before the next token is parsed.
        if (value < 0 || value > e15) throw Rejection{"diag range"};
        h[k * n + k] += 2 * value;
        sum += value;
    }

    keyword("triangles");
    const integer records = count();
    if (records > 2000000) throw Rejection{"too many triangles"};
    const int pair_signs[4][3] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    for (integer t = 0; t < records; ++t) {
        const integer type = count(), i = count(), j = count(), k = count(), lambda = number();
        // The whole record is parsed before this check.
        if (lambda < 0 || lambda > e15 || type < 0 || type > 3 || i < 0 || i >= j || j >= k || k >= size) {
            throw Rejection{"invalid triangle"};
        }
        sum += lambda;
        const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j), uk = static_cast<std::size_t>(k);
        const int* signs = pair_signs[static_cast<int>(type)];
        // Subtracting sign·lambda at (x,y) and (y,x) keeps H symmetric. Type 0 subtracts lambda
        // from all three pairs.
        h[ui * n + uj] -= signs[0] * lambda, h[uj * n + ui] -= signs[0] * lambda;
        h[ui * n + uk] -= signs[1] * lambda, h[uk * n + ui] -= signs[1] * lambda;
        h[uj * n + uk] -= signs[2] * lambda, h[uk * n + uj] -= signs[2] * lambda;
    }

    keyword("factor");
    std::vector<integer> p(n * n, 0);
    // The factor lists the lower triangle row by row, n(n+1)/2 values; entries above the diagonal
    // stay 0.
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c <= r; ++c) {
            p[r * n + c] = number();
            if (magnitude(p[r * n + c]) > e12) throw Rejection{"factor range"};
        }
    }
    keyword("claimed_multiplier_sum");
    const integer claimed_sum = number();
    keyword("claimed_q_bound");
    const integer q_numerator = number(), q_denominator = number();
    keyword("claimed_delta_bound");
    const integer bound_numerator = number(), bound_denominator = number();
    // All claims are read before any is compared, so trailing or missing tokens are reported
    // first.
    if (at != tokens.size()) throw Rejection{"trailing tokens"};

    // The sum is compared before the cubic residual work, so a wrong sum is reported even when the
    // residual would fail.
    if (sum != claimed_sum) throw Rejection{"sum " + decimal(sum) + " != claim " + decimal(claimed_sum)};

    const integer least_margin = residual_margin(n, denom, scale, h, p);

    const std::vector<integer> claims = box_sos_claims(size, denom, sum);
    // Both parts must equal the reduced fraction, so an unreduced or sign-moved form of the same
    // value fails.
    if (q_numerator != claims[1] || q_denominator != claims[2]) throw Rejection{"wrong q bound"};
    // claims[3] < 1 rejects a zero or negative derived numerator. For L = 2 it is 4D − 4D − 2S ≤
    // 0.
    if (claims[3] < 1 || bound_numerator != claims[3] || bound_denominator != claims[4]) {
        throw Rejection{"wrong delta bound"};
    }
    // Tests bound > 1675/32768 by cross-multiplying positive denominators. Equality, as for
    // 1675/32768 itself, fails.
    if (mul(bound_denominator, 1675, "compare") >= mul(bound_numerator, 32768, "compare")) {
        throw Rejection{"does not improve PRS08"};
    }

    return "PASS: exact box-SOS certificate (L=" + decimal(size) + ", triangles=" + decimal(records) +
           ", min residual margin=" + decimal(least_margin) + ")\n" + "PASS: q_L >= " + decimal(q_numerator) + "/" +
           decimal(q_denominator) + " = " + ratio(q_numerator, q_denominator, 9) + "\n" + "PASS: delta_3 >= " +
           decimal(bound_numerator) + "/" + decimal(bound_denominator) + " = " +
           ratio(bound_numerator, bound_denominator, 12) + "\n";
}

}  // namespace

// Returns S, then q as −S/D reduced by gcd(S, D), then the delta bound reduced by the gcd of its
// magnitude with 16D·L². For L = 4, D = 1, S = 0: q is 0/1, and 8/256 reduces to 1/32.
std::vector<integer> box_sos_claims(integer size, integer denom, integer sum) {
    const integer g = gcd(sum, denom);
    const integer numerator = denom * size * size - 2 * denom * size - 2 * sum;
    const integer denominator = 16 * denom * size * size;
    const integer g2 = gcd(numerator < 0 ? -numerator : numerator, denominator);
    return {sum, -(sum / g), denom / g, numerator / g2, denominator / g2};
}

// Each Rejection becomes one "FAIL: " line, the form the program prints on standard error.
std::string box_sos_verdict(const std::vector<std::string>& tokens) {
    try {
        return pass_lines(tokens);
    } catch (const Rejection& rejection) {
        return "FAIL: " + rejection.message + "\n";
    }
}

}  // namespace reference
