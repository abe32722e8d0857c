// A certified upper bound on t*, the largest least sector eigenvalue any feasible multipliers
// reach, from a dual pair (Y1, Y2), in exact arithmetic (GMP).
//
// For feasible multipliers x and positive semidefinite Y1, Y2 of total trace T,
//   t(x)·T <= lambda_min(P_sym)·tr Y1 + lambda_min(P_anti)·tr Y2 <= <P_sym(x), Y1> + <P_anti(x), Y2>,
// and the right side is at most its maximum over the multiplier polytope. When Y1 >= |Y2|
// entrywise that maximum is finite and closed: N_A and N_B vanish (they enter with the signs
// of −(Y1 + Y2) and −(Y1 − Y2)), and each row i spends its budget base_i on its best use, a unit
// of U on entry k gaining 2(Y1 + Y2)_ik, of V 2(Y1 − Y2)_ik, and of eta_i (costing 274 units)
// 4·(row sum of Y1)_i/274:
//   t* <= ( <Qs, Y1> + <Qa, Y2> + sum_i base_i·max(0, 2 max_k (Y1+Y2)_ik, 2 max_k (Y1−Y2)_ik,
//                                                    4·(Y1·1)_i/274) ) / T.
// The floating-point pair is made exact and semidefinite by construction: each block is
// factored, Y ≈ V·Λ·Vᵀ, and G = round(s·V·Λ^(1/2)) with one power of two s for both blocks, so
// Y = G·Gᵀ is an integer matrix. Where Y1 falls short of |Y2| the shortfall S (entrywise) is
// added to Y1 with its row sums on the diagonal: a diagonally dominant, hence semidefinite, matrix.
#pragma once

#include <gmpxx.h>

#include <Eigen/Dense>

#include "tools/dovalin-prove/sector_problem.hpp"

namespace dovalin_prove {

// The exact bound value/T in lowest terms. `y1`, `y2` need only be symmetric: eigenvalues below
// zero are dropped by the factoring. Throws std::invalid_argument when both are zero.
mpq_class certified_upper_bound(const SectorProblem& problem, const Eigen::MatrixXd& y1, const Eigen::MatrixXd& y2);

// The smallest fraction with denominator 10^9 at or above `value`: the bound as printed.
mpq_class round_up_to_billionths(const mpq_class& value);

// The double nearest to a rational (decimals in messages only).
double nearest_double(const mpq_class& value);

}  // namespace dovalin_prove
