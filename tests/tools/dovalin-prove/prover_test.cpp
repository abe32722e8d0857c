// The dovalin-prove program from outside: its arguments, its refusal to write a certificate that
// would not pass, and the certificate it made, checked by the built verifier.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_program.hpp"

namespace {

using testing_support::run_program;

// A file counts as present only if it can be opened for reading.
bool exists(const std::string& path) { return std::ifstream(path).good(); }

TEST(Prover, RejectsBadArguments) {
    // Malformed command lines: no output path, a zero iteration count, a negative gap, an option
    // not in the help text, two output paths, and a start certificate that cannot be read.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--iterations", "0", "out.txt"}, {"--gap", "-1", "out.txt"}, {"--speed", "out.txt"}, {"a.txt", "b.txt"},
        {"--start", "/nonexistent/start.txt", "out.txt"}};
    // Each one must exit with status 2, put the usage line on standard error and print nothing on
    // standard output.
    for (const auto& arguments : cases) {
        const auto result = run_program(DOVALIN_PROVE_PATH, arguments);
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_NE(result.standard_error.find("usage: dovalin-prove"), std::string::npos);
        EXPECT_EQ(result.standard_output, "");
    }
}

TEST(Prover, HelpGoesToStandardOutput) {
    const auto result = run_program(DOVALIN_PROVE_PATH, {"--help"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    // rfind from position 0 only matches at the start, so the help must begin with the usage line.
    EXPECT_EQ(result.standard_output.rfind("usage: dovalin-prove ", 0), 0U) << result.standard_output;
    for (const char* option : {"--iterations", "--gap", "--start", "--help"})
        EXPECT_NE(result.standard_output.find(option), std::string::npos) << option;
}

TEST(Prover, WritesNothingWhenTheRoundingRefuses) {
    // One iteration leaves both sectors far from positive definite.
    const std::string output = testing_support::write_temporary_file("refused.txt", "") + ".new";
    // Appending .new to a fresh file's path names a file that does not exist yet, so a file found
    // there later could only have been written by the program.
    const auto result = run_program(DOVALIN_PROVE_PATH, {"--iterations", "1", output});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_NE(result.standard_error.find("iter      1  lower "), std::string::npos);
    EXPECT_NE(result.standard_error.find("dovalin-prove: a sector is not positive definite"), std::string::npos);
    EXPECT_EQ(result.standard_output, "");
    // Neither the certificate nor a .partial file may remain after a refusal.
    EXPECT_FALSE(exists(output));
    EXPECT_FALSE(exists(output + ".partial"));
}

TEST(Prover, StartsFromACertificate) {
    // The shipped candidate's multipliers pass as they stand, so one iteration from them is enough.
    const std::string output = testing_support::write_temporary_file("started.txt", "") + ".new";
    // The run must report reaching t = 0.443510, and the certificate it writes must then pass the
    // built verifier with status 0.
    const auto result = run_program(DOVALIN_PROVE_PATH, {"--start", SHIPPED_DIR "/candidate.txt", "--iterations", "1", output});
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_NE(result.standard_output.find("t = 0.443510 reached"), std::string::npos) << result.standard_output;
    EXPECT_EQ(run_program(DOVALIN_PATH, {output}).exit_status, 0);
}

// The whole standard output is compared byte for byte, so any change in the printed margins or in
// the delta_3 fraction fails the test.
TEST(Prover, ShippedCertificatePassesTheVerifier) {
    const auto result = run_program(DOVALIN_PATH, {SHIPPED_DIR "/made-by-dovalin-prove.txt"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.standard_output,
              "PASS: all 548 field distributions and RLT row budgets exact\n"
              "PASS: symmetric/antisymmetric PSD residual margins 443453452274370306000000000, "
              "443453555085617350000000000\n"
              "PASS: continuum lower bound equals candidate; delta_3 = 117/2192\n");
}

}  // namespace
