#include "ketrane/residual.hpp"

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"
#include "core/sum_of_squares.hpp"

namespace ketrane {

cert_int check_residual(count size, cert_int denom, cert_int factor_scale,
                        const std::vector<cert_int>& target, const std::vector<std::int64_t>& factor) {
    const cert_int r2 = factor_scale * factor_scale;  // R² <= 10^18
    std::vector<cert_int> gram_entries;
    const core::Gram gram(size, factor, gram_entries);
    // R²·H can leave the 128-bit range: |H| reaches about 2.1·10^21 within the limits.
    const auto scaled_target = [&](count a, count b) { return core::mul(r2, target[a * size + b], "R2H"); };
    const core::Dominance dominance = core::residual_dominance(size, scaled_target, gram, denom);
    if (!dominance.holds) {
        core::fail(core::message("residual row {} not diagonally dominant", {core::decimal(dominance.failing_row)}));
    }
    return dominance.least_margin;
}

}  // namespace ketrane
