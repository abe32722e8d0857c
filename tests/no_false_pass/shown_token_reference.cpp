// A token as the keyword message must show it, derived again from the rule as it is stated:
// printable ASCII other than the backslash as it is, every other code point as \u{hex}, the
// first 40 code points only, then "... (N bytes)". The UTF-8 is decoded without trusting any
// byte: a byte that starts no well-formed character is one code point, its own value.
#include <cstdio>
#include <string>
#include <utility>

#include "tests/no_false_pass/reference.hpp"

namespace reference {

namespace {

// The well-formed character at `at`: its code point and length, or the byte alone.
std::pair<unsigned long, std::size_t> next_code_point(const std::string& token, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(token[at + k]); };
    const unsigned long lead = byte(0);
    std::size_t length;
    unsigned long code_point, smallest;
    if (lead < 0x80) return {lead, 1};
    if (lead >> 5 == 0x6) {
        length = 2, code_point = lead & 0x1F, smallest = 0x80;
    } else if (lead >> 4 == 0xE) {
        length = 3, code_point = lead & 0x0F, smallest = 0x800;
    } else if (lead >> 3 == 0x1E) {
        length = 4, code_point = lead & 0x07, smallest = 0x10000;
    } else {
        return {lead, 1};
    }
    if (token.size() - at < length) return {lead, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if (byte(k) >> 6 != 0x2) return {lead, 1};
        code_point = code_point << 6 | (byte(k) & 0x3F);
    }
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (code_point < smallest || surrogate || code_point > 0x10FFFF) return {lead, 1};
    return {code_point, length};
}

}  // namespace

std::string shown_token(const std::string& token) {
    std::string shown;
    std::size_t at = 0;
    for (int count = 0; count < 40 && at < token.size(); ++count) {
        const auto [code_point, length] = next_code_point(token, at);
        if (code_point > 0x20 && code_point < 0x7F && code_point != '\\') {
            shown += static_cast<char>(code_point);
        } else {
            char text[16];
            std::snprintf(text, sizeof text, "\\u{%lx}", code_point);
            shown += text;
        }
        at += length;
    }
    if (at < token.size()) shown += "... (" + std::to_string(token.size()) + " bytes)";
    return shown;
}

}  // namespace reference
