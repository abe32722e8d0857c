// The cap on every certificate at L: a point of the box, evaluated exactly.
#include "tools/ketrane-prove/box_point.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ketrane_prove {
namespace {

// x = (1, ..., 1) at L = 8: every pair (a, b) with 0 <= 2a − b <= 7 counts twice in xᵀAx, 64 in
// all, so no certificate at L = 8 claims more than (8·6 + 2·64)/(16·64) = 11/64.
TEST(BoxPoint, CapOfAKnownPoint) {
    BoxPoint ones;
    ones.v.assign(8, box_point_scale);
    ones.form = box_form(ones.v);
    const Fraction value = box_value(ones), cap = best_possible_bound(ones);
    EXPECT_TRUE(value.numerator == 64 && value.denominator == 1);
    EXPECT_TRUE(cap.numerator == 11 && cap.denominator == 64);
}

// The box is not the cube: at L = 12 the descent from the best ±1 vector ends strictly below
// every ±1 vector, at a point inside the box whose value it reports exactly.
TEST(BoxPoint, DescentLeavesTheCube) {
    constexpr unsigned size = 12;
    cert_int cube_min = 0;
    std::vector<std::int64_t> best_vertex;
    for (unsigned m = 0; m < (1U << size); ++m) {
        std::vector<std::int64_t> v(size);
        for (unsigned i = 0; i < size; ++i) v[i] = (m >> i & 1U) != 0 ? box_point_scale : -box_point_scale;
        const cert_int form = box_form(v);
        if (best_vertex.empty() || form < cube_min) {
            cube_min = form;
            best_vertex = v;
        }
    }
    const BoxPoint p = descend(best_vertex);
    EXPECT_LT(p.form, cube_min);
    EXPECT_EQ(p.form, box_form(p.v));
    bool inside = false;
    for (const std::int64_t x : p.v) {
        EXPECT_LE(std::llabs(x), box_point_scale);
        inside = inside || std::llabs(x) < box_point_scale;
    }
    EXPECT_TRUE(inside);
}

// At L = 6 the best point the descent reaches has xᵀAx = −4/3, which no lattice 2^-20 holds:
// the point is given on the lattice of thirds, and its value and cap exactly.
TEST(BoxPoint, LandsOnTheExactMinimiser) {
    const BoxPoint p = best_box_point(Eigen::MatrixXd::Identity(6, 6), 4, 1);
    EXPECT_EQ(p.scale, 3);
    EXPECT_EQ(p.form, box_form(p.v));
    const Fraction value = box_value(p), cap = best_possible_bound(p);
    EXPECT_TRUE(value.numerator == -4 && value.denominator == 3);
    // (6·4 − 8/3)/(16·36) = 1/27
    EXPECT_TRUE(cap.numerator == 1 && cap.denominator == 27);
}

}  // namespace
}  // namespace ketrane_prove
