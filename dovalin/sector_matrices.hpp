// Row budgets and the two sector matrices.
//
// The 548×548 quadratic matrix is folded along k → 547 − k, scaled by D and combined with the
// certificate's multipliers into two symmetric 274×274 matrices (i, j in 0..273):
//   p_sym[i][j]  = D·(quad[i][j] + quad[i][547−j]) − 2·(NA[i][j] + NB[i][j])
//                  + U[i][j] + U[j][i] + V[i][j] + V[j][i] + 2·(eta[i] + eta[j])
//   p_anti[i][j] = D·(quad[i][j] − quad[i][547−j]) − 2·(NA[i][j] − NB[i][j])
//                  + U[i][j] + U[j][i] − V[i][j] − V[j][i]
// Row by row, the budget of row i comes first and must not exceed its limit:
//   274·eta[i] + sum over k of (U[i][k] + V[i][k])  <=  field_base[i]·D     "row budget {}"
// then row i of both matrices. After all rows both must be symmetric, p_sym before p_anti at
// every (i, j): "sector nonsymmetric".
//
// Overflow labels, in the order of each row: "budget", "budget limit", then per entry
// "U sym", "V sym", "UV" (twice), "base sym", "N sym", "RLT sym", "P sym", "base anti",
// "N anti", "P anti". Within the certificate's ranges none of them can fire: every budget
// stays below 10^18 and every entry below 10^17 in size (at most 8·10^15 + 1.4·10^10).
#pragma once

#include <array>

#include "dovalin/continuum_certificate.hpp"
#include "dovalin/quadratic_matrix.hpp"

namespace dovalin {

struct SectorMatrices {
    SectorMatrix p_sym;   // symmetric sector, |x| < 10^17
    SectorMatrix p_anti;  // antisymmetric sector, |x| < 10^17
};

// `field_base` in 0..2192 for cells 0..273 (only these are read), `quad` reflection-invariant.
SectorMatrices sector_matrices(const ContinuumCertificate& cert, const std::array<cert_int, cells>& field_base,
                               const QuadMatrix& quad);

}  // namespace dovalin
