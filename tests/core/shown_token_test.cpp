#include "core/shown_token.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Each escaped range at both of its edges, and the first character outside it on each side.
// Tokens never hold invalid UTF-8 (the loader rejects such a text whole), so there is no case
// of it here.
TEST(ShownToken, EscapesExactlyTheControlAndFormatCharacters) {
    struct Case {
        std::string token;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"AP_KETRANE_V1", "AP_KETRANE_V1"},
        {"\0"s, "\\u{0}"},
        {"\x1B[2K", "\\u{1b}[2K"},
        {"\x1F", "\\u{1f}"},
        {"\x20", "\x20"},  // never inside a token, but not escaped either
        {"!~", "!~"},
        {"\x7E\x7F", "~\\u{7f}"},
        {"\xC2\x80", "\\u{80}"},
        {"\xC2\x85", "\\u{85}"},
        {"\xC2\x9B" "2J", "\\u{9b}2J"},
        {"\xC2\x9F", "\\u{9f}"},
        {"\xC2\xA0\xC2\xA1", "\xC2\xA0\xC2\xA1"},
        {"\xC2\xAC\xC2\xAD\xC2\xAE", "\xC2\xAC\\u{ad}\xC2\xAE"},
        {"\xD7\xBF\xD8\x80\xD8\x85\xD8\x86", "\xD7\xBF\\u{600}\\u{605}\xD8\x86"},
        {"\xD8\x9C\xDB\x9D\xDC\x8F", "\\u{61c}\\u{6dd}\\u{70f}"},
        {"\xE0\xA2\x8F\xE0\xA2\x90\xE0\xA2\x91\xE0\xA2\x92", "\xE0\xA2\x8F\\u{890}\\u{891}\xE0\xA2\x92"},
        {"\xE0\xA3\xA2\xE1\xA0\x8E", "\\u{8e2}\\u{180e}"},
        {"\xE2\x80\x8A\xE2\x80\x8B\xE2\x80\x8F\xE2\x80\x90", "\xE2\x80\x8A\\u{200b}\\u{200f}\xE2\x80\x90"},
        {"\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\xAF", "\xE2\x80\xA9\\u{202a}\\u{202e}\xE2\x80\xAF"},
        {"\xE2\x81\x9F\xE2\x81\xA0\xE2\x81\xA4\xE2\x81\xA5", "\xE2\x81\x9F\\u{2060}\\u{2064}\xE2\x81\xA5"},
        {"\xE2\x81\xA6\xE2\x81\xAF\xE2\x81\xB0", "\\u{2066}\\u{206f}\xE2\x81\xB0"},
        {"\xEF\xBB\xBE\xEF\xBB\xBF\xEF\xBC\x80", "\xEF\xBB\xBE\\u{feff}\xEF\xBC\x80"},
        {"\xEF\xBF\xB8\xEF\xBF\xB9\xEF\xBF\xBB\xEF\xBF\xBC", "\xEF\xBF\xB8\\u{fff9}\\u{fffb}\xEF\xBF\xBC"},
        {"\xF0\x91\x82\xBC\xF0\x91\x82\xBD\xF0\x91\x82\xBE", "\xF0\x91\x82\xBC\\u{110bd}\xF0\x91\x82\xBE"},
        {"\xF0\x91\x83\x8D", "\\u{110cd}"},
        {"\xF0\x93\x90\xAF\xF0\x93\x90\xB0\xF0\x93\x90\xB8\xF0\x93\x90\xB9",
         "\xF0\x93\x90\xAF\\u{13430}\\u{13438}\xF0\x93\x90\xB9"},
        {"\xF0\x9B\xB2\x9F\xF0\x9B\xB2\xA0\xF0\x9B\xB2\xA3\xF0\x9B\xB2\xA4",
         "\xF0\x9B\xB2\x9F\\u{1bca0}\\u{1bca3}\xF0\x9B\xB2\xA4"},
        {"\xF0\x9D\x85\xB2\xF0\x9D\x85\xB3\xF0\x9D\x85\xBA\xF0\x9D\x85\xBB",
         "\xF0\x9D\x85\xB2\\u{1d173}\\u{1d17a}\xF0\x9D\x85\xBB"},
        {"\xF3\xA0\x80\x80\xF3\xA0\x80\x81\xF3\xA0\x80\x82", "\xF3\xA0\x80\x80\\u{e0001}\xF3\xA0\x80\x82"},
        {"\xF3\xA0\x80\x9F\xF3\xA0\x80\xA0\xF3\xA0\x81\xBF\xF3\xA0\x82\x80",
         "\xF3\xA0\x80\x9F\\u{e0020}\\u{e007f}\xF3\xA0\x82\x80"},
        {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},  // U+1F600, U+10FFFF
        // A backslash is shown as it is, so the text of an escape reads like the escape.
        {"\\u{1b}\\", "\\u{1b}\\"},
        {"C:\\cert\x1B", "C:\\cert\\u{1b}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::shown_token(c.token), c.shown) << "token of " << c.token.size() << " bytes";
    }
}

TEST(ShownToken, EveryEscapeOfALongTokenIsKept) {
    std::string token, shown;
    for (int k = 0; k < 100000; ++k) {
        token += "a\x1B\xE2\x80\xAE";
        shown += "a\\u{1b}\\u{202e}";
    }
    EXPECT_EQ(core::shown_token(token), shown);
}

}  // namespace
