#include "dovalin/quadratic_matrix.hpp"

#include <algorithm>

#include "core/fail.hpp"

namespace dovalin {

namespace {

constexpr auto last_cell = static_cast<long long>(cells) - 1;  // 547

// quad_band[a][b], computed where it is needed instead of being stored as a second matrix.
// For signs +1 and −1, "same" is s[a]·s[b].
int band(const Colouring& s, count a, count b) {
    const long long t = 2 * static_cast<long long>(a) - static_cast<long long>(b);
    const int same = s[a] == s[b] ? 1 : -1;
    if (t >= 1 && t <= last_cell - 1) return 2 * same;
    if (t == -1 || t == 0 || t == last_cell || t == last_cell + 1) return same - 1;
    return 0;
}

}  // namespace

QuadMatrix quadratic_matrix(const Colouring& signs, const std::array<cert_int, cells>& widths) {
    // quad_band[a][b] is zero unless −1 <= 2a − b <= 548, so each row a sends its few band
    // entries to quad[a][b] and quad[b][a]; every sum is exact whatever the order.
    QuadMatrix quad(cells * cells, 0);
    for (count a = 0; a < cells; ++a) {
        const count first = 2 * a > cells ? 2 * a - cells : 0;
        const count last = std::min(2 * a + 1, cells - 1);
        for (count b = first; b <= last; ++b) {
            const int entry = band(signs, a, b);
            quad[a * cells + b] = static_cast<std::int8_t>(quad[a * cells + b] + entry);
            quad[b * cells + a] = static_cast<std::int8_t>(quad[b * cells + a] + entry);
        }
    }
    for (count a = 0; a < cells; ++a) quad[a * cells + a] = static_cast<std::int8_t>(quad[a * cells + a] + widths[a]);

    for (count a = 0; a < cells; ++a) {
        for (count b = 0; b < cells; ++b) {
            const count mirror = (cells - 1 - a) * cells + (cells - 1 - b);
            if (quad[a * cells + b] != quad[mirror]) core::fail("quadratic matrix reflection");
        }
    }
    return quad;
}

}  // namespace dovalin
