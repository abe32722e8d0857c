// Field distributions: over every cell the candidate's field must be spread evenly over an
// interval whose end points lie on the grid of multiples of 4, and the intervals must be
// the same for cell u and its mirror cell 547 − u.
//
// Positions are quarter positions x in 0..2192 (cell u runs from 4u to 4u + 4). For even x
//   raw_field(x) = quarter_sum(x/2) − quarter_sum(x/2 + 1096) + quarter_sum(2x − 2192) − quarter_sum(2x)
// and the field of cell u at x is candidate[u]·raw_field(x). It is linear on each half of a
// cell, so the samples g0, g1, g2 at 4u, 4u + 2, 4u + 4 fix it; cell by cell, in order:
//   shape   linear when g0 + g2 = 2·g1: low = min(g0, g2), d = |g2 − g0|;
//           otherwise mirror-symmetric when g0 = g2: low = min(g0, g1), d = |g0 − g1|;
//           otherwise "cell {} field is not uniform-linear"
//   grid    low and d multiples of 4, else "nonintegral field distribution cell {}"
//   range   field_base = low/4 >= 0 and field_width = d/4 in 1..3,
//           else "bad field distribution cell {}"
// and after the last cell, for k = 0..273, base then width of k against 547 − k:
//   "field reflection".
//
// Samples are at most 4·2192 in size, so nothing here can overflow; only the absolute value
// goes through the checked `abs`.
#pragma once

#include <array>

#include "dovalin/candidate.hpp"

namespace dovalin {

enum class FieldShape { linear, mirror_symmetric };

struct CellField {
    FieldShape shape;
    cert_int base;   // smallest field value / 4, >= 0
    cert_int width;  // (largest − smallest field value) / 4, 1..3
};

struct CellSamples {
    cert_int g0, g1, g2;  // the field at 4u, 4u + 2, 4u + 4
};

struct FieldDistributions {
    std::array<cert_int, cells> field_base;   // 0 and above
    std::array<cert_int, cells> field_width;  // 1, 2 or 3
};

// `x` even, 0..2192.
cert_int raw_field(const Candidate& candidate, cert_int x);

CellSamples field_samples(const Candidate& candidate, count u);

// The shape, grid and range tests of one cell; `u` only numbers the messages.
CellField cell_field(count u, const CellSamples& samples);

// Base then width of cell k against cell 547 − k, for k = 0..273: "field reflection".
void check_field_reflection(const FieldDistributions& fields);

// Every cell in order, then the reflection test.
FieldDistributions field_distributions(const Candidate& candidate);

}  // namespace dovalin
