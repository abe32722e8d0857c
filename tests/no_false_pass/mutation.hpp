// What the mutation tests share: the project's certificates that pass, as tokens, and one way
// to run a program on a changed certificate and compare everything it shows with the verdict
// it must give.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/entry.hpp"
#include "tests/no_false_pass/reference.hpp"

namespace no_false_pass {

// Every certificate file in certificates/<program>/, in name order; a name ending in .gz is
// a compressed one, which tokens_of_file reads through gzip.
std::vector<std::string> certificates_of(const std::string& program);

std::vector<std::string> tokens_of_file(const std::string& path);

// The position of the first token equal to `keyword`.
std::size_t index_of(const std::vector<std::string>& tokens, const std::string& keyword);

using Changes = std::vector<std::pair<std::size_t, reference::integer>>;

// `tokens` with the value at each position replaced for as long as this lives; the old values
// come back when it ends, so a certificate of millions of tokens is not copied per mutation.
class Changed {
public:
    Changed(std::vector<std::string>& tokens, const Changes& changes);
    ~Changed();
    Changed(const Changed&) = delete;
    Changed& operator=(const Changed&) = delete;
    const std::vector<std::string>& tokens() const { return tokens_; }

private:
    std::vector<std::string>& tokens_;
    std::vector<std::pair<std::size_t, std::string>> saved_;  // in the order they were changed
};

// The program's entry (`ketrane::verify`, `dovalin::verify`): the verdict its `main` prints.
using Verify = core::Verdict (*)(const char* path);

// Runs the program's entry in process on `tokens` (one per line, in an in-memory file) and
// expects `verdict`: either its PASS lines, or "FAIL: ...\n", the line its `main` writes.
void expect_verdict(Verify verify, const std::string& case_name, const std::vector<std::string>& tokens,
                    const std::string& verdict);

}  // namespace no_false_pass
