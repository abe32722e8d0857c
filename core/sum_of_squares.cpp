#include "core/sum_of_squares.hpp"

namespace core {

void Gram::add_column() {
    const count a = columns_;
    const std::int64_t* const row_a = factor_ + a * n_;
    for (count b = a; b < n_; ++b) {
        const std::int64_t* const row_b = factor_ + b * n_;
        // F is zero above its diagonal: the terms m > a vanish. Two sums, of the even and the
        // odd terms, so that each addition need not wait for the one before; each is a part of
        // the dot product and the whole is exact within sos_limits.
        cert_int even = 0, odd = 0;
        count m = 0;
        for (; m < a; m += 2) {
            even += static_cast<cert_int>(row_a[m]) * row_b[m];
            odd += static_cast<cert_int>(row_a[m + 1]) * row_b[m + 1];
        }
        if (m == a) even += static_cast<cert_int>(row_a[m]) * row_b[m];
        entries_.push_back(even + odd);
    }
    ++columns_;
}

}  // namespace core
