// The ranges a box-SOS certificate's values must lie in, and the bounds that follow from them.
// Every bound the checks argue from starts here.
#pragma once

#include <cstdint>

#include "core/checked.hpp"

namespace ketrane {

using core::cert_int;
using core::cert_uint;
using core::count;

inline constexpr count largest_size = 512;                       // L, even, at least 2
inline constexpr cert_int largest_parameter = 1000000000;        // 10^9, for D and R
inline constexpr cert_int largest_multiplier = 1000000000000000;  // 10^15, for diag and lambda
inline constexpr count most_triangles = 2000000;
inline constexpr cert_int largest_factor_entry = 1000000000000;  // 10^12, in absolute value

// The factor keeps its entries, and a triangle term c·lambda its value, in 64 bits.
static_assert(largest_factor_entry <= INT64_MAX && largest_multiplier <= INT64_MAX);

// The largest entry of H in size: 2D·2 + 2·diag on the diagonal (no triangle touches it), at
// most 2D·2 + (one lambda per record) off it; at most 2.1·10^21. The lambda sum is at most
// most_triangles·10^15 = 2·10^21. Neither the "diag", "lambda sum" nor "triangle" check can
// fire within the ranges; R²·H can leave the 128-bit range ("R2H").
inline constexpr cert_int largest_target_entry =
    4 * largest_parameter + static_cast<cert_int>(most_triangles) * largest_multiplier;
static_assert(4 * largest_parameter + 2 * largest_multiplier <= largest_target_entry);
static_assert(largest_target_entry < static_cast<cert_int>(21) * 100000000000000000 * 1000);

}  // namespace ketrane
