// ketrane's values for the shared core: its wording of the usage, argument-count and overflow
// messages, and its largest accepted certificate text. Passed to the core's entry as a value.
#pragma once

#include "core/program_texts.hpp"

namespace ketrane {

inline constexpr core::ProgramTexts texts{
    "usage: ketrane CERT", "too many arguments", "overflow in {}", "overflow in abs", 100000000};

}  // namespace ketrane
