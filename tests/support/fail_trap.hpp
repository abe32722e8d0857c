// Turns `fail` into an exception inside unit tests, so a test can assert on the exact message
// a check rejects with. Only tests install it; the programs end the process as they must.
#pragma once

#include <string>
#include <string_view>

#include "core/fail.hpp"

namespace testing_support {

struct Rejected {
    std::string message;
};

[[noreturn]] inline void throw_rejection(std::string_view message) { throw Rejected{std::string(message)}; }

// The message `action` rejects with, or "(accepted)" when it returns normally.
template <class Action>
std::string rejection_of(Action&& action) {
    core::set_fail_handler(throw_rejection);
    try {
        action();
    } catch (const Rejected& rejected) {
        core::set_fail_handler(nullptr);
        return rejected.message;
    }
    core::set_fail_handler(nullptr);
    return "(accepted)";
}

}  // namespace testing_support
