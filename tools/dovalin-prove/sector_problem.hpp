// The data the prover optimises over: the two folded sectors of the candidate's quadratic
// matrix and the row budgets, all fixed by the verifier's built-in 548-cell colouring and
// taken from the verifier's own code, so prover and verifier cannot disagree on them.
//
//   qs[i][j] = quad[i][j] + quad[i][547 - j],   qa[i][j] = quad[i][j] - quad[i][547 - j]
//   base[i]  = field_base[i]                    (i, j in 0..273)
//
// Both sectors are indefinite (smallest eigenvalues about -118 and -104), which is why the
// certificate needs multipliers at all.
#pragma once

#include <Eigen/Dense>

#include "dovalin/field_distributions.hpp"
#include "dovalin/quadratic_matrix.hpp"

namespace dovalin_prove {

inline constexpr Eigen::Index half = 274;

struct SectorProblem {
    dovalin::QuadMatrix quad;                  // 548 x 548, as the verifier builds it
    dovalin::FieldDistributions fields;        // as the verifier derives them
    Eigen::MatrixXd qs;                        // 274 x 274, symmetric, integers
    Eigen::MatrixXd qa;                        // 274 x 274, symmetric, integers
    Eigen::VectorXd base;                      // 274 row budgets, 0..110; 11 rows are 0
};

SectorProblem build_sector_problem();

}  // namespace dovalin_prove
