// The single way to reject a certificate.
//
// `fail` writes "FAIL: <message>\n" to standard error, flushes standard output and ends the
// process with status 1. It never returns, so every check is straight-line code.
//
// A test or fuzz harness may install a handler that receives the message instead (and must
// not return, typically by throwing); the programs themselves never install one.
#pragma once

#include <string_view>

namespace core {

[[noreturn]] void fail(std::string_view message);

using FailHandler = void (*)(std::string_view message);
// Installs `handler` for every later `fail`; nullptr restores the process-ending default.
void set_fail_handler(FailHandler handler);

}  // namespace core
