#include "ketrane/residual.hpp"

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"
#include "core/sum_of_squares.hpp"

namespace ketrane {

// The shared test is exact within its limits, and the reader's ranges lie inside them.
static_assert(largest_size <= core::sos_limits::largest_dimension &&
              largest_factor_entry <= core::sos_limits::largest_factor_entry &&
              largest_parameter <= core::sos_limits::largest_parameter);

cert_int check_residual(count size, cert_int denom, cert_int factor_scale,
                        const std::vector<cert_int>& target, const std::vector<std::int64_t>& factor) {
    const cert_int r2 = factor_scale * factor_scale;  // R² <= 10^18 (sos_limits)
    core::Gram gram(size, factor);
    // R²·H can leave the 128-bit range: 10^18·largest_target_entry > 2^127.
    const auto scaled_target = [&](count a, count b) { return core::mul(r2, target[a * size + b], "R2H"); };
    const core::Dominance dominance = core::residual_dominance(size, scaled_target, gram, denom);
    if (!dominance.holds) {
        core::fail(core::message("residual row {} not diagonally dominant", {core::decimal(dominance.failing_row)}));
    }
    return dominance.least_margin;
}

}  // namespace ketrane
