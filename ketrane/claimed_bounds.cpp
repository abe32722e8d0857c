#include "ketrane/claimed_bounds.hpp"

#include "core/fail.hpp"

namespace ketrane {

cert_uint gcd(cert_uint x, cert_uint y) {
    while (x % y != 0) {
        const cert_uint remainder = x % y;
        x = y;
        y = remainder;
    }
    return y;
}

namespace {

// The PRS08 bound, 1675/32768.
constexpr cert_int prs08_numerator = 1675;
constexpr cert_int prs08_denominator = 32768;

constexpr auto largest_size_value = static_cast<cert_int>(largest_size);
// 16·D·L² <= 16·10^9·2^18 ≈ 4.2·10^15: no product of the bound's parameters needs a check.
static_assert(16 * largest_parameter * largest_size_value * largest_size_value <= core::cert_int_max);

}  // namespace

void check_bounds(count size, cert_int denom, cert_int claimed_sum, const ClaimedBounds& claims) {
    // q_L >= −S/D. g divides both S and D >= 1, so g >= 1 and the divisions are exact, and
    // |S/g| <= |S| <= 2^127 − 1 once `abs` has rejected −2^127, so −(S/g) fits: for any S.
    const cert_int sum_magnitude = core::abs(claimed_sum);
    const auto g = static_cast<cert_int>(gcd(static_cast<cert_uint>(sum_magnitude),
                                             static_cast<cert_uint>(denom)));
    if (claims.q_numerator != -(claimed_sum / g) || claims.q_denominator != denom / g) {
        core::fail("wrong q bound");
    }

    // D·L², 2D·L and 16·D·L² need no check (the static_assert above). 2·S is checked, though it cannot overflow once S has matched the recomputed sum:
    // this check must not rest on that order.
    const auto l = static_cast<cert_int>(size);
    const cert_int n = core::sub(denom * l * l - 2 * denom * l, core::mul(2, claimed_sum, "bound"), "bound");
    const cert_int den = 16 * denom * l * l;
    const auto g2 = static_cast<cert_int>(gcd(static_cast<cert_uint>(core::abs(n)),
                                              static_cast<cert_uint>(den)));
    if (n < 1 || claims.bound_numerator != n / g2 || claims.bound_denominator != den / g2) {
        core::fail("wrong delta bound");
    }

    const cert_int scaled_claim = core::mul(claims.bound_numerator, prs08_denominator, "compare");
    const cert_int scaled_prs08 = core::mul(claims.bound_denominator, prs08_numerator, "compare");
    if (scaled_prs08 >= scaled_claim) core::fail("does not improve PRS08");
}

}  // namespace ketrane
