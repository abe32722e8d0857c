#include "core/display.hpp"

#include <cstdio>

namespace core {

std::string decimal(cert_uint value) {
    char digits[40];  // 2^128 - 1 has 39 decimal digits
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    std::string out;
    while (length > 0) out.push_back(digits[--length]);
    return out;
}

std::string decimal(cert_int value) {
    // The magnitude of -2^127 is 2^127, representable only unsigned.
    std::string digits = decimal(magnitude(value));
    return value < 0 ? "-" + digits : digits;
}

std::string decimal(count value) { return decimal(static_cast<cert_uint>(value)); }

std::string ratio_decimal(cert_int numerator, cert_int denominator, int digits) {
    // The conversions round to nearest, ties to even; glibc's printf rounds the double's
    // exact binary value correctly, ties to even, in the default rounding mode.
    const double quotient = static_cast<double>(numerator) / static_cast<double>(denominator);
    // |quotient| < 2^128 < 10^39 unless a denominator is 0, which no caller passes; the
    // buffer holds any finite double's 309 integer digits regardless.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", digits, quotient);
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace core
