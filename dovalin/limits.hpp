// The fixed dimensions of the continuum check and the ranges a certificate's values must lie
// in. The certificate chooses no dimension: its "L" must equal `cells`, and every table has
// the size given here. Every bound the checks argue from starts from the ranges here.
#pragma once

#include <cstdint>

#include "core/checked.hpp"

namespace dovalin {

using core::cert_int;
using core::cert_uint;
using core::count;

inline constexpr count cells = 548;               // cells of the candidate colouring
inline constexpr count half = cells / 2;          // 274: sector dimension, rows of every table
inline constexpr count table_size = half * half;  // 75076 values in a 274×274 table
inline constexpr count triangle_size = half * (half + 1) / 2;  // 37675: a lower triangle with its diagonal
inline constexpr count quarters = 4 * cells;      // 2192 quarter steps across the unit interval

inline constexpr cert_int largest_parameter = 1000000000;        // 10^9, for D and R
inline constexpr cert_int largest_value = 1000000000000000;      // 10^15, for U, V, NA, NB and eta
inline constexpr cert_int largest_factor_entry = 1000000000000;  // 10^12, in absolute value

// The tables keep their values in 64 bits.
static_assert(largest_value <= INT64_MAX && largest_factor_entry <= INT64_MAX);

}  // namespace dovalin
