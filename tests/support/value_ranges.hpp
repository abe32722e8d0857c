// The ranges both certificates accept, one row per bounded value: the tests take the numerals
// at and just beyond each bound from this one table instead of writing them out.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

struct ValueRange {
    std::string_view program;  // "ketrane" or "dovalin"
    std::string_view value;    // its label, or the keyword of its section
    long long lowest, highest;  // the accepted range, both ends included
    std::string_view message;  // what a value outside it gets

    std::string low() const { return std::to_string(lowest); }
    std::string high() const { return std::to_string(highest); }
    std::string below() const { return std::to_string(lowest - 1); }
    std::string above() const { return std::to_string(highest + 1); }
};

inline constexpr long long e9 = 1000000000, e12 = 1000000000000, e15 = 1000000000000000;

inline constexpr ValueRange value_ranges[] = {
    {"ketrane", "L", 2, 512, "parameter range"},  // and even
    {"ketrane", "D", 1, e9, "parameter range"},
    {"ketrane", "R", 1, e9, "parameter range"},
    {"ketrane", "diag", 0, e15, "diag range"},
    {"ketrane", "triangle count", 0, 2000000, "too many triangles"},
    {"ketrane", "lambda", 0, e15, "invalid triangle"},
    {"ketrane", "factor", -e12, e12, "factor range"},
    {"dovalin", "L", 548, 548, "parameters"},
    {"dovalin", "D", 1, e9, "parameters"},
    {"dovalin", "R", 1, e9, "parameters"},
    {"dovalin", "U", 0, e15, "matrix range"},
    {"dovalin", "V", 0, e15, "matrix range"},
    {"dovalin", "NA", 0, e15, "N range"},
    {"dovalin", "NB", 0, e15, "N range"},
    {"dovalin", "eta", 0, e15, "eta range"},
    {"dovalin", "factor_sym", -e12, e12, "factor range"},
    {"dovalin", "factor_anti", -e12, e12, "factor range"},
};

inline const ValueRange& value_range(std::string_view program, std::string_view value) {
    for (const ValueRange& range : value_ranges) {
        if (range.program == program && range.value == value) return range;
    }
    throw std::logic_error("no range for " + std::string(value));
}

}  // namespace testing_support
