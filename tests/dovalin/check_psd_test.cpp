#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "core/message.hpp"
#include "core/sum_of_squares.hpp"
#include "dovalin/checker.hpp"
#include "tests/dovalin/reference_psd.hpp"
#include "tools/common/rejection_trap.hpp"
#include "tests/support/run_program.hpp"

namespace {

using dovalin::cert_int;
using dovalin::count;
using dovalin::FactorMatrix;
// Targets of any certificate integers, so that every overflow of the shared test can be reached.
using SectorMatrix = std::vector<cert_int>;
using testing_support::reference_check_psd;
using tools::rejection_of;

constexpr cert_int two_to(int power) { return static_cast<cert_int>(1) << power; }

struct Input {
    count n;
    SectorMatrix p;
    FactorMatrix factor;
    cert_int d, r;
};

// "margin N" when the check passes, else the rejection message.
template <class Check>
std::string verdict(const Input& in, Check check) {
    cert_int margin = 0;
    const std::string rejection = rejection_of([&] { margin = check(in.n, in.p, in.factor, in.d, in.r); });
    return rejection == "(accepted)" ? "margin " + core::decimal(margin) : rejection;
}

// dovalin's PSD check (check_psd.cpp) for any dimension n and any target: the shared
// sum-of-squares test with dovalin's label and row message.
cert_int check_psd(count n, const SectorMatrix& p, const FactorMatrix& factor, cert_int d, cert_int r) {
    const core::Gram gram(n, factor);
    const auto scaled_target = [&](count i, count j) { return core::mul(r * r, p[i * n + j], "R2P"); };
    const core::Dominance dominance = core::residual_dominance(n, scaled_target, gram, d);
    if (!dominance.holds) core::fail(core::message("PSD residual row {}", {core::decimal(dominance.failing_row)}));
    return dominance.least_margin;
}

std::string fast(const Input& in) { return verdict(in, check_psd); }
std::string reference(const Input& in) { return verdict(in, reference_check_psd); }

TEST(CheckPsd, SmallMatrices) {
    struct Case {
        const char* name;
        Input in;
        const char* expected;
    };
    const Case cases[] = {
        // Zero factor: the residual is R²·P itself.
        {"dominant rows", {2, {3, -1, -1, 2}, {0, 0, 0, 0}, 1, 2}, "margin 4"},
        {"equality passes with margin 0", {2, {1, -1, -1, 1}, {0, 0, 0, 0}, 5, 1}, "margin 0"},
        {"first row fails, reported 0-based", {2, {1, 2, 2, 5}, {0, 0, 0, 0}, 1, 1}, "PSD residual row 0"},
        {"second row fails", {2, {5, 2, 2, 1}, {0, 0, 0, 0}, 1, 1}, "PSD residual row 1"},
        {"negative diagonal fails", {1, {-1}, {0}, 1, 1}, "PSD residual row 0"},
        // P = 2D·F·Fᵀ exactly (D = 1, R = 1): the residual is zero.
        {"exact factor", {2, {2, 4, 4, 10}, {1, 0, 2, 1}, 1, 1}, "margin 0"},
        // res = R²P − 2D·FFᵀ: [[4·3 − 2·1, 4·1 − 2·2], [4·1 − 2·2, 4·9 − 2·5]] = [[10, 0], [0, 26]].
        {"scaled residual", {2, {3, 1, 1, 9}, {1, 0, 2, 1}, 1, 2}, "margin 10"},
        // The entry above the diagonal of F is never read.
        {"upper triangle ignored", {2, {3, 1, 1, 9}, {1, 99, 2, 1}, 1, 2}, "margin 10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fast(c.in), c.expected) << c.name;
        EXPECT_EQ(reference(c.in), c.expected) << c.name;
    }
}

TEST(CheckPsd, OverflowsKeptInTheFastPathFireInOrder) {
    const cert_int max = core::cert_int_max;
    const cert_int min = core::cert_int_min;
    struct Case {
        const char* name;
        Input in;
        const char* expected;
    };
    const Case cases[] = {
        {"R2P", {2, {two_to(126), 0, 0, 1}, {0, 0, 0, 0}, 1, 2}, "overflow R2P"},
        // y = 2·(F[0][0]·F[1][0]) = −2 off the diagonal: max − (−2) does not fit.
        {"residual", {2, {4, max, max, 4}, {1, 0, -1, 0}, 1, 1}, "overflow residual"},
        {"abs", {2, {4, min, min, 4}, {0, 0, 0, 0}, 1, 1}, "abs overflow"},
        {"radius", {3, {4, two_to(126), two_to(126), two_to(126), 4, 0, two_to(126), 0, 4}, FactorMatrix(9, 0), 1, 1},
         "overflow radius"},
        {"an earlier row's verdict first",
         {3, {1, two_to(126), 0, two_to(126), 1, two_to(126), 0, two_to(126), 1}, FactorMatrix(9, 0), 1, 1},
         "PSD residual row 0"},
        {"row's overflow before its verdict", {2, {0, two_to(126), two_to(126), 0}, {0, 0, 0, 0}, 1, 2},
         "overflow R2P"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fast(c.in), c.expected) << c.name;
        EXPECT_EQ(reference(c.in), c.expected) << c.name;
    }
}

// A symmetric P = 2D·F·Fᵀ + E with a random symmetric E around R²-scaled dominance, so rows
// pass or fail at random places; F and D, R span their whole ranges.
Input random_input(std::mt19937_64& random, count n, long long factor_bound) {
    std::uniform_int_distribution<long long> entry(-factor_bound, factor_bound);
    std::uniform_int_distribution<long long> parameter(1, 1000000000);
    std::uniform_int_distribution<long long> noise(-1000, 1000);
    Input in{n, SectorMatrix(n * n, 0), FactorMatrix(n * n, 0), parameter(random), random() % 3 == 0 ? 1 : parameter(random)};
    for (count i = 0; i < n; ++i) {
        for (count k = 0; k <= i; ++k) in.factor[i * n + k] = entry(random);
    }
    for (count i = 0; i < n; ++i) {
        for (count j = 0; j <= i; ++j) {
            cert_int dot = 0;
            for (count k = 0; k <= j; ++k) dot += static_cast<cert_int>(in.factor[i * n + k]) * in.factor[j * n + k];
            // P/R² ≈ 2D·FFᵀ/R²: keep the residual small next to R²·P by rounding.
            const cert_int value = 2 * in.d * dot / (in.r * in.r) + noise(random) + (i == j ? 1000 * static_cast<cert_int>(n) / 2 : 0);
            in.p[i * n + j] = in.p[j * n + i] = value;
        }
    }
    return in;
}

TEST(CheckPsd, FastPathAgreesWithReferenceOnRandomInputs) {
    std::mt19937_64 random(2192);
    int passed = 0, failed = 0;
    for (int round = 0; round < 400; ++round) {
        const count n = 1 + random() % 12;
        const long long bound = round % 2 == 0 ? 1000 : 1000000000000;
        const Input in = random_input(random, n, bound);
        const std::string expected = reference(in);
        ASSERT_EQ(fast(in), expected) << "round " << round;
        (expected.rfind("margin", 0) == 0 ? passed : failed) += 1;
    }
    // Both verdicts occur, so the comparison covers margins and failing rows alike.
    EXPECT_GT(passed, 20);
    EXPECT_GT(failed, 20);
}

TEST(CheckPsd, UncheckedProductsStayInRangeAtTheExtremes) {
    // The figures the fast path relies on, recomputed with checked operations: every factor
    // entry 10^12 gives the largest dot products, D = R = 10^9 and |P| = 10^17 the largest
    // scalings, and rows 272 and 273 the largest sums of off-diagonal dot products.
    const count n = dovalin::half;
    const cert_int f = 1000000000000, d = 1000000000, r = 1000000000, p = 100000000000000000;
    EXPECT_EQ(rejection_of([&] {
                  const cert_int r2 = core::mul(r, r, "R2");
                  for (const count i : {n - 2, n - 1}) {
                      cert_int radius = 0;
                      for (count j = 0; j < n; ++j) {
                          cert_int dot = 0;
                          for (count k = 0; k <= std::min(i, j); ++k) dot = core::add(dot, core::mul(f, f, "dot"), "dot");
                          const cert_int y = core::mul(2 * d, dot, "2DFF");
                          const cert_int x = core::mul(r2, p, "R2P");
                          const cert_int worst = core::add(x, y, "residual");
                          if (j != i) radius = core::add(radius, worst, "radius");
                      }
                  }
              }),
              "(accepted)");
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
