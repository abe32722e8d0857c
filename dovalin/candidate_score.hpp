// The candidate's score.
//
// The score counts, over all ordered pairs of cells (a, b) of the same colour (a = b
// included), how much of the midpoint between them has that colour too: 2 when a + b is even
// and cell (a + b)/2 matches; when a + b is odd, 1 for each of cells (a + b − 1)/2 and
// (a + b + 1)/2 that matches. For n cells the score over 8n² is the density of monochromatic
// three-term progressions of the step colouring, the largest possible score being 2n².
//
// The candidate's value is 117/2192, so its score must be 117/2192 · 8·548²; any other
// score fails with "candidate score {}". Only then are the three PASS lines (report.hpp) written.
#pragma once

#include "dovalin/candidate.hpp"

namespace dovalin {

// The value the checked certificate attains: delta_3 = 117/2192.
inline constexpr cert_int candidate_value_numerator = 117;
inline constexpr cert_int candidate_value_denominator = 2192;

// `signs` +1 or −1 each.
cert_uint candidate_score(const Colouring& signs);

// Rejects with "candidate score {}" unless `signs` attains the candidate's value.
void check_candidate_score(const Colouring& signs);

}  // namespace dovalin
