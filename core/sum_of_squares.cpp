#include "core/sum_of_squares.hpp"

namespace core {

Gram::Gram(count n, const std::vector<std::int64_t>& factor) {
    entries_.reserve(n * (n + 1) / 2);
    for (count a = 0; a < n; ++a) {
        const std::int64_t* row_a = &factor[a * n];
        for (count b = 0; b <= a; ++b) {
            const std::int64_t* row_b = &factor[b * n];
            // F is zero above its diagonal: the terms m > b vanish. Two sums, of the even and
            // the odd terms, so that each addition need not wait for the one before; each is a
            // part of the dot product and the whole is exact within sos_limits.
            cert_int even = 0, odd = 0;
            count m = 0;
            for (; m < b; m += 2) {
                even += static_cast<cert_int>(row_a[m]) * row_b[m];
                odd += static_cast<cert_int>(row_a[m + 1]) * row_b[m + 1];
            }
            if (m == b) even += static_cast<cert_int>(row_a[m]) * row_b[m];
            entries_.push_back(even + odd);
        }
    }
}

}  // namespace core
