// The single way to reject a certificate.
//
// `fail` throws a `Rejection` carrying the message. It never returns, so every check is
// straight-line code, and the first violated condition ends the whole check wherever it is
// met. The program entry (entry.hpp) is the one place that catches it and turns it into a
// verdict; nothing in the checks prints.
//
// An overflow (checked.hpp) carries only its label: the two programs word it differently,
// and the entry words it with the program's texts.
#pragma once

#include <string>
#include <string_view>

#include "core/program_texts.hpp"

namespace core {

struct Rejection {
    enum class Kind { message, overflow, abs_overflow };
    Kind kind = Kind::message;
    std::string text;  // the message (without the "FAIL: " the program writes before it), or the label

    // The message as the program with these texts words it.
    std::string worded(const ProgramTexts& texts) const;
};

[[noreturn]] void fail(std::string_view message);

}  // namespace core
