// The fixed dimensions of the continuum check. The certificate chooses none of them: its
// "L" must equal `cells`, and every table has the size given here.
#pragma once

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

}  // namespace dovalin
