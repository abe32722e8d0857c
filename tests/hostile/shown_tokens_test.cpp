// Tokens made to deceive the person who reads the verdict: terminal control sequences, format
// characters that reorder or hide text. The keyword message shows every control and format
// character as \u{hex}, and everything else as it stands.
#include <gtest/gtest.h>

#include <string>

#include "tests/hostile/hostile.hpp"

namespace hostile {
namespace {

TEST(HostileShownTokens, ControlAndFormatCharactersAreShownEscaped) {
    struct Case {
        std::string name;
        std::string keyword_at;  // the keyword whose place the token takes
        std::string token;       // {} stands for that keyword
        std::string shown;
    };
    const Case cases[] = {
        {"ESC sequence", "", "\x1B[2K\x1B[1GPASS:\x1B[1C{}\x1B[8m", "\\u{1b}[2K\\u{1b}[1GPASS:\\u{1b}[1C{}\\u{1b}[8m"},
        {"C1 CSI U+009B", "", "\xC2\x9B" "2K\xC2\x9B" "1G{}", "\\u{9b}2K\\u{9b}1G{}"},
        {"byte-order mark at the start of the file", "", "\xEF\xBB\xBF{}", "\\u{feff}{}"},
        {"zero-width space joining two tokens", "", "{}\xE2\x80\x8BL", "{}\\u{200b}L"},
        {"right-to-left override", "", "\xE2\x80\xAE" "1V_{}", "\\u{202e}1V_{}"},
        {"tag characters", "", "{}\xF3\xA0\x81\x90\xF3\xA0\x81\xBF", "{}\\u{e0050}\\u{e007f}"},
        {"plain mismatch", "", "{}2", "{}2"},
        {"backslashes", "", "\\u{1b}{}\\", "\\u{1b}{}\\"},
        {"neighbours of the escaped ranges", "", "~{}\xC2\xA1\xE2\x80\x90\xE2\x81\xA5\xF3\xA0\x82\x80",
         "~{}\xC2\xA1\xE2\x80\x90\xE2\x81\xA5\xF3\xA0\x82\x80"},
        {"a keyword after the first", "denom", "\x1B[31m{}", "\\u{1b}[31m{}"},
    };
    const auto with_keyword = [](std::string text, const std::string& keyword) {
        return text.replace(text.find("{}"), 2, keyword);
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
