// Runs one of the verifiers' own checks inside a prover: its rejection is caught here, so a
// prover can refuse to write a certificate instead of ending the process.
#pragma once

#include <string>

#include "core/fail.hpp"

namespace tools {

// Runs `action`; returns the message it rejects with, or "" when the action completes.
template <class Action>
std::string rejection_of(Action&& action) {
    try {
        action();
    } catch (const core::Rejection& rejection) {
        return rejection.message;
    }
    return "";
}

}  // namespace tools
