// Eigen sizes the blocks of its matrix products and triangular solves from the cache sizes the
// processor reports, and the block sizes fix the order of the floating-point sums. A prover
// whose output must depend on its command line alone therefore sets them to fixed values before
// its first Eigen call.
#pragma once

#include <cstddef>

#include <Eigen/Core>

namespace tools {

// The values the shipped certificates were made with (L1 48 KiB, L2 1.25 MiB, L3 12 MiB). Other
// values give other, equally valid, certificates; changing them changes the bytes the provers
// write, so the shipped files would have to be remade.
inline constexpr std::ptrdiff_t fixed_l1_cache = 48 * 1024;
inline constexpr std::ptrdiff_t fixed_l2_cache = 1280 * 1024;
inline constexpr std::ptrdiff_t fixed_l3_cache = 12 * 1024 * 1024;

inline void fix_cache_sizes() { Eigen::setCpuCacheSizes(fixed_l1_cache, fixed_l2_cache, fixed_l3_cache); }

}  // namespace tools
