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

}  // namespace

std::string shown_token(std::string_view token) {
    std::string shown;
    shown.reserve(token.size());
    std::size_t at = 0;
    while (at < token.size()) {
        // Valid UTF-8: the lead byte gives the length of its character, and the whole
        // character lies inside the token.
        const auto lead = static_cast<unsigned char>(token[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t code_point = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            code_point = code_point << 6 | (static_cast<unsigned char>(token[at + k]) & 0x3Fu);
        }
        if (is_control_or_format(code_point)) {
            char hex[8];  // at most 10FFFF: six digits
            const auto end = std::to_chars(hex, hex + sizeof hex, code_point, 16).ptr;
            shown += "\\u{";
            shown.append(hex, end);
            shown += '}';
        } else {
            shown.append(token.substr(at, length));
        }
        at += length;
    }
    return shown;
}

}  // namespace core
