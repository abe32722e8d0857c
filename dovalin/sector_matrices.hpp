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
//
// The unchecked doublings hold by type: the tables are 64-bit, so |NA ± NB| and
// |eta[i] + eta[j]| are below 2^64 and twice that below 2^65, exact in 128 bits.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dovalin/continuum_certificate.hpp"
#include "dovalin/quadratic_matrix.hpp"

namespace dovalin {

// Both sectors are 274×274, row-major, in 64 bits: within the ranges every entry is below
// 10^17 < 2^63 in size, and each is computed with the checked 128-bit operations before it
// is stored.
struct SectorMatrices {
    std::vector<std::int64_t> p_sym;   // symmetric sector, |x| < 10^17
    std::vector<std::int64_t> p_anti;  // antisymmetric sector, |x| < 10^17
};

// `field_base` in 0..2192 for cells 0..273 (only these are read), `quad` reflection-invariant.
// Entry (i, j) of the sectors reads NA and NB at (i, j) only, so p_sym is built in NA's
// storage and p_anti in NB's: the certificate's NA and NB are taken over and left empty.
SectorMatrices sector_matrices(ContinuumCertificate& cert, const std::array<cert_int, cells>& field_base,
                               const QuadMatrix& quad);

}  // namespace dovalin
