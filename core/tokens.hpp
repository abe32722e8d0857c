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
// Numerals take a short cut: the text is classified 64 bytes at a time into two bit masks
// (ASCII whitespace, ASCII digits), a numeral's token is found from them by counting zero bits,
// and its digits are converted a word at a time (short_numeral.hpp). The short cut takes a
// token only when every byte of it is an ASCII digit but for a leading sign, with 1 to 19
// digits: such a token is all ASCII and ends at ASCII whitespace (or the end of the text), so it
// is exactly the token the plain path splits off, and its value is the plain conversion's.
// Every other token, good or bad, goes the plain path from its first byte, so the short cut
// changes nothing but the speed.
#pragma once

#include <bit>
#include <cstring>
#include <cstdint>
#include <string_view>

#include "core/checked.hpp"
#include "core/short_numeral.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

// The length in bytes of the whitespace character starting at `at`, or 0 if it is not one.
std::size_t whitespace_length(const char* at, const char* end);

// Bit i describes byte i of a 64-byte block.
struct ByteMasks {
    std::uint64_t spaces;     // tab, line feed, vertical tab, form feed, carriage return, space
    std::uint64_t digits;     // '0'..'9'
};
// The masks of the 64 bytes at `block`: with SSE2 where the machine has it (every x86-64),
// and the plain byte loop beside it, which the tests compare it with.
inline ByteMasks classify_block(const char* block);
ByteMasks classify_block_plain(const char* block);

class T {
public:
    explicit T(std::string_view text)
        : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

    void e(std::string_view keyword);
    count u(std::string_view label) {
        std::uint64_t magnitude;
        bool negative;
        if (!short_numeral(false, magnitude, negative)) return plain_u(label);
        return magnitude;
    }
    cert_int z(std::string_view label) {
        std::uint64_t magnitude;
        bool negative;
        if (!short_numeral(true, magnitude, negative)) return plain_z(label);
        const auto value = static_cast<cert_int>(magnitude);  // below 10^19
        return negative ? -value : value;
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

    // Reads the next token by the short cut when it is a numeral the short cut takes (then
    // `negative` tells a minus sign, allowed only when `minus_allowed`); otherwise returns
    // false, consumes nothing and leaves the window to be set up again from `at_`.
    bool short_numeral(bool minus_allowed, std::uint64_t& magnitude, bool& negative);
    // Leaves the next token to the plain path, which moves `at_` as the window does not know.
    bool leave_window() {
        synced_ = false;
        ends_ = 0;
        return false;
    }
    // Points the window at the 64 bytes from `start` (bytes past the end of the text count as
    // spaces); the byte before `start` counts as a space.
    void refill(const char* start);

    const char* begin_;
    const char* at_;   // start of the unread text
    const char* end_;
    // The window: 64 bytes of text from `window_`, and bit masks of them. `starts_` and `ends_`
    // hold the token starts (a byte other than ASCII whitespace after one that is) and token
    // ends (ASCII whitespace after a byte that is not) not yet consumed; in step with `at_`
    // while `synced_`: then every byte from `at_` to the first bit of `starts_` is ASCII
    // whitespace, and the first bit of `ends_` ends that token (none: it runs on past the
    // window). The plain path does not keep them: it clears `synced_`.
    const char* window_ = nullptr;
    using Bits = std::uint64_t;  // one bit per byte of the window
    Bits starts_ = 0, ends_ = 0, digits_ = 0;
    bool synced_ = false;
};

#if defined(__SSE2__)
inline ByteMasks classify_block(const char* block) {
    ByteMasks masks{};
    const __m128i tab = _mm_set1_epi8('\t'), four = _mm_set1_epi8(4), space = _mm_set1_epi8(' ');
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
    for (unsigned i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        // Unsigned ranges by wrap-around: b - 9 <= 4 exactly for 09..0D, b - '0' <= 9 for digits;
        // x <= k exactly when min(x, k) == x.
        const __m128i controls = _mm_sub_epi8(bytes, tab);
        const __m128i spaces = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(controls, four), controls),
                                            _mm_cmpeq_epi8(bytes, space));
        const __m128i values = _mm_sub_epi8(bytes, zero);
        const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(values, nine), values);
        const unsigned shift = 16 * i;
        masks.spaces |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(spaces))} << shift;
        masks.digits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(digits))} << shift;
    }
    return masks;
}
#else
inline ByteMasks classify_block(const char* block) { return classify_block_plain(block); }
#endif

inline bool T::short_numeral(bool minus_allowed, std::uint64_t& magnitude, bool& negative) {
    while (ends_ == 0) {  // no token ends in the window, or the window is not in step
        if (!synced_) {
            // `at_` is the start of the text or the end of a token. Near the start of the text
            // the conversion could not read its short_digits_reach bytes: the plain path serves.
            if (static_cast<std::size_t>(at_ - begin_) < short_digits_reach) return false;
            refill(at_);
            synced_ = true;
        } else if (end_ - window_ <= 64) {  // no token left: the plain path reports the end
            return leave_window();
        } else if (starts_ == 0) {
            // The rest of the window is ASCII whitespace (a token that ended in the window
            // ended before its last byte): the next 64 bytes follow a space.
            refill(window_ + 64);
        } else {
            // A token runs on past the window: the window moves to start with it, unless it
            // already does (a token of 64 bytes or more, longer than any short numeral).
            const auto first = static_cast<unsigned>(std::countr_zero(starts_));
            if (first == 0) return leave_window();
            refill(window_ + first);
        }
    }
    // The token is bytes first..stop-1 of the window (first < stop <= 63).
    const Bits first_bit = starts_ & (0 - starts_), stop_bit = ends_ & (0 - ends_);
    const auto first = static_cast<unsigned>(std::countr_zero(starts_));
    const auto stop = static_cast<unsigned>(std::countr_zero(ends_));
    // Every byte of the token is a digit but a leading sign: then the token is ASCII, and it is
    // exactly the token the plain path splits off (it splits at every ASCII whitespace byte).
    const Bits not_digits = ~digits_ & (stop_bit - first_bit);
    unsigned digits = stop - first;
    negative = false;
    if (not_digits != 0) {  // only a sign may lead the digits
        const char lead = window_[first];
        negative = minus_allowed && lead == '-';
        if (not_digits != first_bit || !(negative || lead == '+')) return leave_window();
        --digits;
    }
    if (digits == 0 || digits > short_digits_most) return leave_window();
    starts_ ^= first_bit;
    ends_ ^= stop_bit;
    at_ = window_ + stop;
    // at_ is past the position the window was first set up from in step with it, at least
    // short_digits_reach bytes into the text: the conversion's reads lie inside the text.
    magnitude = short_digits_value(at_, digits);
    return true;
}

}  // namespace core
