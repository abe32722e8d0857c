// A token as the keyword message must show it, derived again from the rule as it is stated:
// the list of control and format characters is kept here in the words of that rule and read
// once, and the UTF-8 is decoded without trusting any byte.
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/no_false_pass/reference.hpp"

namespace reference {

namespace {

// General categories Cc and Cf of Unicode 14.0.
const char* const control_and_format =
    "0000-001F 007F-009F 00AD 0600-0605 061C 06DD 070F 0890-0891 08E2 180E 200B-200F 202A-202E "
    "2060-2064 2066-206F FEFF FFF9-FFFB 110BD 110CD 13430-13438 1BCA0-1BCA3 1D173-1D17A E0001 E0020-E007F";

bool escaped(unsigned long code_point) {
    static const std::vector<std::pair<unsigned long, unsigned long>> ranges = [] {
        std::vector<std::pair<unsigned long, unsigned long>> out;
        std::istringstream words(control_and_format);
        std::string word;
        while (words >> word) {
            const std::size_t dash = word.find('-');
            const unsigned long first = std::stoul(word.substr(0, dash), nullptr, 16);
            out.emplace_back(first, dash == std::string::npos ? first : std::stoul(word.substr(dash + 1), nullptr, 16));
        }
        return out;
    }();
    for (const auto& [first, last] : ranges) {
        if (first <= code_point && code_point <= last) return true;
    }
    return false;
}

}  // namespace

std::string shown_token(const std::string& token) {
    std::string shown;
    std::size_t at = 0;
    while (at < token.size()) {
        const auto lead = static_cast<unsigned char>(token[at]);
        int more;
        unsigned long code_point;
        if (lead >> 7 == 0) {
            more = 0, code_point = lead;
        } else if (lead >> 5 == 0x6) {
            more = 1, code_point = lead & 0x1Fu;
        } else if (lead >> 4 == 0xE) {
            more = 2, code_point = lead & 0x0Fu;
        } else if (lead >> 3 == 0x1E) {
            more = 3, code_point = lead & 0x07u;
        } else {
            throw std::invalid_argument("not UTF-8");
        }
        if (token.size() - at <= static_cast<std::size_t>(more)) throw std::invalid_argument("not UTF-8");
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(token[at + static_cast<std::size_t>(k)]);
            if (next >> 6 != 0x2) throw std::invalid_argument("not UTF-8");
            code_point = code_point << 6 | (next & 0x3Fu);
        }
        if (escaped(code_point)) {
            char text[16];
            std::snprintf(text, sizeof text, "\\u{%lx}", code_point);
            shown += text;
        } else {
            shown.append(token, at, static_cast<std::size_t>(more) + 1);
        }
        at += static_cast<std::size_t>(more) + 1;
    }
    return shown;
}

}  // namespace reference
