// What tells the two programs apart in the shared core: their wording of the usage,
// argument-count and overflow messages, and their largest accepted certificate text. The core
// holds no program's values: each program passes its own (ketrane/program_texts.hpp,
// dovalin/program_texts.hpp) to the entry as a value, and a rejection is worded with them
// only where it becomes a verdict (Rejection::worded).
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

}  // namespace core
