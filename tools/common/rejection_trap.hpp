// Runs one of the verifiers' own checks in process and catches its rejection, so that a prover
// can refuse to write a certificate instead of ending, and a test can assert on the message.
#pragma once

#include <string>

#include "core/fail.hpp"

namespace tools {

// What a trap returns for an action that completes; no message of the programs reads so.
inline const std::string accepted = "(accepted)";

// Runs `action`; returns the message it rejects with, worded as the program with `texts`
// words it, or `accepted`.
template <class Action>
std::string rejection_of(const core::ProgramTexts& texts, Action&& action) {
    try {
        action();
    } catch (const core::Rejection& rejection) {
        return rejection.worded(texts);
    }
    return accepted;
}

// `rejection_of` for one program: trap(ketrane::texts)(action).
inline auto trap(const core::ProgramTexts& texts) {
    return [&texts](auto&& action) { return rejection_of(texts, action); };
}

}  // namespace tools
