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
// "N anti", "P anti". Within the certificate's ranges none of them can fire: a budget is at
// most 274·10^15 + 274·2·10^15 < 10^18, its limit at most 2192·10^9, and every entry is at
// most `largest_sector_entry` in size (below).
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

// The largest sector entry in size within the ranges of limits.hpp. quad entries lie in
// −4..7 (quadratic_matrix.hpp), so D times a folded sum is at most 14·D in size and D times a
// folded difference at most 11·D; the multipliers add at most 4·10^15 (U and V) plus
// 4·10^15 (eta) to p_sym, or take at most 4·10^15 (NA, NB) from it, and move p_anti by at
// most 2·10^15 + 2·10^15. Hence at most 14·10^9 + 8·10^15 < 10^16.
inline constexpr cert_int largest_sector_entry = 14 * largest_parameter + 8 * largest_value;
static_assert(largest_sector_entry <= INT64_MAX);

// Both sectors are 274×274, row-major, in 64 bits (every entry at most `largest_sector_entry`
// in size), each computed with the checked 128-bit operations before it is stored.
struct SectorMatrices {
    std::vector<std::int64_t> p_sym;   // symmetric sector
    std::vector<std::int64_t> p_anti;  // antisymmetric sector
};

// `field_base` in 0..2192 for cells 0..273 (only these are read), `quad` reflection-invariant.
SectorMatrices sector_matrices(const ContinuumCertificate& cert, const std::array<cert_int, cells>& field_base,
                               const QuadMatrix& quad);

}  // namespace dovalin
