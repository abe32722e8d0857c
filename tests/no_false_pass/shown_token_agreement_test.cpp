// The shown token of the programs against the one derived again from the rule: random tokens
// built from pieces that sit on every edge of it (printable ASCII and its neighbours, the
// backslash, characters of every UTF-8 length, bytes that start no well-formed character,
// characters cut short), of lengths around the 40 code points that are shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/shown_token.hpp"
#include "tests/no_false_pass/reference.hpp"

namespace {

TEST(NoFalsePass, ShownTokenAgreesWithTheRule) {
    const std::string pieces[] = {
        "!", "~", "A", "0", "\\", "{", "}", " ", std::string(1, '\0'), "\x1B", "\x1F", "\x7F",
        "\xC2\x80", "\xC2\x9B", "\xC2\xA0", "\xDF\xBF", "\xE0\xA0\x80", "\xE2\xA0\x80", "\xEF\xBB\xBF",
        "\xED\x9F\xBF", "\xF0\x90\x80\x80", "\xF3\xA0\x84\x80", "\xF4\x8F\xBF\xBF",
        "\x80", "\xBF", "\xC0\xAF", "\xC1", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5", "\xFF",
        "\xE2\x82", "\xF0\x9F\x98",
    };
    constexpr std::size_t piece_count = sizeof pieces / sizeof pieces[0];
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&](std::uint64_t below) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state % below;
    };
    for (int round = 0; round < 200000; ++round) {
        std::string token;
        const std::uint64_t length = next(2) == 0 ? next(8) : 34 + next(14);
        for (std::uint64_t k = 0; k < length; ++k) token += pieces[next(piece_count)];
        const std::string expected = reference::shown_token(token);
        ASSERT_EQ(core::shown_token(token), expected) << "round " << round;
        for (const char c : expected) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "round " << round;
    }
}

}  // namespace
