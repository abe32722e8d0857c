/*
 * Checks how numbers and messages become text: integers in plain decimal, ratios rounded to a
 * fixed number of digits, and placeholders filled in order.
 */
#include <gtest/gtest.h>

#include "core/display.hpp"
#include "core/message.hpp"

namespace {

TEST(Display, IntegersArePlainDecimal) {
    EXPECT_EQ(core::decimal(core::cert_int{-5}), "-5");
    EXPECT_EQ(core::decimal(core::cert_int{0}), "0");
    EXPECT_EQ(core::decimal(core::cert_int_min), "-170141183460469231731687303715884105728");
    EXPECT_EQ(core::decimal(core::count{18446744073709551615ULL}), "18446744073709551615");
}

// 1/1024 = 0.0009765625 is a tie at 9 digits and keeps the even digit 2, while 3/1024 =
// 0.0029296875 ties on an odd 7 and rounds up to 8.
TEST(Display, RatiosAreCorrectlyRoundedWithTiesToEven) {
    struct Case {
        core::cert_int n, d;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {117, 2192, 12, "0.053375912409"}, {1, 3, 9, "0.333333333"},
        {1675, 32768, 12, "0.051116943359"}, {1, 1024, 9, "0.000976562"},
        {3, 1024, 9, "0.002929688"}, {0, 1, 9, "0.000000000"}, {-3, 2, 9, "-1.500000000"},
        {255, 4096, 12, "0.062255859375"},
    };
    for (const Case& c : cases) EXPECT_EQ(core::ratio_decimal(c.n, c.d, c.digits), c.expected);
}

TEST(Display, MessagesFillPlaceholdersLeftToRight) {
    EXPECT_EQ(core::message("sum {} != claim {}", {"3", "-4"}), "sum 3 != claim -4");
    EXPECT_EQ(core::message("overflow in {}", {"lambda sum"}), "overflow in lambda sum");
    EXPECT_EQ(core::message("trailing tokens", {}), "trailing tokens");
}

}  // namespace
