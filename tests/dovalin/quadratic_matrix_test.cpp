/*
 * Builds the built-in candidate's quadratic matrix from its signs and field widths, and checks the
 * known entries, the diagonal, symmetry and the range of entries. It also checks band
 * contributions at the edges of their groups on handmade colourings, and that the build rejects
 * widths or colourings that break reflection. The matrix is stored flat, row-major, with 548 × 548
 * entries, and is read as a·cells + b.
 */
#include <gtest/gtest.h>

#include "dovalin/field_distributions.hpp"
#include "dovalin/quadratic_matrix.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

const auto rejection_of = tools::trap(dovalin::texts);

using dovalin::cells;
using dovalin::cert_int;
using dovalin::count;

struct Built {
    dovalin::FieldDistributions fields;
    dovalin::QuadMatrix quad;
};

// The quadratic matrix depends on the field widths, so field_distributions must run first.
Built built_in() {
    const dovalin::Candidate candidate(dovalin::candidate_colouring);
    Built built{dovalin::field_distributions(candidate), {}};
    built.quad = dovalin::quadratic_matrix(candidate.signs(), built.fields.field_width);
    return built;
}

TEST(QuadraticMatrix, FirstRowsAndDiagonal) {
    const Built built = built_in();
    const auto quad = [&](count a, count b) { return static_cast<int>(built.quad[a * cells + b]); };
    // quad_band[0][0..3] = 0 0 0 0 and quad_band[1][0..3] = 2 2 0 0.
    EXPECT_EQ(quad(0, 1), 2);
    EXPECT_EQ(quad(0, 2), 2);
    EXPECT_EQ(quad(0, 3), 2);
    EXPECT_EQ(quad(1, 0), 2);
    EXPECT_EQ(quad(1, 2), 2);
    for (count a = 0; a < cells; ++a) {
        // The band contributes 2 from each direction on the diagonal, except at the first and last
        // cells, where the band gives 0. The field width is added on top of that.
        const cert_int band_twice = a == 0 || a == cells - 1 ? 0 : 4;
        EXPECT_EQ(quad(a, a), band_twice + built.fields.field_width[a]) << a;
    }
}

TEST(QuadraticMatrix, SymmetricWithEntriesFromMinusFourToSeven) {
    const Built built = built_in();
    int lowest = 0, highest = 0;
    for (count a = 0; a < cells; ++a) {
        for (count b = 0; b < cells; ++b) {
            ASSERT_EQ(built.quad[a * cells + b], built.quad[b * cells + a]) << a << ", " << b;
            lowest = std::min(lowest, static_cast<int>(built.quad[a * cells + b]));
            highest = std::max(highest, static_cast<int>(built.quad[a * cells + b]));
        }
    }
    EXPECT_EQ(lowest, -4);
    // The highest entry, 7, is a band of 4 plus a width of 3 on the diagonal. The lowest, −4, is
    // two opposite-colour contributions of −2 each.
    EXPECT_EQ(highest, 7);
}

TEST(QuadraticMatrix, BandGroupsAtTheirEdges) {
    // quad[a][b] = band(a, b) + band(b, a) (+ the width on the diagonal), t = 2a − b.
    dovalin::Colouring one_colour;
    one_colour.fill(1);
    std::array<cert_int, cells> widths;
    widths.fill(1);
    const dovalin::QuadMatrix same = dovalin::quadratic_matrix(one_colour, widths);
    // Uniform widths are reflection-symmetric, so the candidate's own colouring must be accepted
    // here without the trap.
    const dovalin::QuadMatrix mixed = dovalin::quadratic_matrix(dovalin::candidate_colouring, widths);
    struct Case {
        const dovalin::QuadMatrix* quad;
        count a, b;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {&same, 300, 54, 2, "t = 546, same colours: 2; reverse t < -1"},
        {&same, 300, 53, 0, "t = 547 belongs to the edge group: 0 for same colours"},
        {&same, 1, 2, 2, "t = 0 is an edge: 0; reverse t = 3: 2"},
        {&mixed, 273, 0, -2, "t = 546, colours differ: -2"},
        {&mixed, 310, 72, -2, "t = 548, colours differ: -2"},
        {&mixed, 30, 61, -4, "t = -1, colours differ: -2; reverse t = 92: -2"},
        {&mixed, 158, 0, -2, "t = 316, colours differ"},
        {&mixed, 547, 547, 1, "t = 547 on the diagonal, same colour: 0 twice, plus the width"},
        {&mixed, 0, 300, 0, "t = -300 and 600: outside the band both ways"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>((*c.quad)[c.a * cells + c.b]), c.expected) << c.why;
    }
}

TEST(QuadraticMatrix, ReflectionMismatchFails) {
    const Built built = built_in();
    for (const count u : {count{0}, count{100}, count{547}}) {
        std::array<cert_int, cells> widths = built.fields.field_width;
        // Changing one width breaks the match between cell u and its mirror 547 − u, which the
        // build rejects.
        widths[u] = widths[u] == 3 ? 2 : 3;
        EXPECT_EQ(rejection_of([&] { dovalin::quadratic_matrix(dovalin::candidate_colouring, widths); }),
                  "quadratic matrix reflection")
            << u;
    }
    // A colouring that is not turned into its opposite by the reflection.
    dovalin::Colouring lopsided = dovalin::candidate_colouring;
    // Flipping the first colour alone leaves cell 547 unchanged, so the colouring no longer maps
    // to its opposite under reflection.
    lopsided[0] = -lopsided[0];
    EXPECT_EQ(rejection_of([&] { dovalin::quadratic_matrix(lopsided, built.fields.field_width); }),
              "quadratic matrix reflection");
}

}  // namespace
