// The program entry both verifiers share.
//
// Both take the program's texts (program_texts.hpp) as a value: its size limit and its wording
// of the usage, argument-count and overflow messages are all that differs between the programs.
//
// `verify` is the one way to check a certificate file: it loads the file within the
// program's size limit, hands its token stream to the program's checker and returns the
// verdict, the PASS lines or the message of the first violated condition in the program's
// wording. It prints nothing, so a prover or a test that calls it (through `ketrane::verify` or
// `dovalin::verify`) gets exactly the verdict the program gives, checks in the program's order.
//
// `run_program` is the body of both programs' `main` and the only code that writes: it checks
// the command line, calls the program's `verify`, and writes the PASS lines to standard output
// (exit status 0) or "FAIL: <message>\n" to standard error (exit status 1). A report that did
// not reach standard output is a rejection too.
#pragma once

#include <string>

#include "core/program_texts.hpp"
#include "core/tokens.hpp"

namespace core {

struct Verdict {
    bool passed = false;
    std::string text;  // passed: the PASS lines; otherwise the message, without "FAIL: " and newline
};

// A program's checks on a certificate's token stream: returns the PASS lines, rejects
// through `fail`.
using Checker = std::string (*)(T& tokens);

Verdict verify(const char* path, Checker checker, const ProgramTexts& texts);

int run_program(int argc, char** argv, const ProgramTexts& texts, Verdict (*verify_file)(const char* path));

}  // namespace core
