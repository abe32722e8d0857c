// The sum-of-squares test of a box-SOS certificate (core/sum_of_squares.hpp): the residual
//   N = R²·H − 2D·P·Pᵀ
// must be diagonally dominant, row by row in ascending order. The first failing row rejects
// with "residual row {} not diagonally dominant"; an overflow anywhere in a row ("R2H",
// "residual", "overflow in abs", "radius") is reported before that row's verdict.
// Returns the smallest margin (diagonal − radius) over all rows, never negative.
//
// A passing residual is positive semidefinite, hence H = (2D/R²)·P·Pᵀ + N/R² is too.
#pragma once

#include <cstdint>
#include <vector>

#include "ketrane/limits.hpp"

namespace ketrane {

// L in 2..512, D and R in 1..10^9, H (L×L) as built from a readable certificate, P (L×L,
// zero above the diagonal) with |entries| <= 10^12: the bounds the arithmetic relies on.
cert_int check_residual(count size, cert_int denom, cert_int factor_scale,
                        const std::vector<cert_int>& target, const std::vector<std::int64_t>& factor);

}  // namespace ketrane
