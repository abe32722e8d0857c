// The claimed bounds, recomputed exactly and compared in lowest terms.
//
// q_L bound: the claim must be −S/D in lowest terms with a positive denominator
//   ("wrong q bound"), numerator compared first.
// delta_3 bound: with N = D·L² − 2D·L − 2S and Den = 16·D·L², N must be positive and the claim
//   must be N/Den in lowest terms ("wrong delta bound"; overflow label "bound"), which is
//   (L(L−2) + 2q)/(16L²) for q = −S/D.
// PRS08: the claimed bound must be strictly greater than 1675/32768
//   ("does not improve PRS08"; overflow label "compare").
#pragma once

#include "ketrane/limits.hpp"

namespace ketrane {

// Greatest common divisor by Euclid on magnitudes; gcd(0, y) = y. `y` must be positive.
cert_uint gcd(cert_uint x, cert_uint y);

struct ClaimedBounds {
    cert_int q_numerator, q_denominator;
    cert_int bound_numerator, bound_denominator;
};

// Runs after the residual check. Safe for any S (the argument is in claimed_bounds.cpp):
// nothing rests on S having matched the recomputed sum first, though by then it has, so S >= 0.
void check_bounds(count size, cert_int denom, cert_int claimed_sum, const ClaimedBounds& claims);

}  // namespace ketrane
