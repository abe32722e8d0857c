// dovalin's values for the shared core: its wording of the usage, argument-count and overflow
// messages, and its largest accepted certificate text. Passed to the core's entry as a value.
#pragma once

#include "core/program_texts.hpp"

namespace dovalin {

inline constexpr core::ProgramTexts texts{
    "usage: dovalin CERT", "too many args", "overflow {}", "abs overflow", 50000000};

}  // namespace dovalin
