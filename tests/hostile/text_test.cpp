// Hostile text: bytes that are no UTF-8 anywhere in the file, NUL bytes, every whitespace
// character and the characters that only look like one, and tokens of millions of characters.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/hostile/hostile.hpp"

namespace hostile {
namespace {

using namespace std::string_literals;

// Given verbatim after "FAIL: ". It names no position, so every placement below expects the same
// message.
const std::string not_utf8 = "read: stream did not contain valid UTF-8";

TEST(HostileText, InvalidUtf8AnywhereRejectsTheWholeFile) {
    const std::string sequences[] = {
        "\x80",              // a continuation byte without a lead
        "\xBF",
        "\xC0\xAF",          // overlong forms
        "\xC1\xBF",
        "\xE0\x80\xAF",
        "\xF0\x80\x80\xAF",
        "\xED\xA0\x80",      // surrogates
        "\xED\xBF\xBF",
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xF5\x80\x80\x80",
        "\xFE",
        "\xFF",
        "\xC2",              // the start of a whitespace character, cut short
        "\xE3\x80",
        "\xE2\x80",
    };
    for (const Program* program : both()) {
        std::vector<std::string> tokens = program->shipped;
        const std::size_t middle = tokens.size() / 2;
        for (const std::string& bad : sequences) {
            // Rewrites one token as prefix + token + suffix, so the bad bytes sit inside that
            // token rather than between tokens.
            const auto with = [&](std::size_t at, const std::string& prefix, const std::string& suffix) {
                std::vector<std::string> changed = tokens;
                changed[at] = prefix + changed[at] + suffix;
                return joined(changed);
            };
            std::string text = joined(tokens);
            // The cut-short sequences at the end of the list are the point of the last two
            // placements, where the file ends inside the sequence.
            expect_on_text(*program, "before the first token", bad + text, failure(not_utf8));
            // Both magic keywords begin with "AP_", so substr(3) puts the bad bytes after those
            // three characters, inside the first token.
            expect_on_text(*program, "inside the first keyword", "AP_" + bad + text.substr(3), failure(not_utf8));
            expect_on_text(*program, "inside a value in the middle", with(middle, "1", bad), failure(not_utf8));
            expect_on_text(*program, "after the last token", text + bad, failure(not_utf8));
            // joined ends every token with "\n"; dropping that last newline leaves the bad bytes
            // touching the last token with no whitespace between them.
            text.pop_back();
            expect_on_text(*program, "glued to the last token", text + bad, failure(not_utf8));
        }
    }
}

TEST(HostileText, NulBytesBelongToTokens) {
    for (const Program* program : both()) {
        const std::string& magic = program->keywords[0];
        std::vector<std::string> tokens = program->shipped;
        const std::string rest = joined(std::vector<std::string>(tokens.begin() + 1, tokens.end()));
        // The s suffix makes a std::string that keeps the NUL, where a plain literal would end at
        // it. NUL is no whitespace, so it is read as part of the magic token and shown escaped.
        expect_on_text(*program, "after the first keyword", magic + "\0\n"s + rest,
                       failure("expected " + magic + ", got " + magic + "\\u{0}"));
        // With NUL as the only separator, the magic keyword and L fuse into one token.
        expect_on_text(*program, "as the only separator", magic + "\0"s + rest,
                       failure("expected " + magic + ", got " + magic + "\\u{0}L"));
        // tokens[2] is L's value; a NUL after its first digit makes that value unreadable.
        tokens[2].insert(1, 1, '\0');
        expect_on_text(*program, "inside a number", joined(tokens), failure("bad L"));
        std::string nul_shown;
        for (int k = 0; k < 40; ++k) nul_shown += "\\u{0}";
        // One token of 1000 NULs: the message shows 40 escaped characters and then the length in
        // bytes.
        expect_on_text(*program, "a file of NUL bytes", std::string(1000, '\0'),
                       failure("expected " + magic + ", got " + nul_shown + "... (1000 bytes)"));
        // A NUL alone after the final newline is a token, not whitespace, hence "trailing tokens".
        expect_on_text(*program, "one NUL after the last token", joined(program->shipped) + "\0"s,
                       failure("trailing tokens"));
    }
}

TEST(HostileText, EveryWhiteSpaceCharacterSeparatesTokens) {
    const char* const white_space[] = {
        "\t", "\n", "\v", "\f", "\r", " ", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
        "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
        "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
        "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
    };
    for (const Program* program : both()) {
        for (const char* space : white_space) {
            // The separator also follows the last token, so each character is tried both between
            // tokens and at the very end of the file.
            expect_on_text(*program, std::string("separator ") + space, joined(program->shipped, space), passes(*program));
        }
    }
}

TEST(HostileText, CharactersThatAreNoWhiteSpaceJoinTokens) {
    // Neighbours of the whitespace characters in their encodings, characters other rules
    // count as spaces or separators, and invisible ones; the message shows each character
    // outside printable ASCII escaped.
    const std::pair<std::string, std::string> joiners[] = {
        {"\0"s, "\\u{0}"}, {"\x08", "\\u{8}"}, {"\x0E", "\\u{e}"}, {"\x1C", "\\u{1c}"}, {"\x1D", "\\u{1d}"},
        {"\x1E", "\\u{1e}"}, {"\x1F", "\\u{1f}"}, {"\x7F", "\\u{7f}"},
        {"\xC2\x84", "\\u{84}"}, {"\xC2\x86", "\\u{86}"}, {"\xC2\x9F", "\\u{9f}"},    // U+0084 U+0086 U+009F
        {"\xC2\xA1", "\\u{a1}"}, {"\xC2\xAD", "\\u{ad}"},                              // U+00A1 U+00AD
        {"\xE1\x9A\x81", "\\u{1681}"}, {"\xE1\xA0\x8E", "\\u{180e}"},                 // U+1681, U+180E
        {"\xE2\x80\x8B", "\\u{200b}"}, {"\xE2\x80\x8C", "\\u{200c}"}, {"\xE2\x80\x8D", "\\u{200d}"},
        {"\xE2\x80\xA7", "\\u{2027}"}, {"\xE2\xA0\x80", "\\u{2800}"},                 // U+2027, U+2800
        {"\xE2\x80\xAA", "\\u{202a}"}, {"\xE2\x80\xAE", "\\u{202e}"},
        {"\xE2\x81\x9E", "\\u{205e}"}, {"\xE2\x81\xA0", "\\u{2060}"},                 // U+205E, U+2060
        {"\xE3\x80\x81", "\\u{3001}"}, {"\xEF\xBB\xBF", "\\u{feff}"},                 // U+3001, U+FEFF
        {"\xEF\xBF\xBD", "\\u{fffd}"}, {"\xF0\x9F\x98\x80", "\\u{1f600}"},           // U+FFFD, U+1F600
        // Characters that draw as nothing: U+034F, U+17B4, U+180F, U+2065, U+3164, U+FE0F,
        // U+13439, U+E0002, U+E0100.
        {"\xCD\x8F", "\\u{34f}"}, {"\xE1\x9E\xB4", "\\u{17b4}"}, {"\xE1\xA0\x8F", "\\u{180f}"},
        {"\xE2\x81\xA5", "\\u{2065}"}, {"\xE3\x85\xA4", "\\u{3164}"}, {"\xEF\xB8\x8F", "\\u{fe0f}"},
        {"\xF0\x93\x90\xB9", "\\u{13439}"}, {"\xF3\xA0\x80\x82", "\\u{e0002}"}, {"\xF3\xA0\x84\x80", "\\u{e0100}"},
    };
    for (const Program* program : both()) {
        const std::string& magic = program->keywords[0];
        // Starts after the magic keyword and L, because the test writes those two itself, joined
        // by the character under test, so the first token becomes magic + joiner + L.
        const std::string rest = joined(std::vector<std::string>(program->shipped.begin() + 2, program->shipped.end()));
        for (const auto& [joiner, shown] : joiners) {
            expect_on_text(*program, "joined by " + joiner, magic + joiner + "L\n" + rest,
                           failure("expected " + magic + ", got " + magic + shown + "L"));
        }
    }
}

TEST(HostileText, ZeroWidthSpaceAndByteOrderMarkInsideTokens) {
    const std::string zwsp = "\xE2\x80\x8B", bom = "\xEF\xBB\xBF";
    // Indexed by which, which counts the programs in the order both() returns them: ketrane first,
    // then dovalin.
    const std::string last_label[] = {"bound denominator", "factor_anti"};
    int which = 0;
    for (const Program* program : both()) {
        std::vector<std::string> tokens = program->shipped;
        // Inserted after the first character of L's value; since U+200B is no whitespace, the
        // value stays one token and becomes unreadable.
        tokens[2] = tokens[2].substr(0, 1) + zwsp + tokens[2].substr(1);
        expect_on_text(*program, "U+200B inside L's value", joined(tokens), failure("bad L"));
        tokens = program->shipped;
        tokens[3] = "den" + bom + "om";
        expect_on_text(*program, "U+FEFF inside a keyword", joined(tokens), failure("expected denom, got den\\u{feff}om"));
        tokens = program->shipped;
        // A BOM appended to the last value makes it unreadable as a number, which gives that
        // program's "bad" label.
        tokens.back() += bom;
        expect_on_text(*program, "U+FEFF closing the last value", joined(tokens), failure("bad " + last_label[which]));
        // Unlike whitespace, each of these invisible characters forms a token of its own after the
        // certificate.
        for (const std::string& extra : {zwsp, bom}) {
            expect_on_text(*program, "an invisible token after the last", joined(program->shipped) + extra,
                           failure("trailing tokens"));
        }
        ++which;
    }
}

TEST(HostileText, TokensOfMillionsOfCharacters) {
    for (const Program* program : both()) {
        const std::string& magic = program->keywords[0];
        // Five million bytes with no whitespace form one token; the message shows 40 of them and
        // the byte count.
        const std::string huge(5000000, 'A');
        expect_on_text(*program, "a huge first token", huge + "\n" + joined(program->shipped),
                       failure("expected " + magic + ", got " + std::string(40, 'A') + "... (5000000 bytes)"));
        // A token as long as the limit allows, of control characters: the message stays short.
        std::string shown;
        for (int k = 0; k < 40; ++k) shown += "\\u{1f}";
        // The whole file is one token of size_limit bytes; the expected message means it is read
        // up to the limit and rejected at the keyword check.
        expect_on_text(*program, "a token of U+001F up to the limit", std::string(program->size_limit, '\x1F'),
                       failure("expected " + magic + ", got " + shown + "... (" + std::to_string(program->size_limit) + " bytes)"));
        std::vector<std::string> tokens = program->shipped;
        // Three million leading zeros in front of L's value still pass, so the value is checked,
        // not its length.
        tokens[2] = std::string(3000000, '0') + tokens[2];
        expect_on_text(*program, "millions of leading zeros", joined(tokens), passes(*program));
        // Three million nines exceed any integer type the certificate uses, so L is unreadable.
        tokens[2] = std::string(3000000, '9');
        expect_on_text(*program, "millions of digits", joined(tokens), failure("bad L"));
        tokens = program->shipped;
        // -(2^127 + 1) behind three million zeros; the zeros must not hide that it lies below the
        // signed 128-bit range.
        tokens.back() = "-" + std::string(3000000, '0') + "170141183460469231731687303715884105729";
        expect_on_text(*program, "the last value below -2^127 after millions of zeros", joined(tokens),
                       failure(program == &ketrane() ? "bad bound denominator" : "bad factor_anti"));
    }
}

}  // namespace
}  // namespace hostile
