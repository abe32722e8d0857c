// A start for the search from an earlier certificate, of the same L or of half of it.
//
// Multipliers are read back as y = diag/D and mu = lambda/D. Refining from L0 to L = 2·L0 maps
// index i to 2i and 2i + 1: q_L grows like L², so every child index gets y' = 2·y_i, and each
// triangle (i, j, k) becomes its eight children (2i + e, 2j + f, 2k + g) with mu/2 each, which
// puts c·mu/2 on every entry of the three 2×2 blocks, as on the parent's entries.
#pragma once

#include <string>

#include "tools/ketrane-prove/multiplier_search.hpp"

namespace ketrane_prove {

// Throws std::invalid_argument when the file is unreadable, not a box-SOS certificate, or of
// a size other than `size` or `size`/2.
Multipliers read_warm_start(const std::string& path, int size);

// The multipliers of size L0 = coarse.y.size() carried to size 2·L0 as described above.
Multipliers refine(const Multipliers& coarse);

}  // namespace ketrane_prove
