/*
 * Checks candidate_score on colourings whose scores are fixed multiples of n², and pins the
 * built-in candidate at 128232. It also checks that check_candidate_score accepts that candidate
 * but rejects a higher score, naming the score. The last test fixes the exact three-line text of
 * pass_report.
 */
#include <gtest/gtest.h>

#include "core/display.hpp"
#include "dovalin/candidate_score.hpp"
#include "dovalin/report.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

// Runs a callable and yields the message it was rejected with, or "(accepted)" when it returns
// normally.
const auto rejection_of = tools::trap(dovalin::texts);

using dovalin::cells;
using dovalin::cert_uint;
using dovalin::Colouring;
using dovalin::count;

constexpr cert_uint n = cells;

// Turns a 0/1 rule into signs: a result of 1 gives +1, and any other result gives −1.
Colouring colouring(cert_uint (*sign_of)(count)) {
    Colouring signs{};
    for (count u = 0; u < cells; ++u) signs[u] = sign_of(u) == 1 ? 1 : -1;
    return signs;
}

TEST(CandidateScore, OtherColourings) {
    EXPECT_EQ(dovalin::candidate_score(colouring([](count) -> cert_uint { return 1; })), 2 * n * n);
    EXPECT_EQ(dovalin::candidate_score(colouring([](count u) -> cert_uint { return u < cells / 2; })), n * n);
    EXPECT_EQ(dovalin::candidate_score(colouring([](count u) -> cert_uint { return u % 2; })), n * n / 2);
}

TEST(CandidateScore, BuiltInCandidateAttainsItsValue) {
    const cert_uint score = dovalin::candidate_score(dovalin::candidate_colouring);
    // The ratio is checked by cross-multiplying rather than dividing: 128232·2192 and 117·8·548²
    // both equal 281084544.
    EXPECT_EQ(score, 128232u);
    // 128232 / (8·548²) = 117/2192.
    EXPECT_EQ(score * 2192, 117 * 8 * n * n);
    EXPECT_EQ(rejection_of([] { dovalin::check_candidate_score(dovalin::candidate_colouring); }), "(accepted)");
}

TEST(CandidateScore, FlippedEndsScore356More) {
    Colouring flipped = dovalin::candidate_colouring;
    // Flipping cell 0 and its mirror cell 547 together keeps each cell opposite to its mirror. The
    // score rises by 356 to 128588, and check_candidate_score rejects that score by value.
    flipped[0] = -flipped[0];
    flipped[cells - 1] = -flipped[cells - 1];
    EXPECT_EQ(dovalin::candidate_score(flipped), 128232u + 356);
    EXPECT_EQ(rejection_of([&] { dovalin::check_candidate_score(flipped); }), "candidate score 128588");
}

TEST(CandidateScore, PassReport) {
    // The margin, about 2.2·10^26, is too large for a 64-bit literal, so it is formed by
    // multiplying inside cert_int and printed in full decimal.
    const dovalin::cert_int margin = static_cast<dovalin::cert_int>(221754031514725292) * 1000000000;
    EXPECT_EQ(dovalin::pass_report(0, margin),
              "PASS: all 548 field distributions and RLT row budgets exact\n"
              "PASS: symmetric/antisymmetric PSD residual margins 0, 221754031514725292000000000\n"
              "PASS: continuum lower bound equals candidate; delta_3 = 117/2192\n");
}

}  // namespace
