#include "dovalin/check_psd.hpp"

#include <cstdint>

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"

namespace dovalin {

// Which overflows can happen, with n <= 274, |F| <= 10^12, D, R <= 10^9:
//
//   "R2"        R² <= 10^18.                                                     never
//   "dot"       each product is at most 10^24 in size, so every partial sum of
//               (F·Fᵀ)[i][j] is at most (min(i, j) + 1)·10^24 <= 2.74·10^26.    never
//   "2DFF"      2D·|dot| <= 2·10^9 · 2.74·10^26 = 5.48·10^35 < 2^127 ≈ 1.7·10^38. never
//   "R2P"       R²·|P| < 10^35 for the sectors the checker builds (|P| < 10^17);
//               any larger P is caught here.                                     not from a certificate
//   "residual"  |R²·P − 2D·dot| < 10^35 + 5.48·10^35 for those sectors.          not from a certificate
//   abs         the residual is then never −2^127.                               not from a certificate
//   "radius"    over j ≠ i the dot products add up to at most
//               sum (min(i, j) + 1)·10^24 <= 37401·10^24 (largest at i = 272 and 273),
//               so radius <= 273·10^35 + 2·10^9·3.7401·10^28 < 1.03·10^38 < 2^127.  not from a certificate
//
// So "R2", "dot" and "2DFF" are computed unchecked, and F·Fᵀ is computed once, both
// triangles from one product each: every entry is exact whatever the order of summation, so
// sharing changes no value. The four checks that remain cost nothing next to the products
// and keep the function exact for a P of any size; they fire in the order the row-by-row
// definition meets them, because nothing before them can fail.

namespace {

// F·Fᵀ, symmetric, kept as its lower triangle by rows in `entries`: entry (i, j), j <= i, is
// element i(i+1)/2 + j, which is also the order they are computed in. F is zero above its
// diagonal, so entry (i, j) sums columns 0..j only.
class Gram {
public:
    Gram(count n, const FactorMatrix& factor, GramBuffer& entries) : entries_(entries) {
        entries_.clear();
        entries_.reserve(n * (n + 1) / 2);
        for (count i = 0; i < n; ++i) {
            const std::int64_t* row_i = &factor[i * n];
            for (count j = 0; j <= i; ++j) {
                const std::int64_t* row_j = &factor[j * n];
                cert_int dot = 0;
                for (count k = 0; k <= j; ++k) dot += static_cast<cert_int>(row_i[k]) * row_j[k];
                entries_.push_back(dot);
            }
        }
    }
    cert_int operator()(count i, count j) const { return i >= j ? entries_[i * (i + 1) / 2 + j] : entries_[j * (j + 1) / 2 + i]; }

private:
    GramBuffer& entries_;
};

}  // namespace

template <class Entry>
cert_int check_psd(count dimension, const std::vector<Entry>& p, const FactorMatrix& factor, cert_int denom,
                   cert_int factor_scale, GramBuffer& gram_buffer) {
    const count n = dimension;
    const cert_int r2 = factor_scale * factor_scale;
    const cert_int two_d = 2 * denom;
    const Gram gram(n, factor, gram_buffer);

    cert_int min_margin = core::cert_int_max;
    for (count i = 0; i < n; ++i) {
        cert_int diag = 0;
        cert_int radius = 0;
        for (count j = 0; j < n; ++j) {
            const cert_int x = core::mul(r2, p[i * n + j], "R2P");
            const cert_int y = two_d * gram(i, j);
            const cert_int res = core::sub(x, y, "residual");
            if (j == i) {
                diag = res;
            } else {
                radius = core::add(radius, core::abs(res), "radius");
            }
        }
        if (diag < radius) core::fail(core::message("PSD residual row {}", {core::decimal(i)}));
        const cert_int margin = diag - radius;  // 0 <= margin <= diag: exact
        if (margin < min_margin) min_margin = margin;
    }
    return min_margin;
}

// The checker's 64-bit sectors, and sectors of any certificate integers.
template cert_int check_psd(count, const std::vector<std::int64_t>&, const FactorMatrix&, cert_int, cert_int, GramBuffer&);
template cert_int check_psd(count, const std::vector<cert_int>&, const FactorMatrix&, cert_int, cert_int, GramBuffer&);

}  // namespace dovalin
