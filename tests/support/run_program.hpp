// Runs a built program and captures everything an end-to-end test compares byte for byte.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    std::string standard_output;
    std::string standard_error;
    int exit_status = -1;  // -1 when the program did not exit normally (a signal)
};

// Runs `program` with `arguments` (argv[1] onwards), standard input from /dev/null.
// `standard_output_path`, when given, replaces the captured standard output (e.g. /dev/full).
ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& standard_output_path = "");

// Writes `contents` to a fresh file under the test's temporary folder and returns its path.
std::string write_temporary_file(const std::string& name, const std::string& contents);

}  // namespace testing_support
