// The short cut for the numerals certificates are made of.
//
// Nearly every token of a certificate is a short decimal numeral between ASCII separators.
// `read_short_numeral` recognises exactly that shape: ASCII whitespace, then an optional sign
// and 1 to 16 ASCII digits, ended by an ASCII whitespace byte or the end of the text. Such a
// token is precisely the one the token stream would split off (sign and digits are token
// bytes, the ASCII whitespace byte ends it), and its value is below 10^16, so it fits a count
// and a certificate integer alike and the plain conversion would give the same value. For any
// other input it takes nothing and the caller goes the plain path from the same place: the
// end of the text, separators beyond ASCII, a lone sign, a seventeenth digit, any other byte.
//
// Digits are converted eight at a time inside a 64-bit word. A word is loaded only where all
// its eight bytes lie inside the text; within the last 16 bytes the digits go one by one.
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

struct DigitRun {
    unsigned length;      // how many of the eight bytes, from the first, are ASCII digits
    std::uint64_t value;  // the number those digits spell
};

// The run of ASCII digits at the start of the eight bytes at `p`, all eight inside the text.
inline DigitRun leading_digits(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    // From here the first byte is the lowest. A byte b is a digit (0x30..0x39) exactly when
    // neither b − 0x30 nor b + 0x46 reaches 0x80, taken modulo 256. Across the word a borrow
    // or carry leaves only a byte that is itself no digit, so the first non-digit is found
    // exactly, and the digits before it are their values in `digits`.
    const std::uint64_t digits = word - 0x3030303030303030;
    const std::uint64_t not_digit = (digits | (word + 0x4646464646464646)) & 0x8080808080808080;
    const auto length = static_cast<unsigned>(std::countr_zero(not_digit)) / 8;  // 8 when all are
    if (length == 0) return {0, 0};
    // Shifting the digits to the top bytes puts zero bytes, read as leading zeros, in front
    // of them and drops the bytes after them. Then pairs, quadruples and the octet are
    // combined, the earlier digit always the more significant; no lane exceeds its width
    // (99 < 2^8, 9999 < 2^16), and what leaves the top of the word is never used.
    std::uint64_t value = digits << (8 * (8 - length));
    value = (value * (10 * 256 + 1)) >> 8;
    value = ((value & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
    value = ((value & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
    return {length, value};
}

struct ShortNumeral {
    bool taken;             // false: nothing was taken, the token goes the plain path
    bool negative;          // a minus sign was read (only when it is allowed)
    std::uint64_t magnitude;
    const char* end;        // the byte after the token
};

inline constexpr std::uint64_t powers_of_ten[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

inline ShortNumeral read_short_numeral(const char* text_at, const char* text_end, bool minus_allowed) {
    const auto* p = reinterpret_cast<const unsigned char*>(text_at);
    const auto* const end = reinterpret_cast<const unsigned char*>(text_end);
    while (p < end && is_ascii_space(*p)) ++p;
    if (p == end) return {};
    bool negative = false;
    if (*p == '+' || (minus_allowed && *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t value;
    if (end - p >= 16) {
        const DigitRun first = leading_digits(p);
        if (first.length == 0) return {};
        value = first.value;
        p += first.length;
        if (first.length == 8) {
            const DigitRun second = leading_digits(p);
            if (second.length == 8) return {};
            value = value * powers_of_ten[second.length] + second.value;
            p += second.length;
        }
    } else {
        const auto* const digits = p;
        value = 0;
        for (; p < end && static_cast<unsigned>(*p - '0') <= 9; ++p) {
            if (p - digits == 16) return {};
            value = value * 10 + static_cast<unsigned>(*p - '0');
        }
        if (p == digits) return {};
    }
    if (p != end && !is_ascii_space(*p)) return {};
    return {true, negative, value, reinterpret_cast<const char*>(p)};
}

}  // namespace core
