/*
 * Derives, cell by cell, an integer base and width of the candidate's field from three samples per
 * cell, then checks that the results are mirror-symmetric about the interval's centre. raw_field
 * reads only the candidate's clamped quarter sums, and field_samples signs the result per cell.
 * cell_field classifies and range-checks each cell, and field_distributions runs them in order, so
 * the first failing cell ends the run.
 */
#include "dovalin/field_distributions.hpp"

#include <algorithm>

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"

namespace dovalin {

cert_int raw_field(const Candidate& candidate, cert_int x) {
    constexpr auto whole = static_cast<cert_int>(quarters);
    // quarter_sum clamps its argument, so 2x − 2192 below zero contributes 0, and an argument at
    // or past 2192 gives the full sum, which is 0 for a balanced candidate.
    return candidate.quarter_sum(x / 2) - candidate.quarter_sum(x / 2 + whole / 2) +
           candidate.quarter_sum(2 * x - whole) - candidate.quarter_sum(2 * x);
}

CellSamples field_samples(const Candidate& candidate, count u) {
    const cert_int sign = candidate.sign(u);
    const auto left = static_cast<cert_int>(4 * u);
    // The samples sit at the cell's left end, midpoint and right end; the right end of cell 547 is
    // x = 2192.
    return {sign * raw_field(candidate, left), sign * raw_field(candidate, left + 2),
            sign * raw_field(candidate, left + 4)};
}

CellField cell_field(count u, const CellSamples& samples) {
    const auto [g0, g1, g2] = samples;
    CellField field{};
    cert_int low;
    cert_int spread;
    // The linear test comes first, so a constant field, which also has g0 = g2, is classed as
    // linear.
    if (g0 + g2 == 2 * g1) {
        // A constant field lands here too, with spread 0, and fails the range test.
        field.shape = FieldShape::linear;
        low = std::min(g0, g2);
        spread = core::abs(g2 - g0);
    } else if (g0 == g2) {
        field.shape = FieldShape::mirror_symmetric;
        low = std::min(g0, g1);
        spread = core::abs(g0 - g1);
    } else {
        core::fail(core::message("cell {} field is not uniform-linear", {core::decimal(u)}));
    }
    // Example: samples 8, 12, 16 are linear with low 8 and spread 8, giving base 2 and width 2.
    if (low % 4 != 0 || spread % 4 != 0) {
        core::fail(core::message("nonintegral field distribution cell {}", {core::decimal(u)}));
    }
    field.base = low / 4;
    field.width = spread / 4;
    if (field.base < 0 || field.width < 1 || field.width > 3) {
        core::fail(core::message("bad field distribution cell {}", {core::decimal(u)}));
    }
    return field;
}

void check_field_reflection(const FieldDistributions& fields) {
    for (count k = 0; k < half; ++k) {
        // Cell 0 pairs with 547 and 273 with 274; walking only the lower half visits every pair
        // once.
        const count mirror = cells - 1 - k;
        if (fields.field_base[k] != fields.field_base[mirror] || fields.field_width[k] != fields.field_width[mirror]) {
            core::fail("field reflection");
        }
    }
}

FieldDistributions field_distributions(const Candidate& candidate) {
    FieldDistributions fields{};
    for (count u = 0; u < cells; ++u) {
        const CellField field = cell_field(u, field_samples(candidate, u));
        fields.field_base[u] = field.base;
        fields.field_width[u] = field.width;
    }
    check_field_reflection(fields);
    return fields;
}

}  // namespace dovalin
