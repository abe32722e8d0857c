// What the hostile-input tests share: both built programs, certificates of each as editable
// tokens, and one way to run a program and compare everything it shows (standard output,
// standard error, exit status) byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hostile {

struct Program {
    std::string name;
    std::string path;
    std::size_t size_limit;
    std::vector<std::string> keywords;  // in certificate order, the first one opening the file
    std::string shipped_pass;           // the PASS lines of the shipped certificate
    std::vector<std::string> shipped;   // the shipped certificate that passes, as tokens
    std::vector<std::string> zero;      // a certificate read without fault that fails ...
    std::string zero_verdict;           // ... with this message, in the checks after reading
};

const Program& ketrane();
const Program& dovalin();
inline std::vector<const Program*> both() { return {&ketrane(), &dovalin()}; }

struct Expected {
    std::string standard_output;
    std::string standard_error;
    int exit_status;
};

inline Expected failure(const std::string& message) { return {"", "FAIL: " + message + "\n", 1}; }
inline Expected passes(const Program& program) { return {program.shipped_pass, "", 0}; }

// The tokens joined by `separator`, the last one followed by it too.
std::string joined(const std::vector<std::string>& tokens, const std::string& separator = "\n");

// The position of the first token equal to `keyword`.
std::size_t index_of(const std::vector<std::string>& tokens, const std::string& keyword);

// Runs `program` on a file holding `text` (removed afterwards) and compares what it shows.
void expect_on_text(const Program& program, const std::string& case_name, const std::string& text,
                    const Expected& expected);
// Runs `program` with `path` as its one argument.
void expect_on_path(const Program& program, const std::string& case_name, const std::string& path,
                    const Expected& expected);

}  // namespace hostile
