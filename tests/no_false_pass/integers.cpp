// Certificate integers in decimal, both ways, and the overflow-checked steps of the recomputations.
#include <stdexcept>

#include "tests/no_false_pass/reference.hpp"

namespace reference {

// Accepts an optional sign followed by at least one decimal digit; an empty token or a lone sign
// is rejected. Example: "12" builds −1, then −12, and is negated at the end to 12.
integer value_of(const std::string& token) {
    std::size_t at = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '-' || token[0] == '+')) at = 1;
    if (at == token.size()) throw std::invalid_argument("not a numeral: " + token);
    integer value = 0;
    for (; at < token.size(); ++at) {
        if (token[at] < '0' || token[at] > '9') throw std::invalid_argument("not a numeral: " + token);
        // Accumulated negatively, so that -2^127 is reachable.
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_sub_overflow(value, token[at] - '0', &value)) {
            throw std::invalid_argument("out of range: " + token);
        }
    }
    // This negation fails only for the most negative magnitude, so that magnitude is in range only
    // with a leading '-'.
    if (!negative && __builtin_sub_overflow(0, value, &value)) throw std::invalid_argument("out of range: " + token);
    return value;
}

integer count_of(const std::string& token) {
    // Any leading '-' is refused, even "-0". The upper limit is 2^64 − 1.
    if (!token.empty() && token[0] == '-') throw std::invalid_argument("not a count: " + token);
    const integer value = value_of(token);
    if (value > static_cast<integer>(~0ULL)) throw std::invalid_argument("not a count: " + token);
    return value;
}

std::string decimal(integer value) {
    if (value == 0) return "0";
    std::string digits;
    const bool negative = value < 0;
    while (value != 0) {
        // value % 10 takes the sign of value, so negative digits are flipped, and value itself is
        // never negated. Example: −45 yields '5', then '4', giving "-45".
        const int digit = static_cast<int>(value % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
        value /= 10;
    }
    return negative ? "-" + digits : digits;
}

}  // namespace reference
