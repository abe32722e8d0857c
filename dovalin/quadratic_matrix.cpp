#include "dovalin/quadratic_matrix.hpp"

#include "core/fail.hpp"

namespace dovalin {

namespace {

constexpr auto last_cell = static_cast<long long>(cells) - 1;  // 547

QuadMatrix band_matrix(const Colouring& s) {
    QuadMatrix band(cells * cells, 0);
    for (count a = 0; a < cells; ++a) {
        for (count b = 0; b < cells; ++b) {
            const long long t = 2 * static_cast<long long>(a) - static_cast<long long>(b);
            const cert_int same = s[a] * s[b];
            cert_int& entry = band[a * cells + b];
            if (t >= 1 && t <= last_cell - 1) {
                entry = 2 * same;
            } else if (t == -1 || t == 0 || t == last_cell || t == last_cell + 1) {
                entry = same - 1;
            }
        }
    }
    return band;
}

}  // namespace

QuadMatrix quadratic_matrix(const Colouring& signs, const std::array<cert_int, cells>& widths) {
    const QuadMatrix quad_band = band_matrix(signs);
    QuadMatrix quad(cells * cells, 0);
    for (count a = 0; a < cells; ++a) {
        for (count b = 0; b < cells; ++b) quad[a * cells + b] = quad_band[a * cells + b] + quad_band[b * cells + a];
    }
    for (count a = 0; a < cells; ++a) quad[a * cells + a] += widths[a];

    for (count a = 0; a < cells; ++a) {
        for (count b = 0; b < cells; ++b) {
            const count mirror = (cells - 1 - a) * cells + (cells - 1 - b);
            if (quad[a * cells + b] != quad[mirror]) core::fail("quadratic matrix reflection");
        }
    }
    return quad;
}

}  // namespace dovalin
