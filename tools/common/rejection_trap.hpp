// Runs the verifiers' own checks inside a prover: a rejection becomes an exception that is
// caught here, so a prover can refuse to write a certificate instead of ending the process.
#pragma once

#include <string>
#include <string_view>

#include "core/fail.hpp"

namespace tools {

struct Rejection {
    std::string message;
};

[[noreturn]] inline void throw_rejection(std::string_view message) { throw Rejection{std::string(message)}; }

// Runs `action` with the verifier's rejections turned into exceptions; returns the message, or
// "" when the action completes.
template <class Action>
std::string rejection_of(Action&& action) {
    core::set_fail_handler(throw_rejection);
    try {
        action();
    } catch (const Rejection& rejected) {
        core::set_fail_handler(nullptr);
        return rejected.message;
    }
    core::set_fail_handler(nullptr);
    return "";
}

}  // namespace tools
