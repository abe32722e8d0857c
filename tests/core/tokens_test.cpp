#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "core/numeral.hpp"
#include "core/short_numeral.hpp"
#include "core/shown_token.hpp"
#include "core/tokens.hpp"
#include "tests/support/fail_trap.hpp"

namespace {

using testing_support::rejection_of;

// xorshift64: a fixed, portable sequence of pseudo-random numbers.
class Xorshift {
public:
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t state_ = 88172645463325252ULL;
};

// All tokens of `text`, as the message of a keyword read shows them (shown_token.hpp).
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
        const std::vector<std::string> expected{core::shown_token("a" + joiner + "b")};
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
    EXPECT_FALSE(tokens.exhausted());
    EXPECT_EQ(rejection_of([&] { tokens.e("x"); }), "(accepted)");
    EXPECT_TRUE(tokens.exhausted());
    // No token left: every read reports the end first, whatever it would have tested.
    EXPECT_EQ(rejection_of([&] { tokens.e("L"); }), "unexpected EOF");
    EXPECT_EQ(rejection_of([&] { tokens.u("L"); }), "unexpected EOF");
    EXPECT_EQ(rejection_of([&] { tokens.z("D"); }), "unexpected EOF");
}

// Numerals of the common shape are read by a short cut; every numeral must still come out as
// the plain parse of the token the stream splits off, whatever surrounds it: separators inside
// and beyond ASCII, bytes that join the token, and every distance from the end of the text
// (the short cut must stop exactly at the end).
TEST(Tokens, NumeralsReadExactlyAsThePlainParseOfTheirToken) {
    const std::string numerals[] = {
        "0", "7", "-0", "+0", "-5", "+12", "123", "1234567", "12345678", "-123456789", "1000000000000000",
        "9999999999999999", "-9999999999999999", "12345678901234567", "9999999999999999999",
        "18446744073709551615", "18446744073709551616", "00000000000000000000000000000000042",
        "170141183460469231731687303715884105727", "-170141183460469231731687303715884105728",
        "170141183460469231731687303715884105728", "+", "-", "+-1", "--1", "1-", "1e3", "0x10", "7a",
        "\xD9\xA1", "x",
    };
    const std::string befores[] = {"", " ", "\n\t ", "\xC2\xA0", "\xE3\x80\x80"};
    const std::string afters[] = {"", " ", "\r\n", "\v", "\f", "\xC2\xA0", "\xE2\x80\x80", "\xE2\x80\xAF",
                                  "\xE2\x80\x8B", "\xC2\x84", "/", ":", "0", "x", std::string(1, '\0')};
    const auto cert_int_of = [](const std::string& token) {
        const auto value = core::parse_cert_int(token);
        return value ? core::decimal(*value) : "bad z";
    };
    const auto count_of = [](const std::string& token) {
        const auto value = core::parse_count(token);
        return value ? core::decimal(*value) : "bad u";
    };
    for (const std::string& numeral : numerals) {
        for (const std::string& before : befores) {
            for (const std::string& after : afters) {
                for (std::size_t tail = 0; tail <= 34; ++tail) {
                    // The numeral's token, then "5" so that what the read left behind shows.
                    const std::string text = before + numeral + after + (tail == 0 ? "" : " 5" + std::string(tail - 1, ' '));
                    const std::vector<std::string> split = tokens_of(text);
                    const std::string context = "text \"" + text + "\"";
                    core::T z_stream(text), u_stream(text);
                    std::string z_read, u_read;
                    const std::string z_failure = rejection_of([&] { z_read = core::decimal(z_stream.z("z")); });
                    const std::string u_failure = rejection_of([&] { u_read = core::decimal(u_stream.u("u")); });
                    EXPECT_EQ(z_failure == "(accepted)" ? z_read : z_failure, cert_int_of(split.front())) << context;
                    EXPECT_EQ(u_failure == "(accepted)" ? u_read : u_failure, count_of(split.front())) << context;
                    for (core::T* stream : {&z_stream, &u_stream}) {
                        if (split.size() == 2) {
                            EXPECT_EQ(stream->u("next"), 5u) << context;
                        }
                        EXPECT_TRUE(stream->exhausted()) << context;
                    }
                }
            }
        }
    }
}

// Long random texts of numeral-like pieces: every read of the stream, short cut or plain,
// gives the plain parse of the token the stream splits off, or that parse's rejection.
TEST(Tokens, RandomTextsReadAsThePlainParseOfEachToken) {
    const std::string pieces[] = {"0", "1", "5", "9", "12", "345", "6789", "1000000000000000", "99999999",
                                  "-", "+", " ", "  ", "\n", "\r\n", "\t", "\xC2\xA0", "\xE2\x80\x8B", "x", ":", "/"};
    std::uint64_t state = 88172645463325252ULL;
    const auto next_random = [&state] {  // xorshift64: fixed, portable
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::uint64_t length = next_random() % 60;
        for (std::uint64_t p = 0; p < length; ++p) text += pieces[next_random() % std::size(pieces)];
        const std::vector<std::string> split = tokens_of(text);
        core::T stream(text);
        for (std::size_t t = 0; t <= split.size(); ++t) {
            const bool as_count = next_random() % 2 == 0;
            std::string read;
            const std::string failure = rejection_of([&] {
                read = core::decimal(as_count ? static_cast<core::cert_int>(stream.u("u")) : stream.z("z"));
            });
            std::string expected = "unexpected EOF";
            if (t < split.size()) {
                if (as_count) {
                    const auto value = core::parse_count(split[t]);
                    expected = value ? core::decimal(*value) : "bad u";
                } else {
                    const auto value = core::parse_cert_int(split[t]);
                    expected = value ? core::decimal(*value) : "bad z";
                }
            }
            ASSERT_EQ(failure == "(accepted)" ? read : failure, expected) << "text \"" << text << "\", token " << t;
        }
    }
}

// The masks of a block, by SSE2 and by the plain byte loop: every byte value at every position,
// and random blocks.
TEST(Tokens, BlockMasksAgreeWithThePlainClassification) {
    Xorshift random;
    for (int round = 0; round < 2000; ++round) {
        char block[64];
        for (std::size_t i = 0; i < 64; ++i) block[i] = static_cast<char>(round < 256 ? (static_cast<std::size_t>(round) + i) % 256 : random.below(256));
        if (round >= 1000) {  // mostly the bytes that matter: separators, digits, signs, edges
            const char near[] = {'\t', '\n', '\v', '\f', '\r', ' ', '\x08', '\x0E', '\x1F', '0', '9', '/', ':',
                                 '+', '-', '\x7F', '\x80', '\xC2', '\xA0', '\xFF'};
            for (char& byte : block) byte = near[random.below(std::size(near))];
        }
        const core::ByteMasks fast = core::classify_block(block), plain = core::classify_block_plain(block);
        ASSERT_EQ(fast.spaces, plain.spaces) << "round " << round;
        ASSERT_EQ(fast.digits, plain.digits) << "round " << round;
    }
}

// The conversion of 1 to 19 digits, by SSE2 and by 64-bit words, against the plain one, with
// any bytes before the digits (they must not leak into the value).
TEST(Tokens, ShortDigitConversionsAgreeWithThePlainParse) {
    Xorshift random;
    for (unsigned n = 1; n <= core::short_digits_most; ++n) {
        for (int round = 0; round < 300; ++round) {
            std::string text(core::short_digits_reach, '\0');
            for (char& byte : text) byte = static_cast<char>(random.below(256));
            for (std::size_t d = text.size() - n; d < text.size(); ++d) {
                text[d] = static_cast<char>('0' + (round < 10 ? round % 10 : static_cast<int>(random.below(10))));
            }
            const std::string digits = text.substr(text.size() - n);
            const auto expected = core::parse_count(digits);
            ASSERT_TRUE(expected.has_value());
            const char* const end = text.data() + text.size();
            ASSERT_EQ(core::short_digits_value(end, n), *expected) << digits;
            ASSERT_EQ(core::short_digits_value_plain(end, n), *expected) << digits;
        }
    }
}

// Long random texts, numerals among keywords and joined characters, separated by runs of ASCII
// and other whitespace: tokens fall at every place in and across the 64-byte windows, and the
// reads mix the short cut with the plain path (keyword reads, rejected tokens) so that the
// window is left and set up again everywhere. Every read gives what the plain split and parse
// of the same token give.
TEST(Tokens, WindowedReadsMatchThePlainSplitAnywhereInLongTexts) {
    Xorshift random;
    const std::string spaces[] = {" ", "\t", "\r\n", "\n", "\v\f", "\xC2\xA0", "\xE3\x80\x80"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const std::uint64_t pieces = random.below(120);
        for (std::uint64_t p = 0; p < pieces; ++p) {
            const std::uint64_t run = random.below(5) == 0 ? random.below(70) + 1 : random.below(3) + 1;
            for (std::uint64_t r = 0; r < run; ++r) text += spaces[random.below(random.below(4) == 0 ? std::size(spaces) : 4)];
            switch (random.below(8)) {
                case 0: text += "x"; break;
                case 1: text += "\xE2\x80\x8B" "7"; break;  // joined by a zero-width space
                case 2: text += random.below(2) == 0 ? "+" : "-"; break;
                default: {
                    if (random.below(4) == 0) text += random.below(2) == 0 ? "+" : "-";
                    const std::uint64_t digits = random.below(8) == 0 ? random.below(70) + 1 : random.below(19) + 1;
                    for (std::uint64_t d = 0; d < digits; ++d) text += static_cast<char>('0' + random.below(10));
                }
            }
        }
        const std::vector<std::string> split = tokens_of(text);
        core::T stream(text);
        for (std::size_t t = 0; t <= split.size(); ++t) {
            const std::uint64_t kind = random.below(5);
            // A keyword read takes numerals too, when the keyword is that numeral (a token shown
            // with an escape, or cut after 40 code points, is not its own text, so it is not used
            // as a keyword).
            const bool as_shown = t < split.size() && split[t].find('\\') == std::string::npos &&
                                  split[t].find(' ') == std::string::npos;
            const std::string keyword = as_shown && random.below(2) == 0 ? split[t] : "x";
            std::string read;
            const std::string failure = rejection_of([&] {
                if (kind == 0) {
                    stream.e(keyword);
                } else if (kind <= 2) {
                    read = core::decimal(static_cast<core::cert_int>(stream.u("u")));
                } else {
                    read = core::decimal(stream.z("z"));
                }
            });
            std::string expected = "unexpected EOF";
            if (t < split.size()) {
                if (kind == 0) {
                    expected = split[t] == keyword ? "(accepted)" : "expected " + keyword + ", got " + split[t];
                } else if (kind <= 2) {
                    const auto value = core::parse_count(split[t]);
                    expected = value ? core::decimal(*value) : "bad u";
                } else {
                    const auto value = core::parse_cert_int(split[t]);
                    expected = value ? core::decimal(*value) : "bad z";
                }
            }
            ASSERT_EQ(failure == "(accepted)" && kind != 0 ? read : failure, expected)
                << "round " << round << ", token " << t << " of text \"" << text << "\"";
        }
    }
}

TEST(Tokens, EmptyAndWhitespaceOnlyTextsHaveNoTokens) {
    for (const std::string text : {"", " \n\t", "\xE3\x80\x80\xC2\xA0"}) {
        core::T tokens(text);
        EXPECT_TRUE(tokens.exhausted());
        EXPECT_EQ(rejection_of([&] { tokens.e("AP_KETRANE_V1"); }), "unexpected EOF");
    }
}

}  // namespace
