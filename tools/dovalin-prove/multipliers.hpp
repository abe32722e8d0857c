// The certificate's multipliers in real numbers (the certificate's integers divided by D), the
// two sector matrices they make, and the feasible set they live in.
//
//   P_sym  = Qs - 2(NA + NB) + (U + U') + (V + V') + 2(eta_i + eta_j)
//   P_anti = Qa - 2(NA - NB) + (U + U') - (V + V')
//
// Feasible: NA, NB symmetric and entrywise >= 0; U, V, eta entrywise >= 0; and in every row i
// the budget 274 eta_i + sum_k (U_ik + V_ik) <= base_i. Any feasible point whose two sectors
// are positive definite can be rounded to a certificate.
#pragma once

#include <Eigen/Dense>

#include "tools/dovalin-prove/sector_problem.hpp"

namespace dovalin_prove {

struct Multipliers {
    Eigen::MatrixXd na;   // symmetric, >= 0
    Eigen::MatrixXd nb;   // symmetric, >= 0
    Eigen::MatrixXd u;    // >= 0; row i is charged to budget i
    Eigen::MatrixXd v;    // >= 0; row i is charged to budget i
    Eigen::VectorXd eta;  // >= 0; each unit costs 274 of its row's budget

    static Multipliers zero();
};

struct Sectors {
    Eigen::MatrixXd sym;
    Eigen::MatrixXd anti;
};

Sectors sectors_of(const SectorProblem& problem, const Multipliers& m);

// min(lambda_min(P_sym), lambda_min(P_anti)): the t this point proves, in floating point.
double proven_t(const SectorProblem& problem, const Multipliers& m);

// The Euclidean projection onto the feasible set in the metric where eta carries weight
// `eta_weight` (the solver's eta step is 1/eta_weight times the others). Row budgets are met
// by a water-filling level found on the set of entries still positive at it, so the result is
// exact up to rounding.
void project_feasible(const SectorProblem& problem, double eta_weight, Multipliers& m);

}  // namespace dovalin_prove
