// The program entry both verifiers share: check the command line, load the certificate,
// hand its token stream to the program's checker, and make sure the report reached stdout.
//
// Returns the exit status (0) after the checker returned; every rejection ends the process
// inside, through `fail`, with status 1.
#pragma once

#include "core/tokens.hpp"

namespace core {

using Checker = void (*)(T& tokens);

int run_program(int argc, char** argv, Checker checker);

}  // namespace core
