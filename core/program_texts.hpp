// The only differences between the two programs' shared core: their wording of the usage,
// argument-count and overflow messages, and their largest accepted certificate text.
// Each program picks its column by defining `program_texts` (ketrane/program_texts.cpp,
// dovalin/program_texts.cpp); the core reads nothing else that is program-specific.
#pragma once

#include <cstddef>
#include <string_view>

namespace core {

struct ProgramTexts {
    std::string_view usage;           // no argument given
    std::string_view too_many_args;   // two or more arguments given
    std::string_view overflow;        // template with one "{}" for the label
    std::string_view abs_overflow;    // the absolute value of -2^127
    std::size_t size_limit;           // largest accepted certificate text, in bytes
};

inline constexpr ProgramTexts ketrane_texts{
    "usage: ketrane CERT", "too many arguments", "overflow in {}", "overflow in abs", 100000000};

inline constexpr ProgramTexts dovalin_texts{
    "usage: dovalin CERT", "too many args", "overflow {}", "abs overflow", 50000000};

extern const ProgramTexts& program_texts;

}  // namespace core
