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
// value ("abs overflow") and "radius". For the sectors the checker builds (|P| < 10^17) none
// can fire: R²·|P| < 10^35, |res| < 10^35 + 5.48·10^35, and a radius of 273 such values stays
// below 1.03·10^38 < 2^127. Any 64-bit P keeps R²·P below 10^18·2^63 ≈ 9.2·10^36 as well.
#pragma once

#include <cstdint>
#include <vector>

#include "dovalin/dimensions.hpp"
#include "dovalin/matrix_sections.hpp"

namespace dovalin {

// Room for F·Fᵀ, kept between calls: the checker hands the same buffer to both sectors, so
// the second finds its memory already in place.
using GramBuffer = std::vector<cert_int>;

// `p` symmetric, 274×274, row-major; `factor` as read; D and R in 1..10^9.
cert_int check_psd(const std::vector<std::int64_t>& p, const FactorMatrix& factor, cert_int denom,
                   cert_int factor_scale, GramBuffer& gram);

}  // namespace dovalin
