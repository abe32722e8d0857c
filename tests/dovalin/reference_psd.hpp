// The PSD residual check written out literally, every operation checked and every dot
// product computed in full for each (i, j): the plain path the fast `check_psd` is compared
// against. Test code only.
#pragma once

#include "core/checked.hpp"
#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"
#include "dovalin/continuum_certificate.hpp"

#include <algorithm>
#include <vector>

namespace testing_support {

inline core::cert_int reference_check_psd(core::count n, const std::vector<core::cert_int>& p,
                                          const dovalin::FactorMatrix& factor, core::cert_int d, core::cert_int r) {
    using core::cert_int;
    const auto f = [&](core::count i, core::count k) { return static_cast<cert_int>(factor[i * n + k]); };
    const cert_int r2 = core::mul(r, r, "R2");
    const cert_int two_d = 2 * d;
    cert_int min_margin = core::cert_int_max;
    for (core::count i = 0; i < n; ++i) {
        cert_int diag = 0, radius = 0;
        for (core::count j = 0; j < n; ++j) {
            cert_int dot = 0;
            for (core::count k = 0; k <= std::min(i, j); ++k) dot = core::add(dot, core::mul(f(i, k), f(j, k), "dot"), "dot");
            const cert_int x = core::mul(r2, p[i * n + j], "R2P");
            const cert_int y = core::mul(two_d, dot, "2DFF");
            const cert_int res = core::sub(x, y, "residual");
            if (j == i) {
                diag = res;
            } else {
                radius = core::add(radius, core::abs(res), "radius");
            }
        }
        if (diag < radius) core::fail(core::message("PSD residual row {}", {core::decimal(i)}));
        const cert_int margin = diag - radius;
        if (margin < min_margin) min_margin = margin;
    }
    return min_margin;
}

}  // namespace testing_support
