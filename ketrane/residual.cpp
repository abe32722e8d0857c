#include "ketrane/residual.hpp"

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"

namespace ketrane {

namespace {

// The Gram matrix P·Pᵀ, exact, its lower triangle packed by rows: entry (a, b) with b <= a is
// element a(a+1)/2 + b, and (b, a) is the same value. Half the memory of the square matrix,
// written once in order, never zero-filled first.
//
// No overflow is possible, so the "dot" and "2DPP" labels can never fire and are not tested:
// |P| <= 10^12 makes each product at most 10^24 in size and a dot product of at most 512 terms
// at most 5.12·10^26; times 2D <= 2·10^9 that is at most 1.03·10^36 < 2^127 ≈ 1.7·10^38.
// Every entry is exact whatever the order of summation, so computing (a, b) once for both
// positions changes no result, and the row checks below still meet every possible failure
// in the order the row-by-row definition gives.
std::vector<cert_int> packed_gram_matrix(count size, const std::vector<std::int64_t>& factor) {
    std::vector<cert_int> gram;
    gram.reserve(size * (size + 1) / 2);
    for (count a = 0; a < size; ++a) {
        const std::int64_t* row_a = &factor[a * size];
        for (count b = 0; b <= a; ++b) {
            const std::int64_t* row_b = &factor[b * size];
            cert_int dot = 0;
            // P is zero above its diagonal: the terms m > b vanish.
            for (count m = 0; m <= b; ++m) dot += static_cast<cert_int>(row_a[m]) * row_b[m];
            gram.push_back(dot);
        }
    }
    return gram;
}

}  // namespace

cert_int check_residual(count size, cert_int denom, cert_int factor_scale,
                        const std::vector<cert_int>& target, const std::vector<std::int64_t>& factor) {
    // R² <= 10^18 and 2D <= 2·10^9: no check needed.
    const cert_int r2 = factor_scale * factor_scale;
    const cert_int two_denom = 2 * denom;
    const std::vector<cert_int> gram = packed_gram_matrix(size, factor);

    cert_int min_margin = 0;
    for (count a = 0; a < size; ++a) {
        cert_int diagonal = 0;
        cert_int radius = 0;
        for (count b = 0; b < size; ++b) {
            // R²·H can leave the 128-bit range: |H| reaches about 2.1·10^21 within the limits.
            const cert_int x = core::mul(r2, target[a * size + b], "R2H");
            const cert_int dot = b <= a ? gram[a * (a + 1) / 2 + b] : gram[b * (b + 1) / 2 + a];
            const cert_int y = two_denom * dot;  // <= 1.03·10^36, see above
            const cert_int residual = core::sub(x, y, "residual");
            if (b == a) {
                diagonal = residual;
            } else {
                radius = core::add(radius, core::abs(residual), "radius");
            }
        }
        if (diagonal < radius) {
            core::fail(core::message("residual row {} not diagonally dominant", {core::decimal(a)}));
        }
        const cert_int margin = diagonal - radius;  // 0 <= margin <= diagonal: exact
        if (a == 0 || margin < min_margin) min_margin = margin;
    }
    return min_margin;
}

}  // namespace ketrane
