// What the mutation tests share: the project's certificates that pass, as tokens, and one way
// to run a program on a changed certificate and compare everything it shows with the verdict
// it must give.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/no_false_pass/reference.hpp"

namespace no_false_pass {

// Every certificate file in certificates/<program>/, in name order; a name ending in .gz is
// a compressed one, which tokens_of_file reads through gzip.
std::vector<std::string> certificates_of(const std::string& program);

std::vector<std::string> tokens_of_file(const std::string& path);

// The position of the first token equal to `keyword`.
std::size_t index_of(const std::vector<std::string>& tokens, const std::string& keyword);

using Changes = std::vector<std::pair<std::size_t, reference::integer>>;

// `tokens` with the value at each position replaced.
std::vector<std::string> changed(std::vector<std::string> tokens, const Changes& changes);

// Runs the program at `program_path` on `tokens` and expects `verdict`: either its PASS lines
// on standard output with status 0, or "FAIL: ...\n" on standard error with status 1.
void expect_verdict(const std::string& program_path, const std::string& case_name,
                    const std::vector<std::string>& tokens, const std::string& verdict);

}  // namespace no_false_pass
