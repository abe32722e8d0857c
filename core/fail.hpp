// The single way to reject a certificate.
//
// `fail` throws a `Rejection` carrying the message. It never returns, so every check is
// straight-line code, and the first violated condition ends the whole check wherever it is
// met. The program entry (entry.hpp) is the one place that catches it and turns it into a
// verdict; nothing in the checks prints.
#pragma once

#include <string>
#include <string_view>

namespace core {

struct Rejection {
    std::string message;  // without the "FAIL: " the program writes before it
};

[[noreturn]] void fail(std::string_view message);

}  // namespace core
