// bench_split_floor FILE: the least a reader that handles one token at a time must do.
//
// Loads the file exactly as both verifiers do (core::load_certificate: one owned buffer, read
// once, UTF-8 validated), then splits the text at ASCII whitespace with the verifiers' 64-byte
// masks (classify_block) and converts every token of 1 to 19 bytes (but those that end within
// the first 24 bytes of the text) with their word-at-a-time conversion (short_digits_value), as
// if it were all digits. Nothing is checked: no sign, no digit test, no keyword, no record, no
// range, no table. A verifier that reads its numerals this way can be no faster than this on the
// same file. Prints the token count and a sum of the values (so that nothing can be optimised
// away).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/fail.hpp"
#include "core/load.hpp"
#include "core/short_numeral.hpp"
#include "core/tokens.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_split_floor FILE\n");
        return 2;
    }
    std::string_view text;
    std::optional<core::CertificateText> loaded;
    try {
        loaded.emplace(core::load_certificate(argv[1], 100000000));
        text = loaded->view();
    } catch (const core::Rejection&) {
        std::fprintf(stderr, "bench_split_floor: cannot load %s\n", argv[1]);
        return 2;
    }
    // The conversion reads the 24 bytes before a token's end, and the masks 64 bytes at a time:
    // the first block and the last (partial) one go through a padded copy.
    const char* const begin = text.data();
    const std::size_t size = text.size();
    std::uint64_t tokens = 0, sum = 0;
    std::size_t token_start = 0;
    bool in_token = false;
    char padded[3 * 64];
    for (std::size_t block = 0; block < size; block += 64) {
        // This block's reads see text position p at origin + (p - from).
        const char* origin = begin;
        std::size_t from = 0;
        if (block < 64 || size - block < 64) {
            std::memset(padded, ' ', sizeof padded);
            from = block < 64 ? 0 : block - 64;
            std::memcpy(padded, begin + from, std::min<std::size_t>(size - from, 128));
            origin = padded;
        }
        const char* const bytes = origin + (block - from);
        const core::ByteMasks masks = core::classify_block(bytes);
        std::uint64_t boundaries = masks.spaces ^ (masks.spaces << 1 | (in_token ? 0 : 1));
        // Each set bit is where a token starts (a byte after a space) or ends (a space after a byte).
        while (boundaries != 0) {
            const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(boundaries));
            boundaries &= boundaries - 1;
            if (!in_token) {
                token_start = at;
            } else {
                const std::size_t length = at - token_start;
                ++tokens;
                if (length <= core::short_digits_most && at >= core::short_digits_reach) {
                    sum += core::short_digits_value(origin + (at - from), static_cast<unsigned>(length));
                }
            }
            in_token = !in_token;
        }
    }
    if (in_token) ++tokens;
    std::printf("%llu tokens, sum %llu\n", static_cast<unsigned long long>(tokens), static_cast<unsigned long long>(sum));
    return 0;
}
