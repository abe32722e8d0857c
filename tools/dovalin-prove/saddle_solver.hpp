// The solver: max over feasible multipliers x of t(x) = min(lambda_min(P_sym), lambda_min(P_anti)).
//
// It is the saddle point  max_x  min_{Y in S}  <P_sym(x), Y1> + <P_anti(x), Y2>,  where S is the
// set of pairs of positive semidefinite matrices of total trace 1. The multipliers stay in the
// feasible set by exact projection (multipliers.hpp); Y stays in S by projecting the eigenvalues
// of both blocks together onto the simplex. The scheme is primal-dual hybrid gradient, over-
// relaxed (each step goes `relaxation` times as far as the projected step; the iteration
// converges for any factor below 2, and 1.9 reaches a given t in far fewer iterations than 1:
// tools/dovalin-prove/README.md), with restarts to the better of the last projected and the
// averaged point, and a step balance between the two sides adapted at every restart from how
// far each side moved.
//
// Both bounds are evaluated in floating point at every report (the dual pair of the best upper
// bound is kept, and dual_bound.hpp makes its bound exact at the end):
//   lower: t(x) of the best multipliers seen, by two eigenvalue computations;
//   upper: any Y in S with Y1 >= |Y2| entrywise gives t* <= max_x <P(x), Y>, a closed form
//          (the N multipliers vanish and each row spends its budget on its best entry). An
//          iterate that misses the entrywise condition is first repaired by adding a
//          diagonally dominant, hence semidefinite, matrix to Y1 and renormalising.
#pragma once

#include <cstdio>
#include <functional>

#include "tools/dovalin-prove/multipliers.hpp"

namespace dovalin_prove {

struct SolverOptions {
    int max_iterations = 14000;
    double target_gap = 1e-5;   // stop once upper - lower <= this
    int report_every = 50;      // bounds are evaluated (and a restart considered) this often
    double initial_balance = 0.002;  // sigma / tau at the start: the size of Y's moves against x's
    int restart_period = 500;        // restart at the latest after this many iterations
    double relaxation = 1.9;         // over-relaxation of each step, in (0, 2); 1 is plain PDHG
    std::FILE* progress = stderr;  // nullptr: silent
    const Multipliers* start = nullptr;  // multipliers to start from (warm_start.hpp), or zero
};

struct SolverResult {
    Multipliers best;       // the multipliers with the largest t seen
    double lower = 0.0;     // t(best)
    double upper = 0.0;     // the smallest upper bound seen
    int iterations = 0;
    Eigen::MatrixXd dual1, dual2;  // the dual pair that gave `upper` (dual_bound.hpp makes it exact)
};

SolverResult solve(const SectorProblem& problem, const SolverOptions& options);

// The upper bound one dual pair proves (after the repair described above).
double upper_bound(const SectorProblem& problem, const Eigen::MatrixXd& y1, const Eigen::MatrixXd& y2);

}  // namespace dovalin_prove
