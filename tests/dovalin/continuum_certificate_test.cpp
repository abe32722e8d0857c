/*
 * Tests the readers of lower-triangle matrix sections, which take a keyword followed by
 * triangle_size entries row by row. read_sym mirrors each entry into both triangles, while
 * read_factor leaves the upper triangle zero. section builds such text from a rule for each entry.
 * verdict runs one reader under rejection_of on a section that is zero except for one token, so
 * range limits, signed zeros, malformed tokens and exact keyword matching show in the rejection
 * message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dovalin/continuum_certificate.hpp"
#include "tests/support/value_ranges.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

const auto rejection_of = tools::trap(dovalin::texts);

using dovalin::count;
using dovalin::half;
using dovalin::triangle_size;

// A section: the keyword, then entry k of the lower triangle (by rows) as `entry(k)`.
std::string section(const std::string& keyword, const std::function<std::string(count)>& entry) {
    // Exactly triangle_size entries, so a reader that stops early or reads past the section shows
    // up in tokens.exhausted().
    std::string text = keyword;
    for (count k = 0; k < triangle_size; ++k) {
        text += ' ';
        text += entry(k);
    }
    return text + "\n";
}

TEST(MatrixSections, SymmetricSectionFillsBothTriangles) {
    // Entry k holds k+1, so (0,0)=1, (1,0)=2, (1,1)=3, (2,0)=4, (2,1)=5 and (2,2)=6, and the last
    // diagonal entry holds triangle_size.
    const std::string text = section("NA", [](count k) { return std::to_string(k + 1); });
    core::T tokens(text);
    const dovalin::TableMatrix na = dovalin::read_sym(tokens, "NA");
    // Confirms that read_sym consumed exactly the keyword and triangle_size tokens.
    EXPECT_TRUE(tokens.exhausted());
    // The fifth entry is (2, 1), the sixth the diagonal (2, 2).
    EXPECT_EQ(na[2 * half + 1], 5);
    EXPECT_EQ(na[1 * half + 2], 5);
    EXPECT_EQ(na[2 * half + 2], 6);
    EXPECT_EQ(na[half * half - 1], static_cast<dovalin::cert_int>(triangle_size));
    for (count i = 0; i < half; ++i) {
        for (count j = 0; j < half; ++j) ASSERT_EQ(na[i * half + j], na[j * half + i]);
    }
}

TEST(MatrixSections, FactorSectionKeepsTheUpperTriangleZero) {
    // Negative entries −(k+1) show that signs are kept: (2,1) reads −5, while its mirror (1,2)
    // stays 0.
    const std::string text = section("factor_sym", [](count k) { return std::to_string(-static_cast<long long>(k) - 1); });
    core::T tokens(text);
    const dovalin::FactorMatrix factor = dovalin::read_factor(tokens, "factor_sym");
    EXPECT_EQ(factor[2 * half + 1], -5);
    EXPECT_EQ(factor[1 * half + 2], 0);
    for (count i = 0; i < half; ++i) {
        for (count j = i + 1; j < half; ++j) ASSERT_EQ(factor[i * half + j], 0);
    }
}

// The verdict of a section whose entry `at` is `token` and whose other entries are 0.
std::string verdict(bool symmetric, count at, const std::string& token) {
    const std::string keyword = symmetric ? "NB" : "factor_anti";
    // Only index at carries token and every other entry is "0", so any rejection comes from that
    // token.
    const std::string text = section(keyword, [&](count k) { return k == at ? token : std::string("0"); });
    return rejection_of([&] {
        core::T tokens(text);
        if (symmetric) {
            dovalin::read_sym(tokens, keyword);
        } else {
            dovalin::read_factor(tokens, keyword);
        }
    });
}

TEST(MatrixSections, EntryRangesAtTheirLimits) {
    struct Case {
        bool symmetric;
        std::string token;
        std::string expected;
    };
    const auto& nb = testing_support::value_range("dovalin", "NB");
    const auto& factor = testing_support::value_range("dovalin", "factor_anti");
    const std::string accepted = tools::accepted;
    // −0 and +0 are accepted, and hex is malformed. −2^127 is rejected as "abs overflow", while
    // +2^127 fails to parse as "bad factor_anti". Leading zeros are accepted even in a
    // 42-character token.
    const Case cases[] = {
        {true, nb.high(), accepted},
        {true, nb.above(), std::string(nb.message)},
        {true, nb.low(), accepted},
        {true, nb.below(), std::string(nb.message)},
        {true, "-0", accepted},
        {true, "+0", accepted},
        {true, "0x1", "bad NB"},
        {false, factor.high(), accepted},
        {false, factor.low(), accepted},
        {false, factor.above(), std::string(factor.message)},
        {false, factor.below(), std::string(factor.message)},
        {false, "-170141183460469231731687303715884105728", "abs overflow"},
        {false, "170141183460469231731687303715884105728", "bad factor_anti"},
        {false, "000000000000000000000000000000000000000001", accepted},
    };
    for (const Case& c : cases) {
        // The first, middle and last entries, so each limit holds at every position the reader
        // passes.
        for (const count at : {count{0}, triangle_size / 2, triangle_size - 1}) {
            EXPECT_EQ(verdict(c.symmetric, at, c.token), c.expected) << c.token << " at " << at;
        }
    }
}

TEST(MatrixSections, KeywordIsMatchedExactly) {
    // Lower-case "na" against the expected "NA" shows that keyword matching is case-sensitive.
    const std::string text = section("na", [](count) { return std::string("0"); });
    EXPECT_EQ(rejection_of([&] {
                  core::T tokens(text);
                  dovalin::read_sym(tokens, "NA");
              }),
              "expected NA, got na");
}

}  // namespace
