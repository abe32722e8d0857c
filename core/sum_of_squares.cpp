#include "core/sum_of_squares.hpp"

namespace core {

Gram::Gram(count n, const std::vector<std::int64_t>& factor) {
    entries_.reserve(n * (n + 1) / 2);
    for (count a = 0; a < n; ++a) {
        const std::int64_t* row_a = &factor[a * n];
        for (count b = 0; b <= a; ++b) {
            const std::int64_t* row_b = &factor[b * n];
            cert_int dot = 0;
            // F is zero above its diagonal: the terms m > b vanish. Exact within sos_limits.
            for (count m = 0; m <= b; ++m) dot += static_cast<cert_int>(row_a[m]) * row_b[m];
            entries_.push_back(dot);
        }
    }
}

}  // namespace core
