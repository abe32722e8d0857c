// The short cut for the numerals certificates are made of.
//
// Nearly every token of a certificate is a short decimal numeral between ASCII separators.
// `read_short_numeral` recognises exactly that shape: ASCII whitespace, then an optional sign
// and 1 to 16 ASCII digits, ended by an ASCII whitespace byte. Such a token is precisely the
// one the token stream would split off (sign and digits are token bytes, the ASCII whitespace
// byte ends it), and its value is below 10^16, so it fits a count and a certificate integer
// alike and the plain conversion would give the same value. For any other input it takes
// nothing and the caller goes the plain path from the same place: fewer than 24 bytes left
// after the separators (the last few tokens of a text), separators beyond ASCII, a lone sign,
// a seventeenth digit, any other byte.
//
// The digits are found and converted eight at a time inside a 64-bit word, with no branch per
// byte: the lengths of the numerals vary from token to token (1 to 3 digits for an index, 13 to
// 15 for a multiplier or a factor entry), and a loop that tests every byte mispredicts its exit
// on a good share of them. The plain path beside it reads byte by byte (numeral.hpp), and the
// tests compare the two on every shape and at every distance from the end of the text.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace core {

// Tab, line feed, vertical tab, form feed, carriage return and space.
inline constexpr std::array<bool, 256> ascii_spaces = [] {
    std::array<bool, 256> spaces{};
    for (const char space : {'\t', '\n', '\v', '\f', '\r', ' '}) spaces[static_cast<unsigned char>(space)] = true;
    return spaces;
}();
inline bool is_ascii_space(unsigned char byte) { return ascii_spaces[byte]; }

// The eight bytes at `at`, the first one in the lowest byte of the word on any machine.
inline std::uint64_t load_eight(const unsigned char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Nonzero exactly in the byte of the first byte of `word` that is not an ASCII digit and below
// it, zero in every byte before (later bytes may be anything). A byte b gives
// (high nibble of b, high nibble of b + 6) = (3, 3) exactly when b is '0'..'9'; a carry out of
// b + 6 into the next byte needs b >= 0xFA, itself a non-digit, so it only disturbs later bytes.
inline std::uint64_t non_digits(std::uint64_t word) {
    constexpr std::uint64_t high_nibbles = 0xF0F0F0F0F0F0F0F0ULL;
    const std::uint64_t high = word & high_nibbles;
    const std::uint64_t high_after_six = ((word + 0x0606060606060606ULL) & high_nibbles) >> 4;
    return (high | high_after_six) ^ 0x3333333333333333ULL;
}

// The value of the first `length` bytes of `word` (1..8), all ASCII digits, the first one the
// most significant. Each digit is at most 9 and each partial value fits its lane, so no step
// carries from one lane into the next.
inline std::uint64_t digits_value(std::uint64_t word, int length) {
    // Shifted to the top: the bytes below the first digit become leading zeros. Subtracting '0'
    // can borrow only from bytes after the digits, which the shift drops.
    std::uint64_t lanes = (word - 0x3030303030303030ULL) << (8 * (8 - length));
    lanes = lanes * 10 + (lanes >> 8);  // bytes 0, 2, 4, 6: two-digit values 0..99
    constexpr std::uint64_t pairs = 0x000000FF000000FFULL;
    const std::uint64_t outer = (lanes & pairs) * (100 + (1000000ULL << 32));     // digits 1-2 and 5-6
    const std::uint64_t inner = ((lanes >> 16) & pairs) * (1 + (10000ULL << 32));  // digits 3-4 and 7-8
    return (outer + inner) >> 32;
}

inline constexpr std::array<std::uint64_t, 9> powers_of_ten{1,      10,      100,      1000,     10000,
                                                            100000, 1000000, 10000000, 100000000};

struct ShortNumeral {
    bool taken;             // false: nothing was taken, the token goes the plain path
    bool negative;          // a minus sign was read (only when it is allowed)
    std::uint64_t magnitude;
    const char* end;        // the byte after the token
};

inline ShortNumeral read_short_numeral(const char* text_at, const char* text_end, bool minus_allowed) {
    const auto* p = reinterpret_cast<const unsigned char*>(text_at);
    const auto* const end = reinterpret_cast<const unsigned char*>(text_end);
    while (p < end && is_ascii_space(*p)) ++p;
    // A sign, 16 digits and the byte after them: 18 bytes, so two words from p or p + 1 are
    // always inside the text.
    if (end - p < 24) return {};
    // One digit and a separator, the commonest token of all (a zero entry, a record's type).
    const auto first_digit = static_cast<unsigned>(*p - '0');
    if (first_digit <= 9 && is_ascii_space(p[1])) return {true, false, first_digit, reinterpret_cast<const char*>(p + 1)};
    bool negative = false;
    if (*p == '+' || (minus_allowed && *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const std::uint64_t head = load_eight(p);
    const std::uint64_t head_non_digits = non_digits(head);
    int length;
    std::uint64_t value;
    if (head_non_digits != 0) {
        length = std::countr_zero(head_non_digits) / 8;
        if (length == 0) return {};
        value = digits_value(head, length);
    } else {
        const std::uint64_t tail = load_eight(p + 8);
        const std::uint64_t tail_non_digits = non_digits(tail);
        const int tail_length = tail_non_digits == 0 ? 8 : std::countr_zero(tail_non_digits) / 8;
        length = 8 + tail_length;
        value = digits_value(head, 8);
        if (tail_length != 0) value = value * powers_of_ten[static_cast<unsigned>(tail_length)] + digits_value(tail, tail_length);
    }
    // At most 16 digits (value < 10^16): a seventeenth digit is not a separator either.
    if (!is_ascii_space(p[length])) return {};
    return {true, negative, value, reinterpret_cast<const char*>(p + length)};
}

}  // namespace core
