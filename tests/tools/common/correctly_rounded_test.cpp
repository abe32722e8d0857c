// The provers' log, exp and pow return the double nearest to the true value.
#include "tools/common/correctly_rounded.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

using tools::cr_exp;
using tools::cr_log;
using tools::cr_pow;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double tiniest = std::numeric_limits<double>::denorm_min();

TEST(CorrectlyRounded, ExactAndSpecialValues) {
    struct Case {
        double got, expected;
    };
    const Case cases[] = {
        {cr_log(1.0), 0.0},          {cr_log(0.0), -inf},         {cr_log(inf), inf},
        {cr_exp(0.0), 1.0},          {cr_exp(-inf), 0.0},         {cr_exp(710.0), inf},
        {cr_exp(-1000.0), 0.0},      {cr_pow(2.0, 10.0), 1024.0}, {cr_pow(0.5, 1074.0), tiniest},
        {cr_pow(0.5, 1075.0), 0.0},  {cr_pow(1.0, 0.37), 1.0},    {cr_pow(3.0, 0.0), 1.0},
        {cr_pow(0.0, -1.0), inf},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_TRUE(std::isnan(cr_log(-1.0)));
    // Below the normal range the result is rounded as a double holds it: exp(-744.5) is about
    // 0.945 times the smallest subnormal, above the midpoint between it and 0.
    EXPECT_EQ(cr_exp(-744.5), tiniest);
}

// Distance from `value` to `got` in units of the last place of `got`'s binade.
long double ulps(double got, long double value) {
    const int exponent = std::ilogb(got);
    return std::fabs(static_cast<long double>(got) - value) /
           std::ldexp(1.0L, std::max(exponent, std::numeric_limits<double>::min_exponent - 1) - 52);
}

// The long double functions are accurate to a few units of their own last place, 2^-11 of a
// double's: a result within half a unit of the long double value plus that, over arguments
// spread across the range the provers use, is the nearest double.
TEST(CorrectlyRounded, WithinHalfAUnitOfTheLastPlace) {
    std::uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    };
    constexpr long double slack = 1.0L / 1024;
    for (int n = 0; n < 2000; ++n) {
        const double x = std::ldexp(1.0 + next(), static_cast<int>(next() * 120) - 60);
        EXPECT_LE(ulps(cr_log(x), std::log(static_cast<long double>(x))), 0.5L + slack) << x;
        const double e = (next() - 0.5) * 1400;
        EXPECT_LE(ulps(cr_exp(e), std::exp(static_cast<long double>(e))), 0.5L + slack) << e;
        const double b = 0.5 + next(), p = (next() - 0.5) * 40;
        EXPECT_LE(ulps(cr_pow(b, p), std::pow(static_cast<long double>(b), static_cast<long double>(p))), 0.5L + slack)
            << b << "^" << p;
    }
}

}  // namespace
