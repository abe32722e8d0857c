#include "core/numeral.hpp"

namespace core {

namespace {

using u128 = cert_uint;  // magnitudes up to 2^127

// Accumulates the digits of `digits` (no sign) into a magnitude no larger than `limit`.
// Returns nothing for an empty string, a non-digit, or a value above `limit`.
std::optional<u128> parse_magnitude(std::string_view digits, u128 limit) {
    if (digits.empty()) return std::nullopt;
    const char* at = digits.data();
    const char* const end = at + digits.size();
    // Up to 19 digits fit in 64 bits without any test (10^19 - 1 < 2^64), and every limit
    // used here (2^64 - 1, 2^127 - 1 and 2^127) is above 10^19 - 1, so such a value always
    // fits.
    std::uint64_t head = 0;
    const char* const head_end = digits.size() > 19 ? at + 19 : end;
    for (; at < head_end; ++at) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at) - '0');
        if (digit > 9) return std::nullopt;
        head = head * 10 + digit;
    }
    u128 value = head;
    if (at == end) return value;
    // Beyond 19 digits every step is tested before it can pass `limit`.
    const u128 limit_tens = limit / 10;
    const auto limit_units = static_cast<unsigned>(limit % 10);
    for (; at < end; ++at) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at) - '0');
        if (digit > 9) return std::nullopt;
        if (value > limit_tens || (value == limit_tens && digit > limit_units)) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

std::optional<count> parse_count(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    const auto value = parse_magnitude(token, static_cast<count>(-1));
    if (!value) return std::nullopt;
    return static_cast<count>(*value);
}

std::optional<cert_int> parse_cert_int(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    const u128 largest_positive = static_cast<u128>(cert_int_max);
    const auto value = parse_magnitude(token, negative ? largest_positive + 1 : largest_positive);
    if (!value) return std::nullopt;
    // Two's complement negation in unsigned arithmetic reaches -2^127 without overflow.
    return negative ? static_cast<cert_int>(~*value + 1) : static_cast<cert_int>(*value);
}

}  // namespace core
