#include "core/shown_token.hpp"

#include <charconv>
#include <cstdint>

namespace core {

namespace {

// The length in bytes of the well-formed UTF-8 character that starts at `at`, and its code
// point; or length 1 and the byte itself when no well-formed character starts there.
std::uint32_t decode(std::string_view token, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(token[at + k]); };
    const unsigned char lead = byte(0);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t more;
    unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        if (lead == 0xE0) low = 0xA0;   // E0 80..9F would be overlong
        if (lead == 0xED) high = 0x9F;  // ED A0..BF would be a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        if (lead == 0xF0) low = 0x90;   // F0 80..8F would be overlong
        if (lead == 0xF4) high = 0x8F;  // F4 90.. would pass U+10FFFF
    } else {
        return lead;
    }
    if (token.size() - at <= more) return lead;
    if (byte(1) < low || byte(1) > high) return lead;
    std::uint32_t code_point = lead & (0x7Fu >> (more + 1));
    for (std::size_t k = 1; k <= more; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return lead;
        code_point = code_point << 6 | (byte(k) & 0x3Fu);
    }
    length = more + 1;
    return code_point;
}

constexpr std::size_t shown_code_points = 40;

}  // namespace

std::string shown_token(std::string_view token) {
    // At most 40 escapes of 10 bytes (`\u{10ffff}`) and the length of 20 digits at most.
    std::string shown;
    shown.reserve(shown_code_points * 10 + 32);
    std::size_t at = 0, length = 0;
    for (std::size_t count = 0; at < token.size() && count < shown_code_points; at += length, ++count) {
        const std::uint32_t code_point = decode(token, at, length);
        if (code_point >= 0x21 && code_point <= 0x7E && code_point != '\\') {
            shown.push_back(static_cast<char>(code_point));
        } else {
            char hex[8];  // at most 10FFFF: six digits
            const auto end = std::to_chars(hex, hex + sizeof hex, code_point, 16).ptr;
            shown += "\\u{";
            shown.append(hex, end);
            shown += '}';
        }
    }
    if (at < token.size()) {
        char digits[24];  // a std::size_t has at most 20 decimal digits
        const auto end = std::to_chars(digits, digits + sizeof digits, token.size()).ptr;
        shown += "... (";
        shown.append(digits, end);
        shown += " bytes)";
    }
    return shown;
}

}  // namespace core
