// The message a check rejects with, so that a unit test can assert on it exactly.
#pragma once

#include <string>

#include "core/fail.hpp"

namespace testing_support {

// The message `action` rejects with, or "(accepted)" when it returns normally.
template <class Action>
std::string rejection_of(Action&& action) {
    try {
        action();
    } catch (const core::Rejection& rejection) {
        return rejection.message;
    }
    return "(accepted)";
}

}  // namespace testing_support
