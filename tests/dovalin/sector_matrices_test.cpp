/*
 * Drives sector_matrices, which folds a continuum certificate, the field bases and the quadratic
 * matrix into symmetric and antisymmetric sector tables after checking a budget for each row. The
 * tests first check which row budget rejects, and in what order. They then check how far each
 * certificate value moves each sector, relative to the all-zero certificate. Finally, they check
 * which overflow or symmetry label fires when D or the matrix is pushed beyond realistic ranges.
 * Tables of the certificate are half × half, indexed by at(i, j).
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dovalin/field_distributions.hpp"
#include "dovalin/sector_matrices.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

const auto rejection_of = tools::trap(dovalin::texts);

using dovalin::cells;
using dovalin::cert_int;
using dovalin::count;
using dovalin::half;
using dovalin::table_size;
using dovalin::ContinuumCertificate;

// Shifts of up to 126 are used below, so cert_int must hold 2^126.
constexpr cert_int two_to(int power) { return static_cast<cert_int>(1) << power; }

// A certificate with every table zero has zero budget sums in every row, so it passes any row
// whose base is at least 0. Cases then change only the entries they test.
ContinuumCertificate zero_certificate(cert_int denom) {
    ContinuumCertificate cert;
    cert.denom = denom;
    cert.factor_scale = 1;
    cert.U.assign(table_size, 0);
    cert.V.assign(table_size, 0);
    cert.NA.assign(table_size, 0);
    cert.NB.assign(table_size, 0);
    cert.eta.assign(half, 0);
    cert.factor_sym.assign(table_size, 0);
    cert.factor_anti.assign(table_size, 0);
    return cert;
}

struct BuiltIn {
    dovalin::FieldDistributions fields;
    dovalin::QuadMatrix quad;
    // The matrix needs the field widths, so the fields are built before the quadratic matrix.
    BuiltIn() {
        const dovalin::Candidate candidate(dovalin::candidate_colouring);
        fields = dovalin::field_distributions(candidate);
        quad = dovalin::quadratic_matrix(candidate.signs(), fields.field_width);
    }
    std::string verdict(const ContinuumCertificate& cert) const {
        return rejection_of([&] { dovalin::sector_matrices(cert, fields.field_base, quad); });
    }
};

count at(count i, count j) { return i * half + j; }

TEST(SectorMatrices, RowBudgetsAgainstTheirLimits) {
    const BuiltIn built;
    const cert_int d = 1000;
    // A row's budget limit is its field base times the denominator D; for example, base 42 with D
    // = 1000 gives 42000.
    const auto limit = [&](count i) { return static_cast<std::int64_t>(built.fields.field_base[i] * d); };
    // Row 27 has base 0, so any positive entry there must exceed its budget.
    ASSERT_EQ(built.fields.field_base[27], 0);
    struct Case {
        const char* name;
        std::function<void(ContinuumCertificate&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"all zero", [](ContinuumCertificate&) {}, "(accepted)"},
        {"U at the limit", [&](ContinuumCertificate& c) { c.U[at(5, 7)] = limit(5); }, "(accepted)"},
        {"U one above", [&](ContinuumCertificate& c) { c.U[at(5, 7)] = limit(5) + 1; }, "row budget 5"},
        {"V one above", [&](ContinuumCertificate& c) { c.V[at(5, 273)] = limit(5) + 1; }, "row budget 5"},
        {"eta counts 274 times",
         [&](ContinuumCertificate& c) {
             c.eta[5] = 1;
             // A single eta[5] counts half = 274 times in row 5, so 274 plus limit(5) − 274 lands
             // exactly on the limit.
             c.U[at(5, 7)] = limit(5) - 274;
         },
         "(accepted)"},
        {"eta one above",
         [&](ContinuumCertificate& c) {
             c.eta[5] = 1;
             // With 273 less taken off, the sum is one above the limit.
             c.U[at(5, 7)] = limit(5) - 273;
         },
         "row budget 5"},
        {"U[7][5] counts for row 7, not row 5",
         [&](ContinuumCertificate& c) { c.U[at(7, 5)] = limit(5) + limit(7) + 1; }, "row budget 7"},
        {"first row", [&](ContinuumCertificate& c) { c.eta[0] = 1000000; }, "row budget 0"},
        {"a row of base 0 takes nothing", [](ContinuumCertificate& c) { c.V[at(27, 0)] = 1; }, "row budget 27"},
        {"the earlier row wins",
         [&](ContinuumCertificate& c) {
             c.V[at(27, 0)] = 1;
             // Rows 5 and 27 are both over budget, and row 5 is reported, so rows are checked in
             // increasing order and the first failure stops the check.
             c.U[at(5, 7)] = limit(5) + 1;
         },
         "row budget 5"},
    };
    for (const Case& c : cases) {
        ContinuumCertificate cert = zero_certificate(d);
        c.change(cert);
        EXPECT_EQ(built.verdict(cert), c.expected) << c.name;
    }
}

// What one certificate value does to the sectors, against the all-zero certificate: U moves
// both sectors at (i, j) and (j, i) alike, V the symmetric one up and the antisymmetric one
// down, NA both down by twice its value, NB the symmetric one down and the antisymmetric one
// up, and eta[i] the symmetric row and column i (the diagonal twice). Nothing else moves.
TEST(SectorMatrices, EachValueMovesTheSectorsWhereTheFoldSays) {
    const BuiltIn built;
    // sector_matrices runs here without the trap, so rows 2 and 4 need positive bases for the U, V
    // and eta entries to pass their budgets.
    ASSERT_GT(built.fields.field_base[2], 0);
    ASSERT_GT(built.fields.field_base[4], 0);
    const ContinuumCertificate zero = zero_certificate(1000);
    const dovalin::SectorMatrices base = dovalin::sector_matrices(zero, built.fields.field_base, built.quad);
    struct Move {
        count i, j;
        cert_int sym, anti;
    };
    struct Case {
        const char* name;
        std::function<void(ContinuumCertificate&)> change;
        std::vector<Move> moves;
    };
    std::vector<Move> eta_moves;
    for (count k = 0; k < half; ++k) {
        // eta[4] = 3 adds 2·3 = 6 to each off-diagonal entry of row and column 4 in the symmetric
        // sector.
        if (k != 4) eta_moves.insert(eta_moves.end(), {{4, k, 6, 0}, {k, 4, 6, 0}});
    }
    // The diagonal entry gets both the row share and the column share, so 12.
    eta_moves.push_back({4, 4, 12, 0});
    const Case cases[] = {
        {"U", [](ContinuumCertificate& c) { c.U[at(2, 3)] = 5; }, {{2, 3, 5, 5}, {3, 2, 5, 5}}},
        {"V", [](ContinuumCertificate& c) { c.V[at(2, 3)] = 5; }, {{2, 3, 5, -5}, {3, 2, 5, -5}}},
        {"U on the diagonal", [](ContinuumCertificate& c) { c.U[at(2, 2)] = 5; }, {{2, 2, 10, 10}}},
        {"NA", [](ContinuumCertificate& c) { c.NA[at(2, 3)] = c.NA[at(3, 2)] = 7; }, {{2, 3, -14, -14}, {3, 2, -14, -14}}},
        {"NB", [](ContinuumCertificate& c) { c.NB[at(2, 3)] = c.NB[at(3, 2)] = 7; }, {{2, 3, -14, 14}, {3, 2, -14, 14}}},
        {"eta", [](ContinuumCertificate& c) { c.eta[4] = 3; }, eta_moves},
    };
    for (const Case& c : cases) {
        ContinuumCertificate cert = zero;
        c.change(cert);
        const dovalin::SectorMatrices moved = dovalin::sector_matrices(cert, built.fields.field_base, built.quad);
        dovalin::SectorMatrices expected = base;
        for (const Move& m : c.moves) {
            expected.p_sym[at(m.i, m.j)] += static_cast<std::int64_t>(m.sym);
            expected.p_anti[at(m.i, m.j)] += static_cast<std::int64_t>(m.anti);
        }
        EXPECT_EQ(moved.p_sym, expected.p_sym) << c.name;
        EXPECT_EQ(moved.p_anti, expected.p_anti) << c.name;
    }
    // D scales the folded quadratic matrix alone: the all-zero certificate's sectors are D times
    // those at D = 1.
    const dovalin::SectorMatrices unit = dovalin::sector_matrices(zero_certificate(1), built.fields.field_base, built.quad);
    // With every certificate table zero, only D times the folded matrix remains, so the values at
    // D = 1000 are exactly 1000 times those at D = 1.
    for (count k = 0; k < table_size; ++k) {
        ASSERT_EQ(base.p_sym[k], 1000 * unit.p_sym[k]) << k;
        ASSERT_EQ(base.p_anti[k], 1000 * unit.p_anti[k]) << k;
    }
}

// Values beyond the certificate's ranges, fed to the assembly directly, to reach each
// overflow label that 64-bit tables can still reach: only through D, since the sums and
// doublings of 64-bit tables stay below 2^66 ("budget", "U sym", "V sym", "UV" and "RLT sym"
// cannot fire). Every row has base 0 and the quad is zero unless a case says otherwise, so a
// budget passes when its running sum ends at or below 0.
TEST(SectorMatrices, OverflowLabelsInTheirOrder) {
    struct Case {
        const char* name;
        cert_int denom;
        cert_int base;
        std::function<void(ContinuumCertificate&, dovalin::QuadMatrix&)> change;
        const char* expected;
    };
    using Quad = dovalin::QuadMatrix;
    // The large D values below need the upper end of cert_int; with the largest D a change of even
    // +2 in a sector entry overflows.
    const cert_int max = core::cert_int_max;
    const Case cases[] = {
        {"base·D", two_to(126), 2, [](ContinuumCertificate&, Quad&) {}, "overflow budget limit"},
        {"base sym", two_to(126), 0, [](ContinuumCertificate&, Quad& q) { q[0] = 2; }, "overflow base sym"},
        {"N sym", max, 0,
         [](ContinuumCertificate& c, Quad& q) {
             q[0] = 1;
             // NA of −1 lowers the entry by twice its value, so the symmetric entry becomes D·1 +
             // 2 and goes past the maximum.
             c.NA[at(0, 0)] = -1;
         },
         "overflow N sym"},
        {"P sym", max, 0,
         [](ContinuumCertificate& c, Quad& q) {
             q[0] = 1;
             c.U[at(0, 0)] = 1;
             // The −1 in the same row brings row 0's budget sum back to 0, so the budget of base 0
             // passes and the overflow is reached in the sector sum.
             c.U[at(0, 273)] = -1;
         },
         "overflow P sym"},
        {"P sym beyond 64 bits", two_to(70), 0, [](ContinuumCertificate&, Quad& q) { q[0] = 1; }, "overflow P sym"},
        {"base anti", two_to(126), 0,
         [](ContinuumCertificate&, Quad& q) {
             // Cells 0 and 547 of row 0 are 1 and −1, so the antisymmetric base is 2 · 2^126 while
             // the symmetric base stays at 0.
             q[0] = 1;
             q[cells - 1] = -1;
         },
         "overflow base anti"},
        {"N anti", two_to(126) - 1, 0,
         [](ContinuumCertificate& c, Quad& q) {
             q[0] = 1;
             q[cells - 1] = -1;
             // With D = 2^126 − 1 the antisymmetric base is 2^127 − 2, so the 2 added by NB = 1
             // overflows.
             c.NB[at(0, 0)] = 1;
         },
         "overflow N anti"},
        {"P anti", two_to(126) - 1, 0,
         [](ContinuumCertificate& c, Quad& q) {
             q[0] = 1;
             q[cells - 1] = -1;
             c.U[at(0, 0)] = 1;
             c.U[at(0, 273)] = -1;
         },
         "overflow P anti"},
        {"P anti beyond 64 bits", two_to(70), 0,
         [](ContinuumCertificate&, Quad& q) {
             q[0] = 1;
             q[cells - 1] = -1;
         },
         "overflow P anti"},
        {"nonsymmetric sum", 1, 0, [](ContinuumCertificate&, Quad& q) { q[1] = 1; }, "sector nonsymmetric"},
        {"nonsymmetric difference only", 1, 0,
         [](ContinuumCertificate&, Quad& q) {
             // The entries are chosen so that the folded sums agree across the diagonal but the
             // differences do not; the symmetry check must still reject them.
             q[1] = q[cells - 2] = 1;
             q[cells + 0] = 2;
         },
         "sector nonsymmetric"},
    };
    for (const Case& c : cases) {
        ContinuumCertificate cert = zero_certificate(c.denom);
        // A zero matrix, unless a case sets entries, keeps every other contribution at 0, so only
        // the value a case changes can trigger its label.
        Quad quad(cells * cells, 0);
        c.change(cert, quad);
        std::array<cert_int, cells> base;
        base.fill(c.base);
        EXPECT_EQ(rejection_of([&] { dovalin::sector_matrices(cert, base, quad); }), c.expected) << c.name;
    }
}

}  // namespace
