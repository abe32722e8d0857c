#include "core/shown_token.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct Case {
    std::string token;
    std::string shown;
};

// The edges of the printable range, the backslash, and characters of every UTF-8 length,
// invisible ones among them.
TEST(ShownToken, PrintableAsciiAsItIsEverythingElseEscaped) {
    const Case cases[] = {
        {"", ""},
        {"AP_KETRANE_V1", "AP_KETRANE_V1"},
        {"\0"s, "\\u{0}"},
        {"\x1B[2K", "\\u{1b}[2K"},
        {"\x1F\x20\x21", "\\u{1f}\\u{20}!"},  // a space is never inside a token, but escaped all the same
        {"}~\x7F", "}~\\u{7f}"},
        {"a\\b", "a\\u{5c}b"},
        {"\\u{1b}", "\\u{5c}u{1b}"},  // the text of an escape no longer reads like one
        {"\xC2\x80\xC2\x9B" "2J\xC2\xA0\xC3\xA9", "\\u{80}\\u{9b}2J\\u{a0}\\u{e9}"},
        {"\xEF\xBB\xBF" "AP_KETRANE_V1", "\\u{feff}AP_KETRANE_V1"},
        {"\xE2\xA0\x80\xE3\x85\xA4\xEF\xB8\x8F\xCD\x8F", "\\u{2800}\\u{3164}\\u{fe0f}\\u{34f}"},
        {"\xF3\xA0\x84\x80\xF3\xA0\x80\x82\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", "\\u{e0100}\\u{e0002}\\u{1f600}\\u{10ffff}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::shown_token(c.token), c.shown) << "token of " << c.token.size() << " bytes";
    }
}

// Forty code points are shown; a longer token is cut after them and gives its length in bytes.
TEST(ShownToken, AtMostFortyCodePointsAndTheLengthOfALongerToken) {
    const std::string braille_blank = "\xE2\xA0\x80";
    std::string fifty_blanks, forty_shown;
    for (int k = 0; k < 50; ++k) fifty_blanks += braille_blank;
    for (int k = 0; k < 40; ++k) forty_shown += "\\u{2800}";
    const Case cases[] = {
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(41, 'x'), std::string(40, 'x') + "... (41 bytes)"},
        {fifty_blanks, forty_shown + "... (150 bytes)"},
        {fifty_blanks.substr(0, 120), forty_shown},
        {std::string(39, 'x') + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", std::string(39, 'x') + "\\u{1f600}... (47 bytes)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::shown_token(c.token), c.shown) << "token of " << c.token.size() << " bytes";
    }
    std::string huge(100000000, '\x1F');
    std::string shown;
    for (int k = 0; k < 40; ++k) shown += "\\u{1f}";
    EXPECT_EQ(core::shown_token(huge), shown + "... (100000000 bytes)");
}

// No certificate token holds bytes that are not UTF-8 (the loader rejects such a text), but
// the result is printable ASCII for any bytes: each byte that starts no well-formed character
// is one code point, shown as \u{hex} of the byte.
TEST(ShownToken, BytesThatAreNoUtf8AreShownOneByOne) {
    const Case cases[] = {
        {"\xFF" "A", "\\u{ff}A"},
        {"\x80\xBF", "\\u{80}\\u{bf}"},
        {"\xC0\xAF", "\\u{c0}\\u{af}"},                         // overlong
        {"\xED\xA0\x80", "\\u{ed}\\u{a0}\\u{80}"},              // a surrogate
        {"\xF4\x90\x80\x80", "\\u{f4}\\u{90}\\u{80}\\u{80}"},   // above U+10FFFF
        {"\xE2\x82" "A", "\\u{e2}\\u{82}A"},                    // cut short by an ASCII byte
        {"A\xF0\x9F\x98", "A\\u{f0}\\u{9f}\\u{98}"},            // cut short by the end
        {std::string(41, '\xFF'), [] {
             std::string s;
             for (int k = 0; k < 40; ++k) s += "\\u{ff}";
             return s + "... (41 bytes)";
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::shown_token(c.token), c.shown) << "token of " << c.token.size() << " bytes";
    }
}

}  // namespace
