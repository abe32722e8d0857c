#include "core/utf8.hpp"

#include <cstring>

namespace core {

bool Utf8Validator::feed(const unsigned char* bytes, std::size_t length) {
    if (!valid_) return false;
    std::size_t at = 0;
    while (at < length) {
        if (pending_ == 0) {
            // Thirty-two, then eight ASCII bytes at a time: certificates are almost entirely
            // ASCII, and a file is validated as it is read, so this runs at memory speed.
            while (length - at >= 32) {
                std::uint64_t words[4];
                std::memcpy(words, bytes + at, 32);
                if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) != 0) break;
                at += 32;
            }
            while (length - at >= 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes + at, 8);
                if ((word & 0x8080808080808080ULL) != 0) break;
                at += 8;
            }
            if (at == length) break;
            const unsigned char lead = bytes[at++];
            if (lead < 0x80) continue;
            if (lead >= 0xC2 && lead <= 0xDF) {
                pending_ = 1, next_low_ = 0x80, next_high_ = 0xBF;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                pending_ = 2;
                next_low_ = lead == 0xE0 ? 0xA0 : 0x80;   // E0 80..9F would be overlong
                next_high_ = lead == 0xED ? 0x9F : 0xBF;  // ED A0..BF would be a surrogate
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                pending_ = 3;
                next_low_ = lead == 0xF0 ? 0x90 : 0x80;   // F0 80..8F would be overlong
                next_high_ = lead == 0xF4 ? 0x8F : 0xBF;  // F4 90.. would pass U+10FFFF
            } else {
                valid_ = false;  // 80..C1 (continuation or overlong lead) and F5..FF
                return false;
            }
        } else {
            const unsigned char next = bytes[at++];
            if (next < next_low_ || next > next_high_) {
                valid_ = false;
                return false;
            }
            --pending_;
            next_low_ = 0x80, next_high_ = 0xBF;
        }
    }
    return true;
}

}  // namespace core
