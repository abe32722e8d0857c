// Separation picks exactly the violated inequalities, strongest first, and skips those in use.
#include "tools/ketrane-prove/triangle_cuts.hpp"

#include <gtest/gtest.h>

namespace ketrane_prove {
namespace {

// Four indices, X_ab = −1/2 off the diagonal: every type-0 inequality X_ij + X_ik + X_jk >= −1
// fails by 1/2, every other type holds with slack 3/2; X_02 = −0.6 makes (0, 1, 2) and (0, 2, 3)
// the worst.
Eigen::MatrixXd fixture() {
    Eigen::MatrixXd x = Eigen::MatrixXd::Constant(4, 4, -0.5);
    x.diagonal().setOnes();
    x(0, 2) = x(2, 0) = -0.6;
    return x;
}

TEST(TriangleCuts, FindsTheViolatedInequalitiesStrongestFirst) {
    const Separation s = separate_triangles(fixture(), 1e-4, 10, {}, 1);
    ASSERT_EQ(s.cuts.size(), 4U);
    EXPECT_NEAR(s.most_violated, 0.6, 1e-12);
    for (const Triangle& t : s.cuts) EXPECT_EQ(t.type, 0);
    EXPECT_NEAR(triangle_slack(fixture(), s.cuts[0]), -0.6, 1e-12);
    EXPECT_NEAR(triangle_slack(fixture(), s.cuts[1]), -0.6, 1e-12);
    EXPECT_NEAR(triangle_slack(fixture(), s.cuts[2]), 1.0 - 1.5, 1e-12);
}

TEST(TriangleCuts, KeepsToTheLimitAndSkipsTrianglesInUse) {
    const Separation limited = separate_triangles(fixture(), 1e-4, 2, {}, 7);
    ASSERT_EQ(limited.cuts.size(), 2U);
    for (const Triangle& t : limited.cuts) EXPECT_NEAR(triangle_slack(fixture(), t), -0.6, 1e-12);

    const Separation rest = separate_triangles(fixture(), 1e-4, 10, {triangle_key({0, 1, 2, 0})}, 7);
    EXPECT_EQ(rest.cuts.size(), 3U);
    for (const Triangle& t : rest.cuts) EXPECT_NE(triangle_key(t), triangle_key({0, 1, 2, 0}));
}

TEST(TriangleCuts, AnyThresholdAboveTheWorstViolationFindsNothing) {
    const Separation s = separate_triangles(fixture(), 0.7, 10, {}, 1);
    EXPECT_TRUE(s.cuts.empty());
    EXPECT_NEAR(s.most_violated, 0.6, 1e-12);
}

}  // namespace
}  // namespace ketrane_prove
