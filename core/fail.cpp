#include "core/fail.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/checked.hpp"
#include "core/message.hpp"
#include "core/program_texts.hpp"

namespace core {

namespace {
FailHandler installed_handler = nullptr;
}

void set_fail_handler(FailHandler handler) { installed_handler = handler; }

void fail(std::string_view message) {
    if (installed_handler != nullptr) {
        installed_handler(message);
        std::abort();  // a handler that returns is a harness bug, never a certificate verdict
    }
    std::string line;
    line.reserve(message.size() + 7);  // the message may be hundreds of megabytes long
    line = "FAIL: ";
    line.append(message);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(1);
}

void fail_overflow(std::string_view label) { fail(message(program_texts.overflow, {label})); }

void fail_abs_overflow() { fail(program_texts.abs_overflow); }

}  // namespace core
