// The quadratic matrix of the candidate: 548×548, symmetric, fixed by the colouring s and
// the field widths w alone; no certificate value enters it.
//
// Band: for t = 2a − b,
//   quad_band[a][b] = 2·s[a]·s[b]     for 1 <= t <= 546
//                   = s[a]·s[b] − 1   for t in {−1, 0, 547, 548}   (−2 where the colours differ)
//                   = 0               otherwise
// then quad[a][b] = quad_band[a][b] + quad_band[b][a], plus w[a] on the diagonal.
//
// It must be invariant under reflecting both indices, k → 547 − k: the first pair (a, b), row
// by row, with quad[a][b] ≠ quad[547 − a][547 − b] fails with "quadratic matrix reflection".
// That invariance is what lets the sector assembly fold it into two halves of dimension 274.
//
// Entries lie in −4..7: no overflow is possible and none is checked, and eight bits hold
// each one exactly, which keeps the matrix at 300 KB instead of 4.8 MB.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dovalin/candidate.hpp"

namespace dovalin {

// 548×548, row-major: entry (a, b) is element 548·a + b, in −4..7.
using QuadMatrix = std::vector<std::int8_t>;

// `signs` +1 or −1 each, `widths` 1..3 each.
QuadMatrix quadratic_matrix(const Colouring& signs, const std::array<cert_int, cells>& widths);

}  // namespace dovalin
