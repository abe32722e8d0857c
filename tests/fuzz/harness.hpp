// The whole road of one verifier run, in process, for fuzz targets.
//
// A run goes exactly the way the program goes after its command line: the program's entry
// (`ketrane::verify`, `dovalin::verify`) loads the file (here an in-memory file holding the
// fuzz input), reads its token stream and runs the checker, and returns the verdict that the
// program's `main` would print, so one process can run millions of certificates.
//
// Every verdict is then held against what a run may ever show. A rejection must print nothing
// on standard output, hold nothing but printable ASCII, stay short, and its message must be one
// the program can give on a certificate (the catalogue below); an acceptance must print exactly the program's PASS lines. Anything else,
// like a crash, a sanitizer report or a leak, is a finding: the harness aborts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/entry.hpp"

namespace fuzz {

// Message patterns. Literal text, with these placeholders:
//   {n}  an unsigned decimal integer as the program writes one (no sign, no leading zero)
//   {z}  a signed decimal integer as the program writes one
//   {f}  a fixed-point decimal, optionally negative
//   {t}  a token as a message shows it: one or more printable ASCII characters (the space
//        only in the "... (N bytes)" after a long token's first 40 code points)
using Patterns = std::vector<std::string>;

bool matches(std::string_view pattern, std::string_view text);

struct Program {
    core::Verdict (*verify)(const char* path);
    Patterns rejections;  // every message a certificate may be rejected with
    std::string report;   // the PASS lines, one pattern for all of them
    // What else an accepted report must satisfy, recomputed from its own numbers; may be null.
    bool (*report_sound)(std::string_view report) = nullptr;
    // The verdict recomputed independently from the certificate text ("PASS: ..." lines or
    // "FAIL: <message>\n"), or empty where the recomputation cannot judge the text; may be null.
    std::string (*recomputed)(std::string_view text) = nullptr;
};

struct Verdict {
    bool accepted = false;
    std::string message;  // the rejection message, when rejected
    std::string report;   // the PASS lines, when accepted
};

// Prepares the process once: the in-memory certificate file.
void initialise();

// Runs `program` on a file holding `text` and returns its verdict.
Verdict run(const Program& program, std::string_view text);

// Aborts with a description unless `verdict` is one that `program` may show for `text`.
void require_possible(const Program& program, std::string_view text, const Verdict& verdict);

// For the recomputations: `text` split at Unicode White_Space, decoded here again; false when
// the text is not well-formed UTF-8 (which the program rejects whole).
bool split_tokens(std::string_view text, std::vector<std::string>& tokens);

}  // namespace fuzz
