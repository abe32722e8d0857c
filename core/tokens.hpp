// The token stream `T`: the certificate's whitespace-separated tokens and the read position.
//
// Three reads, each consuming exactly one token or rejecting the certificate:
//   e(keyword)  the token must equal the keyword byte for byte  ("expected {}, got {}")
//   u(label)    a count, see numeral.hpp                         ("bad {}")
//   z(label)    a certificate integer, see numeral.hpp           ("bad {}")
// and every read rejects with "unexpected EOF" when no token is left, before anything else.
// After the last field, `expect_end()` rejects with "trailing tokens" if any token is left.
//
// Whitespace is exactly the Unicode White_Space set: U+0009..U+000D, U+0020, U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000. Every other character,
// U+FEFF, U+200B, U+0000 and U+001C..U+001F among them, belongs to a token.
//
// Tokens are found lazily, one per read, as views into the text: no per-token structure is
// ever built, so memory does not grow with the number of tokens. The text must be valid
// UTF-8 (load.hpp guarantees it) and must outlive the stream.
//
// Numerals in the common shape take the short cut of short_numeral.hpp, inline; every other
// token, good or bad, goes the plain path from its first byte, so the short cut changes
// nothing but the speed.
#pragma once

#include <string_view>

#include "core/checked.hpp"
#include "core/short_numeral.hpp"

namespace core {

// The length in bytes of the whitespace character starting at `at`, or 0 if it is not one.
std::size_t whitespace_length(const char* at, const char* end);

class T {
public:
    explicit T(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    void e(std::string_view keyword);
    count u(std::string_view label) {
        const ShortNumeral fast = read_short_numeral(at_, end_, false);
        if (!fast.taken) return plain_u(label);
        at_ = fast.end;
        return fast.magnitude;
    }
    cert_int z(std::string_view label) {
        const ShortNumeral fast = read_short_numeral(at_, end_, true);
        if (!fast.taken) return plain_z(label);
        at_ = fast.end;
        const auto magnitude = static_cast<cert_int>(fast.magnitude);  // below 10^16
        return fast.negative ? -magnitude : magnitude;
    }

    // True when every token has been consumed.
    bool exhausted();
    // Rejects with "trailing tokens" unless every token has been consumed.
    void expect_end();

private:
    // The next token; rejects with "unexpected EOF" if none is left.
    std::string_view next();
    // The reads for every token the short cut does not take.
    count plain_u(std::string_view label);
    cert_int plain_z(std::string_view label);

    const char* at_;   // start of the unread text
    const char* end_;
};

}  // namespace core
