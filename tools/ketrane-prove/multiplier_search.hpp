// The search for good multipliers: cutting planes around a bounded quasi-Newton ascent.
//
// The best bound for given triangle multipliers mu is the concave, smooth function
//   phi(mu) = max over y of F(y, mu)          (reflection_relaxation.hpp)
// whose gradient is minus the triangle slacks of X = t·Z^-1. phi is maximised over mu >= 0
// by limited-memory BFGS restricted to the free variables (a multiplier at 0 whose slack is
// non-negative stays at 0) with a projected Armijo line search; every evaluation of phi is a
// warm-started Newton solve in y.
//
// Around it, rounds of cutting planes: each round drops the triangles whose multiplier is 0
// and whose inequality holds with room, adds the most violated ones of the current X (at most
// `cuts_per_round`, never more than `cut_budget` in use), lowers the barrier weight t
// geometrically towards `final_barrier`, and runs the ascent again. The last round adds no
// cuts, so the multipliers returned are optimised for the triangles they carry.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <Eigen/Dense>

#include "tools/ketrane-prove/reflection_relaxation.hpp"

namespace ketrane_prove {

struct Multipliers {
    Eigen::VectorXd y;                   // one per index, positive
    std::vector<Triangle> triangles;
    Eigen::VectorXd mu;                  // one per triangle, non-negative
    double dual_bound = 0;               // −(sum y + sum mu), a bound on q_L in floating point
    Eigen::MatrixXd primal;              // X = t·Z^-1 at the end of the search (empty for a start read from a file)
};

struct SearchSettings {
    int size = 0;                        // L
    std::size_t cut_budget = 0;          // most triangles in use at once
    std::size_t cuts_per_round = 0;      // most triangles added by one round
    int rounds = 0;                      // cutting rounds, the last one adding nothing
    int iterations_per_round = 0;        // quasi-Newton iterations per round, at most
    double first_barrier = 0.05;         // t of the first round
    double final_barrier = 5e-4;         // t from the middle round on
    std::uint64_t seed = 1;
    std::FILE* progress = nullptr;       // one line per round (and per 50 iterations), or none
    const Multipliers* start = nullptr;  // multipliers to start from (warm_start.hpp), or none
    // The run's start, from which progress lines count seconds (default: this search's start).
    std::chrono::steady_clock::time_point started{};
};


// The delta_3 bound (L(L−2) + 2q)/(16L²) that a bound q on q_L gives.
double delta_from_q(int size, double q);

Multipliers search_multipliers(const SearchSettings& settings);

}  // namespace ketrane_prove
