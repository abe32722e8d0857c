// The token stream `T`: the certificate's whitespace-separated tokens and the read position.
//
// Three reads, each consuming exactly one token or rejecting the certificate:
//   e(keyword)  the token must equal the keyword byte for byte  ("expected {}, got {}")
//   u(label)    a count, see numeral.hpp                         ("bad {}")
//   z(label)    a certificate integer, see numeral.hpp           ("bad {}")
// and every read rejects with "unexpected EOF" when no token is left, before anything else.
//
// Whitespace is exactly the Unicode White_Space set: U+0009..U+000D, U+0020, U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000. Every other character,
// U+FEFF, U+200B, U+0000 and U+001C..U+001F among them, belongs to a token.
//
// Tokens are found lazily, one per read, as views into the text: no per-token structure is
// ever built, so memory does not grow with the number of tokens. The text must be valid
// UTF-8 (load.hpp guarantees it) and must outlive the stream.
#pragma once

#include <string_view>

#include "core/checked.hpp"

namespace core {

// The length in bytes of the whitespace character starting at `at`, or 0 if it is not one.
std::size_t whitespace_length(const char* at, const char* end);

class T {
public:
    explicit T(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    void e(std::string_view keyword);
    count u(std::string_view label);
    cert_int z(std::string_view label);

    // True when every token has been consumed.
    bool exhausted();
    // The number of tokens consumed so far.
    count pos() const { return pos_; }

private:
    // The next token; rejects with "unexpected EOF" if none is left.
    std::string_view next();

    const char* at_;   // start of the unread text
    const char* end_;
    count pos_ = 0;
};

}  // namespace core
