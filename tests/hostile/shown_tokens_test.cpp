// Tokens made to deceive the person who reads the verdict: terminal control sequences,
// characters that reorder text or draw as nothing, and tokens long enough to push the FAIL
// line off the screen. The keyword message shows the first 40 code points of a token in
// printable ASCII, every other character and the backslash as \u{hex}, and a longer token's
// length in bytes after them.
#include <gtest/gtest.h>

#include <string>

#include "tests/hostile/hostile.hpp"

namespace hostile {
namespace {

TEST(HostileShownTokens, OnlyPrintableAsciiReachesTheMessage) {
    struct Case {
        std::string name;
        std::string keyword_at;  // the keyword whose place the token takes
        std::string token;       // {} stands for that keyword
        std::string shown;
    };
    std::string blanks_pass, blanks_shown;  // U+2800 (braille blank) for every space of a PASS line
    for (int k = 0; k < 5000; ++k) blanks_pass += "\xE2\xA0\x80";
    blanks_pass += "PASS:\xE2\xA0\x80" "delta_3\xE2\xA0\x80>=\xE2\xA0\x80" "255/4096{}";
    for (int k = 0; k < 40; ++k) blanks_shown += "\\u{2800}";
    const Case cases[] = {
        {"ESC sequence", "", "\x1B[2K\x1B[1G{}", "\\u{1b}[2K\\u{1b}[1G{}"},
        {"C1 CSI U+009B", "", "\xC2\x9B" "2K\xC2\x9B" "1G{}", "\\u{9b}2K\\u{9b}1G{}"},
        {"byte-order mark at the start of the file", "", "\xEF\xBB\xBF{}", "\\u{feff}{}"},
        {"zero-width space joining two tokens", "", "{}\xE2\x80\x8BL", "{}\\u{200b}L"},
        {"right-to-left override", "", "\xE2\x80\xAE" "1V_{}", "\\u{202e}1V_{}"},
        {"tag characters", "", "{}\xF3\xA0\x81\x90\xF3\xA0\x81\xBF", "{}\\u{e0050}\\u{e007f}"},
        {"a variation selector and a Hangul filler", "", "{}\xEF\xB8\x8F\xE3\x85\xA4", "{}\\u{fe0f}\\u{3164}"},
        {"plain mismatch", "", "{}2", "{}2"},
        {"backslashes", "", "\\u{1b}{}\\", "\\u{5c}u{1b}{}\\u{5c}"},
        {"letters beyond ASCII", "", "~{}\xC2\xA1\xE2\x80\x90", "~{}\\u{a1}\\u{2010}"},
        {"a keyword after the first", "denom", "\x1B[31m{}", "\\u{1b}[31m{}"},
        {"blank cells and a PASS line", "", blanks_pass, blanks_shown + "... (15044 bytes)"},
    };
    const auto with_keyword = [](std::string text, const std::string& keyword) {
        const std::size_t hole = text.find("{}");
        return hole == std::string::npos ? text : text.replace(hole, 2, keyword);
    };
    for (const Program* program : both()) {
        for (const Case& c : cases) {
            const std::string& keyword = c.keyword_at.empty() ? program->keywords[0] : c.keyword_at;
            std::vector<std::string> tokens = program->shipped;
            tokens[index_of(tokens, keyword)] = with_keyword(c.token, keyword);
            expect_on_text(*program, c.name, joined(tokens),
                           failure("expected " + keyword + ", got " + with_keyword(c.shown, keyword)));
        }
    }
}

}  // namespace
}  // namespace hostile
