// Hostile structure: every keyword in the wrong case or in look-alike letters, a certificate
// cut after every section, and tokens after the last one.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/hostile/hostile.hpp"

namespace hostile {
namespace {

// Casts through unsigned char because std::tolower on a negative char other than EOF is undefined;
// in the default C locale, bytes above 0x7F come back unchanged.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Flips only the first character, so "denom" becomes "Denom" and "AP_KETRANE_V1" becomes
// "aP_KETRANE_V1"; text must not be empty.
std::string first_flipped(std::string text) {
    const auto c = static_cast<unsigned char>(text[0]);
    text[0] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    return text;
}

TEST(HostileStructure, EveryKeywordInTheWrongCase) {
    for (const Program* program : both()) {
        for (const std::string& keyword : program->keywords) {
            const std::size_t at = index_of(program->shipped, keyword);
            for (const std::string& variant : {lower(keyword), upper(keyword), first_flipped(keyword)}) {
                // Variants equal to the keyword are skipped. For "L" only "l" is left, and it runs
                // twice, once from lower and once from first_flipped; for "denom", lower gives the
                // keyword back.
                if (variant == keyword) continue;
                std::vector<std::string> tokens = program->shipped;
                tokens[at] = variant;
                expect_on_text(*program, keyword + " as " + variant, joined(tokens),
                               failure("expected " + keyword + ", got " + variant));
            }
        }
    }
}

TEST(HostileStructure, KeywordsInLookAlikeLetters) {
    // No folding and no normalisation: a Kelvin sign is no K, a fullwidth L no L, a Cyrillic
    // A no A.
    struct LookAlike {
        const Program* program;
        std::size_t at;
        std::string token;
        std::string keyword;
        std::string shown;
    };
    const LookAlike cases[] = {
        {&ketrane(), 0, "AP_\xE2\x84\xAA" "ETRANE_V1", "AP_KETRANE_V1", "AP_\\u{212a}ETRANE_V1"},
        {&ketrane(), 1, "\xEF\xBC\xAC", "L", "\\u{ff2c}"},
        {&dovalin(), 0, "\xD0\x90P_DOVALIN_V1", "AP_DOVALIN_V1", "\\u{410}P_DOVALIN_V1"},
        {&dovalin(), 1, "\xEF\xBC\xAC", "L", "\\u{ff2c}"},
    };
    for (const LookAlike& c : cases) {
        std::vector<std::string> tokens = c.program->shipped;
        tokens[c.at] = c.token;
        expect_on_text(*c.program, c.token, joined(tokens), failure("expected " + c.keyword + ", got " + c.shown));
    }
}

TEST(HostileStructure, CutAfterEverySection) {
    for (const Program* program : both()) {
        const std::vector<std::string>& tokens = program->shipped;
        for (std::size_t k = 0; k < program->keywords.size(); ++k) {
            const std::size_t keyword_at = index_of(tokens, program->keywords[k]);
            // Right after the keyword, and right after the section before it.
            for (const std::size_t kept : {keyword_at + 1, keyword_at}) {
                // With kept = keyword_at + 1 the keyword stays but none of its values do; kept =
                // keyword_at stops just before the keyword, so for the first keyword the file is
                // empty and must still give "unexpected EOF".
                const std::vector<std::string> cut(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(kept));
                expect_on_text(*program, "cut after token " + std::to_string(kept), joined(cut),
                               failure("unexpected EOF"));
            }
        }
        // Cut inside the last keyword's value, and inside the last keyword itself.
        std::vector<std::string> cut(tokens.begin(), tokens.end() - 1);
        expect_on_text(*program, "one value short", joined(cut), failure("unexpected EOF"));
        const std::string& last_keyword = program->keywords.back();
        cut.assign(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(index_of(tokens, last_keyword)));
        // The last keyword minus its final character, such as "factor_anti" becoming "factor_ant".
        // The shortened token is complete, so the expected message is a mismatch rather than end
        // of file.
        cut.push_back(last_keyword.substr(0, last_keyword.size() - 1));
        expect_on_text(*program, "the last keyword cut", joined(cut),
                       failure("expected " + last_keyword + ", got " + cut.back()));
    }
}

TEST(HostileStructure, TokensAfterTheLast) {
    for (const Program* program : both()) {
        const std::string text = joined(program->shipped);
        // The second copy opens with the magic keyword at a point where nothing more may come.
        expect_on_text(*program, "the certificate twice", text + text, failure("trailing tokens"));
        expect_on_text(*program, "its first keyword again", text + program->keywords[0], failure("trailing tokens"));
        // These are characters that EveryWhiteSpaceCharacterSeparatesTokens also uses as
        // separators, so the file must still pass.
        expect_on_text(*program, "white space only after the last", text + "\xE3\x80\x80\r\n\xC2\x85", passes(*program));
    }
}

}  // namespace
}  // namespace hostile
