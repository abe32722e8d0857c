// The best bound any box-SOS certificate at a given L could prove, certified by a point.
//
// A certificate at L proves xᵀAx >= −S/D for every x in the box [−1, 1]^L, and claims
// delta_3 >= (L(L−2) − 2S/D)/(16L²). One point x of the box with xᵀAx evaluated exactly
// therefore caps every certificate at L:
//   claimed bound <= (L(L−2) + 2·xᵀAx)/(16L²).
// The point is x = v/K with integers |v_i| <= K, so xᵀAx = vᵀAv/K² is exact in 128-bit integers,
// and the cap is a fraction in lowest terms.
//
// Finding a good point is a heuristic and needs no care for soundness: any v is a valid point.
// Starts come from a primal matrix X of the relaxation (signs of its leading eigenvectors and
// of random hyperplanes through a square root of X); each is improved by exact coordinate
// descent: A has 2 on its diagonal, so xᵀAx is a convex parabola in each coordinate alone, and
// its minimiser over [−1, 1], −b_i/2 clamped (b_i = sum over j ≠ i of A_ij·x_j), is often inside
// the box: the box minimum is below the minimum over the ±1 vectors. The descent works on the
// lattice K = 2^20; the best point is then rounded to the coarsest lattice 1/q (q <= 64) that
// is no worse, which usually lands on the exact minimiser near it: a short fraction.
#pragma once

#include <cstdint>
#include <vector>

#include <Eigen/Dense>

#include "ketrane/limits.hpp"

namespace ketrane_prove {

using ketrane::cert_int;

inline constexpr std::int64_t box_point_scale = std::int64_t{1} << 20;  // K

struct BoxPoint {
    std::vector<std::int64_t> v;             // x = v/scale, |v_i| <= scale
    std::int64_t scale = box_point_scale;    // K: 2^20 from the descent, or at most 64
    cert_int form = 0;                       // vᵀAv, exactly
};

// vᵀAv for A the reflection pattern of size v.size(), exactly.
cert_int box_form(const std::vector<std::int64_t>& v);

// Exact coordinate descent on the lattice K = 2^20 from `start` (entries in [−K, K]): each
// coordinate in turn moves to the lattice point nearest its minimiser, and only a strict
// decrease of vᵀAv is taken, so it stops, at a point no single coordinate can improve.
BoxPoint descend(std::vector<std::int64_t> start);

// The best point found from `primal` (L×L, positive semidefinite): `hyperplanes` random
// hyperplane roundings (seeded, no libm call: the same points on every processor) and the signs
// of its 4 leading eigenvectors, each descended; the best, rounded to the coarsest lattice 1/q
// that is no worse.
BoxPoint best_box_point(const Eigen::MatrixXd& primal, int hyperplanes, std::uint64_t seed);

// (L(L−2)·K² + 2·vᵀAv)/(16·L²·K²) in lowest terms (K the point's scale), L = v.size(): no certificate at L claims more.
struct Fraction {
    cert_int numerator = 0, denominator = 1;
};
Fraction best_possible_bound(const BoxPoint& point);
// vᵀAv/K² in lowest terms: q_L is at most this.
Fraction box_value(const BoxPoint& point);

}  // namespace ketrane_prove
