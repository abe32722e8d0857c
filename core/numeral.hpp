// Decimal numerals as a certificate writes them.
//
// A count is an optional "+" followed by one or more ASCII digits, value at most 2^64-1.
// A certificate integer is an optional "+" or "-" followed by one or more ASCII digits, value
// in -2^127 .. 2^127-1 ("-0" is 0). Leading zeros are allowed in any number: the value, not
// the length, decides. Anything else, and any value out of range, is "not a numeral": the two
// are not told apart. Digits are read left to right in one pass, nothing is copied.
#pragma once

#include <optional>
#include <string_view>

#include "core/checked.hpp"

namespace core {

std::optional<count> parse_count(std::string_view token);
std::optional<cert_int> parse_cert_int(std::string_view token);

}  // namespace core
