/*
 * Runs the shared sum-of-squares residual test on one sector, after compile-time checks that the
 * fixed sizes and entry ranges keep its arithmetic inside cert_int. The target entry R²·P is
 * formed per entry by the lambda, while the Gram product of the factor and the dominance test come
 * from core.
 */
#include "dovalin/check_psd.hpp"

#include <algorithm>

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"
#include "core/sum_of_squares.hpp"
#include "dovalin/sector_matrices.hpp"

namespace dovalin {

namespace {

// The most dot-product terms the off-diagonal entries of one row hold together.
constexpr cert_int most_off_diagonal_terms = [] {
    count most = 0;
    for (count i = 0; i < half; ++i) {
        count terms = 0;
        // The factor is lower triangular, so entry (i, j) of F·Fᵀ has min(i, j) + 1 terms; for row
        // 273 the sum over j = 0..272 is 1 + 2 + ... + 273 = 37401.
        for (count j = 0; j < half; ++j) terms += j == i ? 0 : std::min(i, j) + 1;
        most = std::max(most, terms);
    }
    return static_cast<cert_int>(most);
}();
static_assert(most_off_diagonal_terms == 37401);
// The largest radius within the ranges, and the exactness of the shared test for them.
static_assert(static_cast<cert_int>(half - 1) * largest_parameter * largest_parameter * largest_sector_entry +
                  2 * largest_parameter * largest_factor_entry * largest_factor_entry * most_off_diagonal_terms <
              core::cert_int_max);
// Keeps the sector within the dimension and entry ranges that the core test accepts.
static_assert(half <= core::sos_limits::largest_dimension &&
              largest_factor_entry <= core::sos_limits::largest_factor_entry &&
              largest_parameter <= core::sos_limits::largest_parameter);

}  // namespace

cert_int check_psd(const std::vector<std::int64_t>& p, const FactorMatrix& factor, cert_int denom,
                   cert_int factor_scale) {
    const cert_int r2 = factor_scale * factor_scale;  // R² <= 10^18 (sos_limits)
    core::Gram gram(half, factor);
    // The product is checked and fails under the label R2P if it overflows.
    const auto scaled_target = [&](count i, count j) { return core::mul(r2, p[i * half + j], "R2P"); };
    const core::Dominance dominance = core::residual_dominance(half, scaled_target, gram, denom);
    if (!dominance.holds) core::fail(core::message("PSD residual row {}", {core::decimal(dominance.failing_row)}));
    return dominance.least_margin;
}

}  // namespace dovalin
