// The PSD residual check of one 274×274 sector, the sum-of-squares test of
// core/sum_of_squares.hpp: with the certificate's lower-triangular factor F and scale R, the
// residual
//   res = R²·P − 2D·F·Fᵀ
// must be diagonally dominant, row by row in ascending order; the first failing row rejects
// with "PSD residual row {}". A passing residual is positive semidefinite, hence so is
//   P/(2D) = (F/R)·(F/R)ᵀ + res/(2D·R²).
// Returns the smallest row margin res[i][i] − radius, never negative.
//
// Overflow labels, in the order each entry meets them: "R2P", "residual", then the absolute
// value ("abs overflow") and "radius". For the sectors the checker builds none can fire:
// |R²·P| <= 10^18·largest_sector_entry < 8.1·10^33, and the dot product (F·Fᵀ)[i][j] has
// min(i, j) + 1 terms of at most 10^24, so a row's radius is at most
//   273·8.1·10^33 + 2·10^9·10^24·(sum over j ≠ i of (min(i, j) + 1)) <= 2.3·10^36 + 7.5·10^37,
// the sum being largest, 37401, at rows 272 and 273: below 7.8·10^37 < 2^127 ≈ 1.7·10^38
// (the static_assert in check_psd.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "dovalin/continuum_certificate.hpp"

namespace dovalin {

// `p` symmetric, 274×274, row-major; `factor` as read; D and R in 1..10^9.
cert_int check_psd(const std::vector<std::int64_t>& p, const FactorMatrix& factor, cert_int denom,
                   cert_int factor_scale);

}  // namespace dovalin
