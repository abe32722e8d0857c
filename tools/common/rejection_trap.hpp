// Runs one of the verifiers' own checks in process and catches its rejection, so that a prover
// can refuse to write a certificate instead of ending, and a test can assert on the message.
#pragma once

#include <string>

#include "core/fail.hpp"

namespace tools {

// What `rejection_of` returns for an action that completes; no message of the programs reads so.
inline const std::string accepted = "(accepted)";

// Runs `action`; returns the message it rejects with, or `accepted`.
template <class Action>
std::string rejection_of(Action&& action) {
    try {
        action();
    } catch (const core::Rejection& rejection) {
        return rejection.message;
    }
    return accepted;
}

}  // namespace tools
