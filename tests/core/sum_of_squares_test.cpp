// The shared sum-of-squares test (core/sum_of_squares.hpp) against its plain definition: every
// operation checked and every dot product computed in full for each (a, b), row by row.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"
#include "core/sum_of_squares.hpp"
#include "ketrane/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

const auto rejection_of = tools::trap(ketrane::texts);

using core::cert_int;
using core::count;
using Factor = std::vector<std::int64_t>;
// Targets of any certificate integers, so that every overflow of the test can be reached.
using Target = std::vector<cert_int>;

constexpr cert_int two_to(int power) { return static_cast<cert_int>(1) << power; }

struct Input {
    count n;
    Target t;
    Factor factor;
    cert_int d, r;
};

// The fast test as a program uses it, with a label of its own for R²·T and a row message.
cert_int fast(const Input& in) {
    core::Gram gram(in.n, in.factor);
    const auto scaled_target = [&](count a, count b) { return core::mul(in.r * in.r, in.t[a * in.n + b], "R2T"); };
    const core::Dominance dominance = core::residual_dominance(in.n, scaled_target, gram, in.d);
    if (!dominance.holds) core::fail(core::message("row {}", {core::decimal(dominance.failing_row)}));
    return dominance.least_margin;
}

// The definition written out literally.
cert_int plain(const Input& in) {
    const auto f = [&](count a, count m) { return static_cast<cert_int>(in.factor[a * in.n + m]); };
    const cert_int r2 = in.r * in.r;
    cert_int least_margin = core::cert_int_max;
    for (count a = 0; a < in.n; ++a) {
        cert_int diagonal = 0, radius = 0;
        for (count b = 0; b < in.n; ++b) {
            cert_int dot = 0;
            for (count m = 0; m <= std::min(a, b); ++m) dot = core::add(dot, core::mul(f(a, m), f(b, m), "dot"), "dot");
            const cert_int x = core::mul(r2, in.t[a * in.n + b], "R2T");
            const cert_int residual = core::sub(x, core::mul(2 * in.d, dot, "2DFF"), "residual");
            if (b == a) {
                diagonal = residual;
            } else {
                radius = core::add(radius, core::abs(residual), "radius");
            }
        }
        if (diagonal < radius) core::fail(core::message("row {}", {core::decimal(a)}));
        least_margin = std::min(least_margin, diagonal - radius);
    }
    return least_margin;
}

// "margin N" when the test passes, else the rejection message.
std::string verdict(const Input& in, cert_int (*check)(const Input&)) {
    cert_int margin = 0;
    const std::string rejection = rejection_of([&] { margin = check(in); });
    return rejection == tools::accepted ? "margin " + core::decimal(margin) : rejection;
}

TEST(SumOfSquares, SmallMatricesAndTheOverflowsInTheirOrder) {
    const cert_int max = core::cert_int_max, min = core::cert_int_min;
    struct Case {
        const char* name;
        Input in;
        const char* expected;
    };
    const Case cases[] = {
        // Zero factor: the residual is R²·T itself.
        {"dominant rows", {2, {3, -1, -1, 2}, {0, 0, 0, 0}, 1, 2}, "margin 4"},
        {"equality passes with margin 0", {2, {1, -1, -1, 1}, {0, 0, 0, 0}, 5, 1}, "margin 0"},
        {"first row fails, reported 0-based", {2, {1, 2, 2, 5}, {0, 0, 0, 0}, 1, 1}, "row 0"},
        {"second row fails", {2, {5, 2, 2, 1}, {0, 0, 0, 0}, 1, 1}, "row 1"},
        {"negative diagonal fails", {1, {-1}, {0}, 1, 1}, "row 0"},
        // T = 2D·F·Fᵀ exactly (D = 1, R = 1): the residual is zero.
        {"exact factor", {2, {2, 4, 4, 10}, {1, 0, 2, 1}, 1, 1}, "margin 0"},
        // res = R²T − 2D·FFᵀ: [[4·3 − 2·1, 4·1 − 2·2], [4·1 − 2·2, 4·9 − 2·5]] = [[10, 0], [0, 26]].
        {"scaled residual", {2, {3, 1, 1, 9}, {1, 0, 2, 1}, 1, 2}, "margin 10"},
        // The entry above the diagonal of F is never read.
        {"upper triangle ignored", {2, {3, 1, 1, 9}, {1, 99, 2, 1}, 1, 2}, "margin 10"},
        {"R2T", {2, {two_to(126), 0, 0, 1}, {0, 0, 0, 0}, 1, 2}, "overflow in R2T"},
        // 2D·(F[0][0]·F[1][0]) = −2 off the diagonal: max − (−2) does not fit.
        {"residual", {2, {4, max, max, 4}, {1, 0, -1, 0}, 1, 1}, "overflow in residual"},
        {"abs", {2, {4, min, min, 4}, {0, 0, 0, 0}, 1, 1}, "overflow in abs"},
        {"radius", {3, {4, two_to(126), two_to(126), two_to(126), 4, 0, two_to(126), 0, 4}, Factor(9, 0), 1, 1},
         "overflow in radius"},
        {"an earlier row's verdict first",
         {3, {1, two_to(126), 0, two_to(126), 1, two_to(126), 0, two_to(126), 1}, Factor(9, 0), 1, 1}, "row 0"},
        {"a row's overflow before its verdict", {2, {0, two_to(126), two_to(126), 0}, {0, 0, 0, 0}, 1, 2},
         "overflow in R2T"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verdict(c.in, fast), c.expected) << c.name;
        EXPECT_EQ(verdict(c.in, plain), c.expected) << c.name;
    }
}

// A symmetric T = 2D·F·Fᵀ/R² + E with a random symmetric E around dominance, so rows pass or
// fail at random places; F, D and R span their whole ranges.
Input random_input(std::mt19937_64& random, count n, long long factor_bound) {
    std::uniform_int_distribution<long long> entry(-factor_bound, factor_bound);
    std::uniform_int_distribution<long long> parameter(1, core::sos_limits::largest_parameter);
    std::uniform_int_distribution<long long> noise(-1000, 1000);
    Input in{n, Target(n * n, 0), Factor(n * n, 0), parameter(random), random() % 3 == 0 ? 1 : parameter(random)};
    for (count a = 0; a < n; ++a) {
        for (count m = 0; m <= a; ++m) in.factor[a * n + m] = entry(random);
    }
    for (count a = 0; a < n; ++a) {
        for (count b = 0; b <= a; ++b) {
            cert_int dot = 0;
            for (count m = 0; m <= b; ++m) dot += static_cast<cert_int>(in.factor[a * n + m]) * in.factor[b * n + m];
            const cert_int value = 2 * in.d * dot / (in.r * in.r) + noise(random) + (a == b ? 500 * static_cast<cert_int>(n) : 0);
            in.t[a * n + b] = in.t[b * n + a] = value;
        }
    }
    return in;
}

TEST(SumOfSquares, AgreesWithThePlainDefinitionOnRandomInputs) {
    std::mt19937_64 random(2192);
    int passed = 0, failed = 0;
    for (int round = 0; round < 400; ++round) {
        const count n = 1 + random() % 12;
        const long long bound = round % 2 == 0 ? 1000 : core::sos_limits::largest_factor_entry;
        const Input in = random_input(random, n, bound);
        const std::string expected = verdict(in, plain);
        ASSERT_EQ(verdict(in, fast), expected) << "round " << round;
        (expected.rfind("margin", 0) == 0 ? passed : failed) += 1;
    }
    // Both verdicts occur, so the comparison covers margins and failing rows alike.
    EXPECT_GT(passed, 20);
    EXPECT_GT(failed, 20);
}

}  // namespace
