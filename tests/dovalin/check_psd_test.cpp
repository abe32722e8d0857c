#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "dovalin/check_psd.hpp"
#include "dovalin/checker.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"
#include "tests/support/run_program.hpp"

namespace {

const auto rejection_of = tools::trap(dovalin::texts);

using dovalin::cert_int;
using dovalin::count;
using dovalin::half;

// dovalin's wording of the shared sum-of-squares test, whose agreement with the plain
// definition is tested once, in tests/core/sum_of_squares_test.cpp.
TEST(CheckPsd, ZeroFactorLeavesTheSectorItself) {
    // R²·P with P = diag(2) plus −1 at (3, 4) and (4, 3): every row dominant, rows 3 and 4 by 1·R².
    std::vector<std::int64_t> p(half * half, 0);
    for (count i = 0; i < half; ++i) p[i * half + i] = 2;
    p[3 * half + 4] = p[4 * half + 3] = -1;
    const dovalin::FactorMatrix zero(half * half, 0);
    std::string margin;
    EXPECT_EQ(rejection_of([&] { margin = core::decimal(dovalin::check_psd(p, zero, 7, 3)); }), tools::accepted);
    EXPECT_EQ(margin, "9");
    p[4 * half + 5] = p[5 * half + 4] = -2;
    EXPECT_EQ(rejection_of([&] { dovalin::check_psd(p, zero, 7, 3); }), "PSD residual row 4");
}

TEST(CheckPsd, ShippedCertificateSpoiledThroughTheProgramsEntry) {
    // The whole check, in the program's order, on the shipped certificate changed in one
    // factor entry (its own margins are recomputed by the mutation sweep).
    std::ifstream in(SHIPPED_CANDIDATE, std::ios::binary);
    std::istringstream text{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    std::vector<std::string> tokens{std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};

    // The entry moved by 10^9 in the middle of the triangle: row 75 of the
    // antisymmetric sector is the first whose residual it spoils beyond its margin.
    const std::size_t entry = static_cast<std::size_t>(
        std::find(tokens.begin(), tokens.end(), "factor_anti") - tokens.begin() + 1 + 150 * 151 / 2 + 75);
    tokens.at(entry) = std::to_string(std::stoll(tokens[entry]) + 1000000000);
    std::string changed;
    for (const std::string& token : tokens) changed += token + "\n";
    const std::string path = testing_support::write_temporary_file("row75.txt", changed);
    const core::Verdict spoiled = dovalin::verify(path.c_str());
    std::remove(path.c_str());
    EXPECT_FALSE(spoiled.passed);
    EXPECT_EQ(spoiled.text, "PSD residual row 75");
}

}  // namespace
