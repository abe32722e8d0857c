// How numbers are written into messages and PASS lines.
//
// Integers: plain decimal, a minus sign for negative values only, no leading zeros.
// Ratios: n and d each rounded to the nearest double, the double quotient written in fixed
// notation with exactly `digits` digits after the point, correctly rounded (ties to even).
// The exact fraction is always printed beside such a decimal; the decimal decides nothing.
#pragma once

#include <string>

#include "core/checked.hpp"

namespace core {

std::string decimal(cert_int value);
std::string decimal(cert_uint value);
std::string decimal(count value);
std::string ratio_decimal(cert_int numerator, cert_int denominator, int digits);

}  // namespace core
