/*
 * Checks the two numeral parsers against their ranges: parse_count takes unsigned 64-bit numerals
 * with an optional plus, and parse_cert_int takes signed 128-bit numerals with either sign.
 * Leading zeros never count against the range, and any other character in the token rejects it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/display.hpp"
#include "core/numeral.hpp"

namespace {

// 2^127 is one past the largest signed 128-bit value, so only its negation parses.
const std::string two_127 = "170141183460469231731687303715884105728";
const std::string two_127_minus_1 = "170141183460469231731687303715884105727";
const std::string two_127_plus_1 = "170141183460469231731687303715884105729";

// An empty optional shows as "bad", so a rejection compares like any other result.
std::string count_of(const std::string& token) {
    const auto value = core::parse_count(token);
    return value ? core::decimal(*value) : "bad";
}

std::string cert_int_of(const std::string& token) {
    const auto value = core::parse_cert_int(token);
    return value ? core::decimal(*value) : "bad";
}

TEST(Numeral, CountsTakeAnOptionalPlusAndAnyLeadingZeros) {
    // "-0" is bad here because a count takes no minus sign, while parse_cert_int reads it as 0;
    // 2^64 and any 20-digit value above the largest count are also bad.
    const std::pair<std::string, std::string> cases[] = {
        {"0", "0"}, {"+7", "7"}, {"007", "7"},
        {"18446744073709551615", "18446744073709551615"},
        {std::string(30, '0') + "5", "5"},
        {"000000000000000000000018446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "bad"}, {"99999999999999999999", "bad"},
        {"-0", "bad"}, {"-7", "bad"}, {"+", "bad"}, {"-", "bad"}, {"", "bad"}, {"++7", "bad"},
        {"7a", "bad"}, {"1e3", "bad"}, {"0x10", "bad"}, {"1,000", "bad"}, {"1.0", "bad"},
        {"\xEF\xBC\x91", "bad"},  // fullwidth digit one
        {"\xD9\xA1", "bad"},      // Arabic-Indic digit one
    };
    for (const auto& [token, expected] : cases) EXPECT_EQ(count_of(token), expected) << token;
}

// The 40-digit 10^39 exceeds 2^127 ≈ 1.7·10^38 and is rejected, while 2^64, out of range for a
// count, parses here.
TEST(Numeral, CertificateIntegersCoverExactlyTheSigned128BitRange) {
    const std::pair<std::string, std::string> cases[] = {
        {"-" + two_127, "-" + two_127},
        {two_127_minus_1, two_127_minus_1},
        {"+" + two_127_minus_1, two_127_minus_1},
        {two_127, "bad"},
        {"-" + two_127_plus_1, "bad"},
        {"-" + std::string(40, '0') + two_127, "-" + two_127},
        {std::string(50, '0') + "1", "1"},
        {"-0", "0"}, {"+0", "0"}, {"1000000000000", "1000000000000"}, {"-1000000000001", "-1000000000001"},
        {"18446744073709551616", "18446744073709551616"},  // 2^64
        {"+-1", "bad"}, {"--1", "bad"}, {"-", "bad"}, {"+", "bad"}, {"1-", "bad"}, {" 1", "bad"},
        {"1000000000000000000000000000000000000000", "bad"},
    };
    for (const auto& [token, expected] : cases) EXPECT_EQ(cert_int_of(token), expected) << token;
}

}  // namespace
