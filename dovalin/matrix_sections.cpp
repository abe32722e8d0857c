/*
 * Reads the two symmetric multiplier tables and the two lower-triangular factors of a continuum
 * certificate. Each starts with its keyword, followed by 37675 entries by rows, and each entry's
 * range is checked before the next token is read.
 */
#include "dovalin/matrix_sections.hpp"

#include "core/fail.hpp"

namespace dovalin {

namespace {

constexpr cert_int largest_sym_entry = 1000000000000000;  // 10^15
constexpr cert_int largest_factor_entry = 1000000000000;  // 10^12

}  // namespace

TableMatrix read_sym(core::T& tokens, std::string_view keyword) {
    tokens.e(keyword);
    TableMatrix matrix(table_size, 0);
    for (count i = 0; i < half; ++i) {
        for (count j = 0; j <= i; ++j) {
            const cert_int value = tokens.z(keyword);
            if (value < 0 || value > largest_sym_entry) core::fail("N range");
            // Diagonal entries write the same element twice. The cast is exact because every entry
            // is at most 10^15.
            matrix[i * half + j] = static_cast<std::int64_t>(value);
            matrix[j * half + i] = static_cast<std::int64_t>(value);
        }
    }
    return matrix;
}

FactorMatrix read_factor(core::T& tokens, std::string_view keyword) {
    tokens.e(keyword);
    // The zero fill is what keeps the upper triangle zero, since only (i, j) with j <= i is ever
    // written.
    FactorMatrix matrix(table_size, 0);
    for (count i = 0; i < half; ++i) {
        for (count j = 0; j <= i; ++j) {
            const cert_int value = tokens.z(keyword);
            // -2^127 has no absolute value: "abs overflow" comes before the range.
            if (core::abs(value) > largest_factor_entry) core::fail("factor range");
            matrix[i * half + j] = static_cast<std::int64_t>(value);
        }
    }
    return matrix;
}

}  // namespace dovalin
