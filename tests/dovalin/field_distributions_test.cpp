/*
 * Checks how dovalin classifies and sizes the field distribution of one cell from its three
 * samples, then checks the built-in candidate's distributions cell by cell, in aggregate, and
 * under reflection. Each verdict goes through a rejection trap that turns a failure into its
 * message, so accepted and rejected inputs are compared as strings. The cases also pin the order
 * of the checks: integrality is tested before the range of base and width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/display.hpp"
#include "dovalin/field_distributions.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

// Runs a callable and yields the text of the rejection it raises, or "(accepted)" when it returns
// normally.
const auto rejection_of = tools::trap(dovalin::texts);

using dovalin::Candidate;
using dovalin::CellSamples;
using dovalin::cells;
using dovalin::cert_int;
using dovalin::count;
using dovalin::FieldShape;

// The verdict on one cell's samples: "linear b w", "mirror b w", or the rejection message.
std::string decide(cert_int g0, cert_int g1, cert_int g2) {
    dovalin::CellField field{};
    // Every sample set is classified as cell 7, so every rejection message below names cell 7.
    const std::string rejection = rejection_of([&] { field = dovalin::cell_field(7, CellSamples{g0, g1, g2}); });
    if (rejection != "(accepted)") return rejection;
    return std::string(field.shape == FieldShape::linear ? "linear " : "mirror ") + core::decimal(field.base) +
           " " + core::decimal(field.width);
}

TEST(FieldDistributions, CellDecisionOnGivenSamples) {
    struct Case {
        cert_int g0, g1, g2;
        const char* expected;
    };
    // In each accepted case the base is the smallest sample over 4 and the width is the spread
    // over 4; for example, 12, 6, 0 gives base 0 and width 12 / 4 = 3. Unequal steps that are not
    // mirror-shaped are rejected as not uniform-linear. Values not divisible by 4 are nonintegral,
    // as 4, 6, 4 with a spread of 2 shows. A zero width, a width of 4, or a negative sample is
    // bad.
    const Case cases[] = {
        {4, 8, 12, "linear 1 2"},
        {8, 4, 8, "mirror 1 1"},
        {12, 6, 0, "linear 0 3"},
        {0, 12, 0, "mirror 0 3"},
        {1, 2, 4, "cell 7 field is not uniform-linear"},
        {4, 6, 4, "nonintegral field distribution cell 7"},
        {2, 2, 2, "nonintegral field distribution cell 7"},
        {0, 0, 0, "bad field distribution cell 7"},
        {16, 8, 0, "bad field distribution cell 7"},
        {-4, 0, 4, "bad field distribution cell 7"},
        {0, -12, 0, "bad field distribution cell 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decide(c.g0, c.g1, c.g2), c.expected)
            << static_cast<long long>(c.g0) << ", " << static_cast<long long>(c.g1) << ", " << static_cast<long long>(c.g2);
    }
}

TEST(FieldDistributions, BuiltInCandidateRows) {
    const Candidate candidate(dovalin::candidate_colouring);
    struct Row {
        count u;
        cert_int sign, g0, g1, g2;
        FieldShape shape;
        cert_int base, width;
    };
    // Cells u and 547 − u carry reversed samples and equal base and width, as in 0 and 547 or 273
    // and 274. Across each of those two pairs the sign flips.
    const Row rows[] = {
        {0, +1, 176, 172, 168, FieldShape::linear, 42, 2},
        {13, +1, 72, 68, 64, FieldShape::linear, 16, 2},
        {14, +1, 64, 68, 72, FieldShape::linear, 16, 2},
        {27, +1, 8, 4, 0, FieldShape::linear, 0, 2},
        {28, -1, 0, 4, 8, FieldShape::linear, 0, 2},
        {49, +1, 120, 124, 120, FieldShape::mirror_symmetric, 30, 1},
        {224, -1, 224, 220, 224, FieldShape::mirror_symmetric, 55, 1},
        {273, -1, 12, 6, 0, FieldShape::linear, 0, 3},
        {274, +1, 0, 6, 12, FieldShape::linear, 0, 3},
        {547, -1, 168, 172, 176, FieldShape::linear, 42, 2},
    };
    const dovalin::FieldDistributions fields = dovalin::field_distributions(candidate);
    for (const Row& row : rows) {
        EXPECT_EQ(candidate.sign(row.u), row.sign) << row.u;
        const CellSamples samples = dovalin::field_samples(candidate, row.u);
        EXPECT_EQ(samples.g0, row.g0) << row.u;
        EXPECT_EQ(samples.g1, row.g1) << row.u;
        EXPECT_EQ(samples.g2, row.g2) << row.u;
        // Only the shape is read from cell_field here; base and width are read from the assembled
        // tables, so both paths must agree.
        EXPECT_EQ(dovalin::cell_field(row.u, samples).shape, row.shape) << row.u;
        EXPECT_EQ(fields.field_base[row.u], row.base) << row.u;
        EXPECT_EQ(fields.field_width[row.u], row.width) << row.u;
    }
}

TEST(FieldDistributions, BuiltInCandidateSummary) {
    const Candidate candidate(dovalin::candidate_colouring);
    const dovalin::FieldDistributions fields = dovalin::field_distributions(candidate);
    std::vector<count> mirror_cells;
    for (count u = 0; u < cells; ++u) {
        if (dovalin::cell_field(u, dovalin::field_samples(candidate, u)).shape == FieldShape::mirror_symmetric) {
            mirror_cells.push_back(u);
        }
    }
    // The four mirror cells form two reflected pairs: 49 + 498 and 224 + 323 both equal 547.
    EXPECT_EQ(mirror_cells, (std::vector<count>{49, 224, 323, 498}));  // the other 544 are linear

    EXPECT_EQ(*std::min_element(fields.field_base.begin(), fields.field_base.end()), 0);
    // The two cells at the highest base, 195 and 352, are likewise a reflected pair.
    EXPECT_EQ(*std::max_element(fields.field_base.begin(), fields.field_base.end()), 110);
    std::vector<count> at_highest;
    for (count u = 0; u < cells; ++u) {
        if (fields.field_base[u] == 110) at_highest.push_back(u);
    }
    EXPECT_EQ(at_highest, (std::vector<count>{195, 352}));
    // These counts add up to all 548 cells, so every width is 1, 2 or 3.
    EXPECT_EQ(std::count(fields.field_width.begin(), fields.field_width.end(), 1), 64);
    EXPECT_EQ(std::count(fields.field_width.begin(), fields.field_width.end(), 2), 288);
    EXPECT_EQ(std::count(fields.field_width.begin(), fields.field_width.end(), 3), 196);
}

TEST(FieldDistributions, ReflectionComparesEveryCellWithItsMirror) {
    const dovalin::FieldDistributions fields = dovalin::field_distributions(Candidate(dovalin::candidate_colouring));
    EXPECT_EQ(rejection_of([&] { dovalin::check_field_reflection(fields); }), "(accepted)");
    // Cells 0 and 547 are the outermost reflected pair, and 273 and 274 the innermost, so the
    // check must reach both ends and the middle.
    for (const count u : {count{0}, count{273}, count{274}, count{547}}) {
        dovalin::FieldDistributions base_changed = fields;
        base_changed.field_base[u] += 1;
        EXPECT_EQ(rejection_of([&] { dovalin::check_field_reflection(base_changed); }), "field reflection") << u;
        dovalin::FieldDistributions width_changed = fields;
        // The width is swapped between 1 and 2, so it always differs from the original value.
        width_changed.field_width[u] = width_changed.field_width[u] == 1 ? 2 : 1;
        EXPECT_EQ(rejection_of([&] { dovalin::check_field_reflection(width_changed); }), "field reflection") << u;
    }
}

}  // namespace
