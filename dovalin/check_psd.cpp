#include "dovalin/check_psd.hpp"

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"
#include "core/sum_of_squares.hpp"

namespace dovalin {

cert_int check_psd(const std::vector<std::int64_t>& p, const FactorMatrix& factor, cert_int denom,
                   cert_int factor_scale, GramBuffer& gram_buffer) {
    const cert_int r2 = factor_scale * factor_scale;  // R² <= 10^18
    const core::Gram gram(half, factor, gram_buffer);
    const auto scaled_target = [&](count i, count j) { return core::mul(r2, p[i * half + j], "R2P"); };
    const core::Dominance dominance = core::residual_dominance(half, scaled_target, gram, denom);
    if (!dominance.holds) core::fail(core::message("PSD residual row {}", {core::decimal(dominance.failing_row)}));
    return dominance.least_margin;
}

}  // namespace dovalin
