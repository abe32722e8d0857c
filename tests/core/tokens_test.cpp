#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tokens.hpp"
#include "tests/support/fail_trap.hpp"

namespace {

using testing_support::rejection_of;

// All tokens of `text`, read as keywords by peeking with e() against themselves is not
// possible, so read them through z() on numerals: "1 2 3" style inputs.
std::vector<std::string> tokens_of(const std::string& text) {
    std::vector<std::string> out;
    core::T tokens(text);
    while (!tokens.exhausted()) {
        // A keyword that never matches reports the token it met.
        const std::string message = rejection_of([&] { tokens.e("\x01"); });
        out.push_back(message.substr(std::string("expected \x01, got ").size()));
    }
    return out;
}

TEST(Tokens, SplitAtExactlyTheUnicodeWhiteSpaceSet) {
    const char* separators[] = {
        "\t", "\n", "\v", "\f", "\r", " ", "\r\n", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
        "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x85", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
        "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", " \t\xE3\x80\x80\n",
    };
    for (const char* separator : separators) {
        const std::vector<std::string> expected{"a", "b"};
        EXPECT_EQ(tokens_of(std::string(separator) + "a" + separator + "b" + separator), expected)
            << "separator of " << std::string(separator).size() << " bytes";
    }
}

TEST(Tokens, EveryOtherCharacterBelongsToAToken) {
    const std::string joiners[] = {
        "\xE2\x80\x8B",                           // U+200B zero-width space
        "\xEF\xBB\xBF",                           // U+FEFF byte-order mark
        std::string(1, '\0'), "\x1C", "\x1D", "\x1E", "\x1F", "\x7F", "\x08",
        "\xE1\xA0\x8E",                           // U+180E, no longer White_Space
        "\xE2\x81\xA0",                           // U+2060 word joiner
        "\xE2\x80\x8C", "\xE2\x80\xB0", "\xE2\x81\x9E", "\xE3\x80\x81", "\xC2\x84", "\xC2\xA1",
    };
    for (const std::string& joiner : joiners) {
        const std::vector<std::string> expected{"a" + joiner + "b"};
        EXPECT_EQ(tokens_of(" a" + joiner + "b\n"), expected) << "joiner of " << joiner.size() << " bytes";
    }
}

TEST(Tokens, ReadsDeliverOrRejectWithTheirMessages) {
    core::T tokens("AP_KETRANE_V1 L 4 denom -3 l L: 12x 18446744073709551616 -0 x");
    EXPECT_EQ(rejection_of([&] { tokens.e("AP_KETRANE_V1"); }), "(accepted)");
    EXPECT_EQ(rejection_of([&] { tokens.e("L"); }), "(accepted)");
    EXPECT_EQ(tokens.u("L"), 4u);
    tokens.e("denom");
    EXPECT_EQ(tokens.z("D"), -3);
    EXPECT_EQ(rejection_of([&] { tokens.e("L"); }), "expected L, got l");
    EXPECT_EQ(rejection_of([&] { tokens.e("L"); }), "expected L, got L:");
    EXPECT_EQ(rejection_of([&] { tokens.z("D"); }), "bad D");
    EXPECT_EQ(rejection_of([&] { tokens.u("triangle count"); }), "bad triangle count");
    EXPECT_EQ(rejection_of([&] { tokens.u("type"); }), "bad type");
    EXPECT_EQ(tokens.pos(), 10u);
    EXPECT_FALSE(tokens.exhausted());
    EXPECT_EQ(rejection_of([&] { tokens.e("x"); }), "(accepted)");
    EXPECT_TRUE(tokens.exhausted());
    // No token left: every read reports the end first, whatever it would have tested.
    EXPECT_EQ(rejection_of([&] { tokens.e("L"); }), "unexpected EOF");
    EXPECT_EQ(rejection_of([&] { tokens.u("L"); }), "unexpected EOF");
    EXPECT_EQ(rejection_of([&] { tokens.z("D"); }), "unexpected EOF");
    EXPECT_EQ(tokens.pos(), 11u);
}

TEST(Tokens, EmptyAndWhitespaceOnlyTextsHaveNoTokens) {
    for (const std::string text : {"", " \n\t", "\xE3\x80\x80\xC2\xA0"}) {
        core::T tokens(text);
        EXPECT_TRUE(tokens.exhausted());
        EXPECT_EQ(rejection_of([&] { tokens.e("AP_KETRANE_V1"); }), "unexpected EOF");
    }
}

}  // namespace
