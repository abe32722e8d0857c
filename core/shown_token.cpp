#include "core/shown_token.hpp"

#include <charconv>
#include <cstdint>

namespace core {

namespace {

struct Range {
    std::uint32_t first, last;
};

// Cc and Cf of Unicode 14.0, in increasing order.
constexpr Range control_and_format[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x13438},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool is_control_or_format(std::uint32_t code_point) {
    for (const Range& range : control_and_format) {
        if (code_point < range.first) return false;
        if (code_point <= range.last) return true;
    }
    return false;
}

// The code point of the character that starts at `at`, and its length in bytes. The token is
// valid UTF-8, so the lead byte gives the length and the whole character lies inside it.
std::uint32_t decode(std::string_view token, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(token[at]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t code_point = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        code_point = code_point << 6 | (static_cast<unsigned char>(token[at + k]) & 0x3Fu);
    }
    return code_point;
}

// At most 10FFFF: six hexadecimal digits.
constexpr std::size_t max_hex_digits = 6;

std::size_t hex_digits(std::uint32_t code_point) {
    std::size_t digits = 1;
    while (code_point >= 16) code_point >>= 4, ++digits;
    return digits;
}

}  // namespace

std::string shown_token(std::string_view token) {
    // The exact length first: the shown text of a long token of control characters is up to
    // six times its size, and growing a string to it would hold up to twice that at once.
    // Six times a token of at most the size limit (10^8 bytes) cannot overflow a std::size_t.
    std::size_t shown_length = 0;
    std::size_t length = 0;
    for (std::size_t at = 0; at < token.size(); at += length) {
        const std::uint32_t code_point = decode(token, at, length);
        shown_length += is_control_or_format(code_point) ? 4 + hex_digits(code_point) : length;
    }
    std::string shown;
    shown.reserve(shown_length);
    for (std::size_t at = 0; at < token.size(); at += length) {
        const std::uint32_t code_point = decode(token, at, length);
        if (is_control_or_format(code_point)) {
            char hex[max_hex_digits];
            const auto end = std::to_chars(hex, hex + max_hex_digits, code_point, 16).ptr;
            shown += "\\u{";
            shown.append(hex, end);
            shown += '}';
        } else {
            shown.append(token.substr(at, length));
        }
    }
    return shown;
}

}  // namespace core
