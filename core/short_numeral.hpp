// The value of a short run of ASCII digits, a word at a time.
//
// Nearly every token of a certificate is a decimal numeral of 1 to 18 digits (1 to 3 for an
// index, up to 16 for a multiplier and 13 for a factor entry, a few more with leading zeros).
// The token stream (tokens.hpp) finds such a run and checks that every byte of it is a digit;
// this file converts it without a branch per digit: the bytes that end at the run's last byte
// are loaded whole (sixteen into an SSE2 register, or eight per 64-bit word, and eight more for
// a run past sixteen digits), the bytes before the run are masked to zero (leading zeros), and
// the digits are folded pairwise into their value. Every x86-64 has SSE2; elsewhere the 64-bit
// words serve. The plain conversion reads byte by byte (numeral.hpp); the tests compare all
// three on every length with any bytes before the run.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

// Runs of up to this many digits take the short cut. 10^19 - 1 < 2^64: every such value fits a
// 64-bit word, hence a count and a certificate integer, with no test for overflow; and the
// three words read before the end of the run cover it.
inline constexpr unsigned short_digits_most = 19;
static_assert(std::numeric_limits<std::uint64_t>::digits10 >= static_cast<int>(short_digits_most),
              "every run of short_digits_most digits fits 64 bits");
// Bytes of text the conversion reads, all of them before the end of the run.
inline constexpr unsigned short_digits_reach = 3 * 8;
static_assert(short_digits_most <= short_digits_reach, "the run lies within the three words read");

// The eight bytes at `at`, the first one in the lowest byte of the word on any machine.
inline std::uint64_t load_eight(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The value of eight digit values 0..9, one per byte, the lowest byte the most significant.
// Each step joins neighbours within one lane: 10·9 + 9 = 99 fits a byte, 100·99 + 99 = 9999
// fits 16 bits, 10^4·9999 + 9999 fits 32 bits, so nothing carries from one lane into the next.
inline std::uint64_t eight_digits_value(std::uint64_t lanes) {
    lanes = (lanes * (10 << 8 | 1)) >> 8 & 0x00FF00FF00FF00FFULL;
    lanes = (lanes * (100 << 16 | 1)) >> 16 & 0x0000FFFF0000FFFFULL;
    return (lanes * (10000ULL << 32 | 1)) >> 32;
}

// Masks of the bytes that belong to a run of n digits ending at the top byte of the last of
// three words, each byte reduced to its low four bits (the digit's value): keep[n][w] for
// word w = 0 (the last eight bytes), 1, 2 (the earliest eight).
inline constexpr auto short_digits_keep = [] {
    std::array<std::array<std::uint64_t, 3>, short_digits_most + 1> keep{};
    for (unsigned n = 0; n <= short_digits_most; ++n) {
        for (unsigned w = 0; w < 3; ++w) {
            const unsigned after = 8 * w;  // digits after this word
            const unsigned in_word = n <= after ? 0 : (n - after > 8 ? 8 : n - after);
            keep[n][w] = in_word == 0 ? 0 : 0x0F0F0F0F0F0F0F0FULL << (8 * (8 - in_word));
        }
    }
    return keep;
}();

// The value of the `n` ASCII digits (1..19) that end just before `end`, eight at a time in a
// 64-bit word. Reads the short_digits_reach bytes before `end`, which must lie in the text.
inline std::uint64_t short_digits_value_plain(const char* end, unsigned n) {
    const auto& keep = short_digits_keep[n];
    const std::uint64_t last = eight_digits_value(load_eight(end - 8) & keep[0]);
    if (n <= 8) return last;
    const std::uint64_t middle = eight_digits_value(load_eight(end - 16) & keep[1]);
    if (n <= 16) return middle * 100000000 + last;
    const std::uint64_t first = eight_digits_value(load_eight(end - 24) & keep[2]);
    // first < 1000 here (n <= 19): first·10^16 + 10^16 - 1 < 10^19 < 2^64.
    return (first * 100000000 + middle) * 100000000 + last;
}

#if defined(__SSE2__)
// The same, sixteen digits at a time in an SSE2 register (every x86-64 has SSE2). 16-bit and
// 32-bit lanes hold 10·9 + 9, 100·99 + 99 = 9999 and 10^4·9999 + 9999 < 2^31 without overflow,
// and 9999 passes the signed saturation of the 32-to-16-bit pack unchanged.
inline std::uint64_t short_digits_value(const char* end, unsigned n) {
    // Up to eight digits (indices, types, zeros) fit one 64-bit word: fewer steps.
    if (n <= 8) return eight_digits_value(load_eight(end - 8) & short_digits_keep[n][0]);
    alignas(16) static constexpr unsigned char low_nibbles[32] = {
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    // The last min(n, 16) bytes before `end`, reduced to their values; earlier bytes to 0.
    const unsigned kept = n < 16 ? n : 16;
    const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low_nibbles + kept));
    const __m128i digits = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16)), keep);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ten_one = _mm_set1_epi32(1 << 16 | 10);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), ten_one),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), ten_one));
    const __m128i quads = _mm_madd_epi16(pairs, _mm_set1_epi32(1 << 16 | 100));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(quads, quads), _mm_set1_epi32(1 << 16 | 10000));
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
    const std::uint64_t sixteen = (both & 0xFFFFFFFF) * 100000000 + (both >> 32);
    if (n <= 16) return sixteen;
    const std::uint64_t first = eight_digits_value(load_eight(end - 24) & short_digits_keep[n][2]);
    // first < 1000 here (n <= 19): first·10^16 + 10^16 - 1 < 10^19 < 2^64.
    return first * 10000000000000000 + sixteen;
}
#else
inline std::uint64_t short_digits_value(const char* end, unsigned n) { return short_digits_value_plain(end, n); }
#endif

}  // namespace core
