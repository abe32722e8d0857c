/*
 * Checks ketrane's claim arithmetic: Euclid's gcd, the exact match of the claimed multiplier sum,
 * the q and delta bounds in lowest terms with the strict comparison against PRS08, and the wording
 * of the pass report. Each check runs inside a trap that returns the rejection text, or
 * "(accepted)" when the call returns normally.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ketrane/claimed_bounds.hpp"
#include "ketrane/multiplier_sum.hpp"
#include "ketrane/report.hpp"
#include "ketrane/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

const auto rejection_of = tools::trap(ketrane::texts);

using ketrane::cert_int;

std::string bounds_verdict(ketrane::count l, cert_int d, cert_int s, ketrane::ClaimedBounds claims) {
    return rejection_of([&] { ketrane::check_bounds(l, d, s, claims); });
}

TEST(Claims, GcdFollowsEuclid) {
    EXPECT_EQ(ketrane::gcd(0, 7), 7u);
    EXPECT_EQ(ketrane::gcd(6, 4), 2u);
    EXPECT_EQ(ketrane::gcd(4, 6), 2u);
    // 2^127 only fits the unsigned type, and 2^20 divides it, so the expected gcd is 2^20 itself.
    EXPECT_EQ(ketrane::gcd(static_cast<core::cert_uint>(1) << 127, 1u << 20), 1u << 20);
}

TEST(Claims, MultiplierSumMustMatchExactly) {
    const std::vector<cert_int> diag{1, 2, 3};
    EXPECT_EQ(rejection_of([&] { ketrane::check_multiplier_sum(diag, 10, 16); }), "(accepted)");
    // The sum is the diagonal 1 + 2 + 3 = 6 plus the 10 passed beside it, so 16. A claim off by
    // one, or negated, is rejected with both values shown.
    EXPECT_EQ(rejection_of([&] { ketrane::check_multiplier_sum(diag, 10, 17); }), "sum 16 != claim 17");
    EXPECT_EQ(rejection_of([&] { ketrane::check_multiplier_sum(diag, 10, -16); }), "sum 16 != claim -16");
}

TEST(Claims, BoundsAreCheckedInLowestTermsAndAgainstPrs08) {
    struct Case {
        ketrane::count l;
        cert_int d, s;
        ketrane::ClaimedBounds claims;
        const char* expected;
    };
    const Case cases[] = {
        // S = 0 claims q as 0/1; L = 512 then gives 255/4096, which improves PRS08.
        {512, 1, 0, {0, 1, 255, 4096}, "(accepted)"},
        {512, 1, 0, {0, 2, 255, 4096}, "wrong q bound"},
        // D = 4, S = 6: q = -3/2 exactly, not -6/4 nor 3/-2.
        {512, 4, 6, {-6, 4, 0, 1}, "wrong q bound"},
        {512, 4, 6, {3, -2, 0, 1}, "wrong q bound"},
        {512, 4, 6, {-3, 2, 0, 1}, "wrong delta bound"},
        {512, 4, 6, {-3, 2, 261117, 4194304}, "(accepted)"},
        // L = 2 leaves no positive numerator, whatever is claimed.
        {2, 1, 0, {0, 1, 0, 1}, "wrong delta bound"},
        // L = 4, S = 0: 1/32 is right but does not improve 1675/32768.
        {4, 1, 0, {0, 1, 1, 32}, "does not improve PRS08"},
        {4, 1, 0, {0, 1, 2, 64}, "wrong delta bound"},
        // L = 64, D = 2, S = 618 lands exactly on 1675/32768: equality does not improve it.
        {64, 2, 618, {-309, 1, 1675, 32768}, "does not improve PRS08"},
    };
    // L and S are streamed into the failure message to name the case; S is cast to long long so it
    // can be printed.
    for (const Case& c : cases) EXPECT_EQ(bounds_verdict(c.l, c.d, c.s, c.claims), c.expected) << c.l << " " << static_cast<long long>(c.s);
}

// 255/4096 has a finite binary expansion, so all 12 decimals of 0.062255859375 are exact; q is
// printed to 9 decimals.
TEST(Claims, ReportShowsExactFractionsAndDecimals) {
    EXPECT_EQ(ketrane::pass_report(512, 7, 0, {-3, 2, 255, 4096}),
              "PASS: exact box-SOS certificate (L=512, triangles=7, min residual margin=0)\n"
              "PASS: q_L >= -3/2 = -1.500000000\n"
              "PASS: delta_3 >= 255/4096 = 0.062255859375\n");
}

}  // namespace
