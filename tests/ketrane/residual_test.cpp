#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display.hpp"
#include "ketrane/residual.hpp"
#include "ketrane/target_matrix.hpp"
#include "ketrane/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

const auto rejection_of = tools::trap(ketrane::texts);

using ketrane::cert_int;
using ketrane::count;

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

// ketrane's wording of the shared sum-of-squares test (core/sum_of_squares.hpp), whose
// agreement with the plain definition is tested once, in tests/core/sum_of_squares_test.cpp.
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

}  // namespace
