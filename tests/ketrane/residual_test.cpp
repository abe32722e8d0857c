#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "core/message.hpp"
#include "ketrane/residual.hpp"
#include "ketrane/target_matrix.hpp"
#include "tests/support/fail_trap.hpp"

namespace {

using ketrane::cert_int;
using ketrane::count;
using testing_support::rejection_of;

// The residual check written out plainly, every operation checked, no shared work: the
// reference the fast path is compared with.
cert_int plain_check_residual(count n, cert_int d, cert_int r, const std::vector<cert_int>& h,
                              const std::vector<std::int64_t>& p) {
    const cert_int r2 = r * r;
    const cert_int two_d = 2 * d;
    cert_int min_margin = 0;
    for (count a = 0; a < n; ++a) {
        cert_int diagonal = 0, radius = 0;
        for (count b = 0; b < n; ++b) {
            cert_int dot = 0;
            for (count m = 0; m <= std::min(a, b); ++m)
                dot = core::add(dot, core::mul(p[a * n + m], p[b * n + m], "dot"), "dot");
            const cert_int x = core::mul(r2, h[a * n + b], "R2H");
            const cert_int y = core::mul(two_d, dot, "2DPP");
            const cert_int res = core::sub(x, y, "residual");
            if (b == a) diagonal = res;
            else radius = core::add(radius, core::abs(res), "radius");
        }
        if (diagonal < radius)
            core::fail(core::message("residual row {} not diagonally dominant", {core::decimal(a)}));
        if (a == 0 || diagonal - radius < min_margin) min_margin = diagonal - radius;
    }
    return min_margin;
}

std::string outcome(cert_int (*check)(count, cert_int, cert_int, const std::vector<cert_int>&,
                                      const std::vector<std::int64_t>&),
                    count n, cert_int d, cert_int r, const std::vector<cert_int>& h, const std::vector<std::int64_t>& p) {
    std::string margin;
    const std::string rejection = rejection_of([&] { margin = core::decimal(check(n, d, r, h, p)); });
    return rejection == "(accepted)" ? "margin " + margin : rejection;
}

std::vector<cert_int> zero_diag_target(count n, cert_int d) {
    return ketrane::init_target(n, d, std::vector<cert_int>(n, 0)).entries;
}

TEST(Residual, WorkedExamples) {
    EXPECT_EQ(outcome(ketrane::check_residual, 2, 1, 1, zero_diag_target(2, 1), std::vector<std::int64_t>(4, 0)),
              "margin 4");
    EXPECT_EQ(outcome(ketrane::check_residual, 4, 1, 1, zero_diag_target(4, 1), std::vector<std::int64_t>(16, 0)),
              "residual row 1 not diagonally dominant");
    // Rows whose diagonal equals the radius pass with margin 0: [[2, -2], [-2, 2]].
    EXPECT_EQ(outcome(ketrane::check_residual, 2, 1, 1, {2, -2, -2, 2}, std::vector<std::int64_t>(4, 0)), "margin 0");
    // A negative diagonal residual fails whatever the rest of its row holds.
    EXPECT_EQ(outcome(ketrane::check_residual, 2, 1, 1, {4, 0, 0, 4}, {0, 0, 0, 2}),
              "residual row 1 not diagonally dominant");
}

TEST(Residual, OverflowsAreReportedBeforeTheRowVerdict) {
    const cert_int r = 1000000000;
    // |H| above (2^127 − 1)/10^18 leaves the range once multiplied by R².
    const cert_int too_big = core::cert_int_max / (r * r) + 1;
    EXPECT_EQ(outcome(ketrane::check_residual, 2, 1, r, {4, too_big, too_big, 4}, std::vector<std::int64_t>(4, 0)),
              "overflow in R2H");
    // R²·H close to the top: an off-diagonal pair whose radius overflows, and a residual that does.
    const cert_int near_top = core::cert_int_max / (r * r);
    EXPECT_EQ(outcome(ketrane::check_residual, 4, 1, r,
                      {near_top, near_top, near_top, 0, near_top, 4, 0, 0, near_top, 0, 4, 0, 0, 0, 0, 4},
                      std::vector<std::int64_t>(16, 0)),
              "overflow in radius");
    EXPECT_EQ(outcome(ketrane::check_residual, 2, 1, r, {-near_top, 0, 0, 4}, {1000000000000, 0, 0, 0}),
              "overflow in residual");
}

TEST(Residual, FastPathAgreesWithThePlainDefinition) {
    std::mt19937_64 random(20261212);
    for (int trial = 0; trial < 200; ++trial) {
        const count n = 2 * (1 + random() % 8);
        const cert_int d = 1 + static_cast<cert_int>(random() % 1000);
        const cert_int r = 1 + static_cast<cert_int>(random() % 1000);
        std::vector<cert_int> diag(n);
        for (auto& v : diag) v = static_cast<cert_int>(random() % 4000000);
        ketrane::TargetMatrix target = ketrane::init_target(n, d, diag);
        for (int t = 0; t < 5; ++t) {
            const count i = random() % (n - 1);
            const count j = i + 1 + random() % (n - 1 - i);
            if (j + 1 >= n) continue;
            const count k = j + 1 + random() % (n - 1 - j);
            ketrane::apply_triangle(target, {random() % 4, i, j, k, static_cast<cert_int>(random() % 1000)});
        }
        std::vector<std::int64_t> p(n * n, 0);
        for (count a = 0; a < n; ++a)
            for (count b = 0; b <= a; ++b) p[a * n + b] = static_cast<std::int64_t>(random() % 2000) - 1000;
        EXPECT_EQ(outcome(ketrane::check_residual, n, d, r, target.entries, p),
                  outcome(plain_check_residual, n, d, r, target.entries, p))
            << "trial " << trial;
    }
}

}  // namespace
