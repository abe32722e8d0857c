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
// Converting 8 digits at a time inside a 64-bit word was measured against this plain loop:
// no faster on 13- to 15-digit numerals and slower on the 1- to 3-digit indices that make up
// most of a certificate, so the loop stays.
#pragma once

#include <array>
#include <cstdint>

namespace core {

// Tab, line feed, vertical tab, form feed, carriage return and space.
inline constexpr std::array<bool, 256> ascii_spaces = [] {
    std::array<bool, 256> spaces{};
    for (const char space : {'\t', '\n', '\v', '\f', '\r', ' '}) spaces[static_cast<unsigned char>(space)] = true;
    return spaces;
}();
inline bool is_ascii_space(unsigned char byte) { return ascii_spaces[byte]; }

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
    if (p == end) return {};
    bool negative = false;
    if (*p == '+' || (minus_allowed && *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // At most 16 digits: value < 10^16, far from overflowing.
    std::uint64_t value = 0;
    const auto* const digits = p;
    for (; p < end && static_cast<unsigned>(*p - '0') <= 9; ++p) {
        if (p - digits == 16) return {};
        value = value * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p == digits) return {};
    if (p != end && !is_ascii_space(*p)) return {};
    return {true, negative, value, reinterpret_cast<const char*>(p)};
}

}  // namespace core
