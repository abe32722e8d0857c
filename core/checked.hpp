// Certificate integers and the checked operations on them.
//
// Contract: `add`, `sub`, `mul` and `abs` return the exact mathematical result or reject the
// certificate through `fail` with the program's overflow message; there is no wrap-around and
// no saturation. The label names the quantity being computed and is the only thing the
// overflow message shows. Nothing is allocated or formatted unless the result does not fit.
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// A signed 128-bit two's-complement integer: -2^127 .. 2^127-1.
__extension__ typedef __int128 cert_int;
// Its unsigned companion, for magnitudes (2^127 included) and remainders.
__extension__ typedef unsigned __int128 cert_uint;
// Sizes, indices and how-many values: 0 .. 2^64-1.
using count = std::uint64_t;

inline constexpr cert_int cert_int_max = static_cast<cert_int>((static_cast<cert_uint>(1) << 127) - 1);
inline constexpr cert_int cert_int_min = -cert_int_max - 1;

// Reject with "overflow in {}" / "overflow {}" (the program's wording, applied by the entry)
// filled with `label`.
[[noreturn]] void fail_overflow(std::string_view label);
// Reject with "overflow in abs" / "abs overflow" (the program's wording, applied by the entry).
[[noreturn]] void fail_abs_overflow();

inline cert_int add(cert_int a, cert_int b, std::string_view label) {
    cert_int result;
    if (__builtin_add_overflow(a, b, &result)) fail_overflow(label);
    return result;
}

inline cert_int sub(cert_int a, cert_int b, std::string_view label) {
    cert_int result;
    if (__builtin_sub_overflow(a, b, &result)) fail_overflow(label);
    return result;
}

inline cert_int mul(cert_int a, cert_int b, std::string_view label) {
    cert_int result;
    if (__builtin_mul_overflow(a, b, &result)) fail_overflow(label);
    return result;
}

// -2^127 is the only argument whose absolute value does not fit.
inline cert_int abs(cert_int a) {
    if (a == cert_int_min) fail_abs_overflow();
    return a < 0 ? -a : a;
}

// The magnitude of any certificate integer, 2^127 included, as an unsigned value.
inline cert_uint magnitude(cert_int a) {
    const auto bits = static_cast<cert_uint>(a);
    return a < 0 ? ~bits + 1 : bits;
}

}  // namespace core
