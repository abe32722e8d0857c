/*
 * Checks the Candidate built from the shipped colouring: its prefix values at listed boundaries,
 * their mirror symmetry and their extremes. It also checks quarter_sum at listed points, including
 * arguments outside 0 to 2192, and that flipping any one sign makes the constructor reject the
 * colouring as unbalanced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "dovalin/candidate.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

const auto rejection_of = tools::trap(dovalin::texts);

using dovalin::Candidate;
using dovalin::cells;
using dovalin::cert_int;
using dovalin::count;

TEST(Candidate, RunTableSpellsABalancedAntisymmetricColouring) {
    const Candidate candidate(dovalin::candidate_colouring);
    EXPECT_EQ(candidate.prefix(cells), 0);
    for (count u = 0; u < cells; ++u) EXPECT_EQ(candidate.sign(cells - 1 - u), -candidate.sign(u)) << u;
    for (count k = 0; k <= cells; ++k) EXPECT_EQ(candidate.prefix(cells - k), candidate.prefix(k)) << k;

    // The gaps between boundaries (28, 6, 28, 37, 59, 116, then the same mirrored) equal the sizes
    // of the prefix steps listed below (+28, −6, +28, −37, +59, −116, and so on).
    const count boundaries[] = {0, 28, 34, 62, 99, 158, 274, 390, 449, 486, 514, 520, 548};
    const cert_int at_boundaries[] = {0, 28, 22, 50, 13, 72, -44, 72, 13, 50, 22, 28, 0};
    for (std::size_t r = 0; r < std::size(boundaries); ++r) {
        EXPECT_EQ(candidate.prefix(boundaries[r]), at_boundaries[r]) << boundaries[r];
    }
    cert_int lowest = 0, highest = 0;
    for (count k = 0; k <= cells; ++k) {
        lowest = std::min(lowest, candidate.prefix(k));
        highest = std::max(highest, candidate.prefix(k));
    }
    // The lowest prefix, −44, falls at the middle cell 274; the highest, 72, is reached at 158 and
    // again at its mirror 390.
    EXPECT_EQ(lowest, -44);
    EXPECT_EQ(highest, 72);
}

TEST(Candidate, QuarterSumAtListedPointsAndClamped) {
    const Candidate candidate(dovalin::candidate_colouring);
    // Arguments below 0, and from 2192 (four times cells) upward, give 0. Inside that range 0 to
    // 112 map to themselves, 113 drops back to 111, and 1096 gives −176.
    const std::pair<cert_int, cert_int> points[] = {
        {0, 0},     {1, 1},       {2, 2},        {3, 3},        {4, 4},     {111, 111},     {112, 112},
        {113, 111}, {1096, -176}, {1097, -175},  {2191, 1},     {2192, 0},  {-8, 0},        {4384, 0},
        {-2192, 0}, {2193, 0},
    };
    for (const auto& [y, expected] : points) EXPECT_EQ(candidate.quarter_sum(y), expected) << static_cast<long long>(y);
}

TEST(Candidate, AnySingleSignChangeIsUnbalanced) {
    // Cells 0 and 547 are the ends, and 27/28 and 273/274 straddle the boundaries at 28 and 274; a
    // flip at any of them breaks the balance.
    for (const count u : {count{0}, count{27}, count{28}, count{273}, count{274}, count{547}}) {
        dovalin::Colouring signs = dovalin::candidate_colouring;
        signs[u] = -signs[u];
        // The temporary is built only for its constructor, which is where the balance check
        // rejects.
        EXPECT_EQ(rejection_of([&] { Candidate{signs}; }), "candidate is not balanced") << u;
    }
    EXPECT_EQ(rejection_of([] { Candidate{dovalin::candidate_colouring}; }), "(accepted)");
}

}  // namespace
