// The PSD residual check of one sector: with the certificate's lower-triangular factor F and
// scale R, the residual
//   res = R²·P − 2D·F·Fᵀ
// must be diagonally dominant in every row: row i passes when res[i][i] is at least the sum
// of |res[i][j]| over j ≠ i (equality passes). Rows are judged in ascending order, each from
// its own entries, and the first failing row rejects with "PSD residual row {}". A symmetric
// matrix of that kind is positive semidefinite, hence so is
//   P/(2D) = (F/R)·(F/R)ᵀ + res/(2D·R²).
// Returns the smallest row margin res[i][i] − radius, never negative.
//
// Overflow labels, in the order each entry meets them: "R2P", "residual", then the absolute
// value ("abs overflow") and "radius". The labels "R2", "dot" and "2DFF" belong to products
// that cannot overflow for the inputs allowed here (see check_psd.cpp).
#pragma once

#include <vector>

#include "dovalin/dimensions.hpp"
#include "dovalin/matrix_sections.hpp"

namespace dovalin {

// Room for F·Fᵀ, kept between calls: the checker hands the same buffer to both sectors, so
// the second finds its memory already in place.
using GramBuffer = std::vector<cert_int>;

// `dimension` n in 1..274; `p` and `factor` are n×n, row-major; `p` is symmetric, of any
// size (64-bit sectors as the checker builds them, or any certificate integers); `factor` is
// zero above its diagonal with entries of at most 10^12 in size; D and R are in 1..10^9.
template <class Entry>
cert_int check_psd(count dimension, const std::vector<Entry>& p, const FactorMatrix& factor, cert_int denom,
                   cert_int factor_scale, GramBuffer& gram);

template <class Entry>
cert_int check_psd(count dimension, const std::vector<Entry>& p, const FactorMatrix& factor, cert_int denom,
                   cert_int factor_scale) {
    GramBuffer gram;
    return check_psd(dimension, p, factor, denom, factor_scale, gram);
}

}  // namespace dovalin
