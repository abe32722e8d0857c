// The built prover end to end: a small certificate with cuts that the built verifier accepts
// with the very PASS lines the prover printed, refusals that leave no file, argument errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

#include <string>
#include <vector>

#include "tests/support/run_program.hpp"

namespace {

using testing_support::run_program;

const std::string prover = KETRANE_PROVE_PATH;
const std::string verifier = KETRANE_PATH;

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string fresh_path(const std::string& name) {
    const std::string path = testing_support::write_temporary_file(name, "");
    std::remove(path.c_str());
    return path;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string first_lines(const std::string& text, int count) {
    std::size_t at = 0;
    for (int n = 0; n < count && at != std::string::npos; ++n) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return text.substr(0, at);
}

// L = 64 is the smallest size whose bound with cuts (about 0.05142) beats PRS08.
TEST(Prover, SmallCertificateWithCutsPassesTheVerifier) {
    const std::string out = fresh_path("L64.txt");
    const auto run = run_program(prover, {"--rounds", "3", "--iterations", "30", "--cuts", "3000", "64", out});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_NE(run.standard_error.find("round 3/3: delta_3 >= "), std::string::npos) << run.standard_error;
    EXPECT_NE(run.standard_output.find("certified: delta_3 >= "), std::string::npos);
    EXPECT_EQ(run.standard_output.find("triangles=0,"), std::string::npos) << run.standard_output;

    const auto check = run_program(verifier, {out});
    EXPECT_EQ(check.exit_status, 0) << check.standard_error;
    EXPECT_EQ(check.standard_output, first_lines(run.standard_output, 3));
    EXPECT_EQ(check.standard_output.rfind("PASS: exact box-SOS certificate (L=64, triangles=", 0), 0U);

    // The last line caps every certificate at L = 64, this one included: the cap is not below
    // the certified bound (compared exactly).
    std::smatch certified, cap;
    const std::regex certified_line(R"(certified: delta_3 >= (\d+)/(\d+) = )");
    const std::regex cap_line(R"(\nbest possible: no box-SOS certificate at L=64 proves more than delta_3 >= (\d+)/(\d+) = [^\n]*\n$)");
    ASSERT_TRUE(std::regex_search(run.standard_output, certified, certified_line)) << run.standard_output;
    ASSERT_TRUE(std::regex_search(run.standard_output, cap, cap_line)) << run.standard_output;
    __extension__ typedef __int128 wide;  // products of two 63-bit numbers
    const auto number = [](const std::ssub_match& m) { return static_cast<wide>(std::stoll(m.str())); };
    EXPECT_GE(number(cap[1]) * number(certified[2]), number(certified[1]) * number(cap[2])) << run.standard_output;

    // The output is a function of the command line: the same bytes in the file and on standard
    // output, whatever the timing.
    const std::string again = fresh_path("L64-again.txt");
    const auto rerun = run_program(prover, {"--rounds", "3", "--iterations", "30", "--cuts", "3000", "64", again});
    ASSERT_EQ(rerun.exit_status, 0);
    EXPECT_EQ(rerun.standard_output, run.standard_output);
    EXPECT_EQ(contents(again), contents(out));
}

// Below L = 54 no relaxation with triangle cuts beats PRS08: refused before any search.
TEST(Prover, RefusesASizeThatCannotBeatPrs08BeforeSearching) {
    const std::string out = fresh_path("L52.txt");
    for (const char* size : {"52", "8"}) {
        const auto run = run_program(prover, {size, out});
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_NE(run.standard_error.find(std::string("ketrane-prove: error: L=") + size +
                                          " cannot beat PRS08 (1675/32768 = 0.0511169): no relaxation with triangle "
                                          "cuts below L=54 does; the smallest L that can is 54\n"),
                  std::string::npos)
            << run.standard_error;
        EXPECT_EQ(run.standard_error.find("round 1/"), std::string::npos);
        EXPECT_EQ(run.standard_output, "");
    }
    EXPECT_FALSE(exists(out));
}

// Diagonal multipliers alone cannot beat PRS08 at L = 64: the rounding refuses and nothing is
// written, but the cap on every certificate at L is still printed, alone.
TEST(Prover, RefusalStillPrintsTheCap) {
    const std::string out = fresh_path("refused64.txt");
    const auto run = run_program(prover, {"--cuts", "0", "64", out});
    EXPECT_EQ(run.exit_status, 1) << run.standard_error;
    EXPECT_NE(run.standard_error.find("does not improve PRS08"), std::string::npos) << run.standard_error;
    EXPECT_EQ(run.standard_output.rfind("best possible: no box-SOS certificate at L=64 proves more than delta_3 >= ", 0), 0U)
        << run.standard_output;
    EXPECT_EQ(run.standard_output.find('\n'), run.standard_output.size() - 1) << run.standard_output;
    EXPECT_FALSE(exists(out));
}

TEST(Prover, HelpGoesToStandardOutput) {
    const auto run = run_program(prover, {"--help"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.standard_error, "");
    EXPECT_EQ(run.standard_output.rfind("usage: ketrane-prove ", 0), 0U) << run.standard_output;
    for (const char* option : {"--cuts", "--per-round", "--rounds", "--iterations", "--seed", "--start", "--help"})
        EXPECT_NE(run.standard_output.find(option), std::string::npos) << option;
}

TEST(Prover, ArgumentErrors) {
    const std::string out = fresh_path("never.txt");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"17", out}, "L must be even (got 17)"},
        {{"514", out}, "L must be between 8 and 512 (got 514)"},
        {{"6", out}, "L must be between 8 and 512 (got 6)"},
        {{"sixty", out}, "L must be a non-negative whole number (got \"sixty\")"},
        {{"64"}, "expected L and OUTPUT"},
        {{"--cuts", "-5", "64", out}, "--cuts must be a non-negative whole number"},
        {{"--cuts", "2000001", "64", out}, "--cuts must be at most 2000000"},
        {{"--fast", "1", "64", out}, "unknown option --fast"},
        {{"64", "/nonexistent-folder/cert.txt"}, "cannot write /nonexistent-folder/cert.txt: No such file or directory"},
        {{"--start", "/nonexistent-folder/start.txt", "64", out}, "cannot read start /nonexistent-folder/start.txt"},
    };
    for (const auto& c : cases) {
        const auto run = run_program(prover, c.args);
        EXPECT_EQ(run.exit_status, 2) << c.message;
        EXPECT_NE(run.standard_error.find("ketrane-prove: error: " + c.message), std::string::npos) << run.standard_error;
        EXPECT_NE(run.standard_error.find("usage: ketrane-prove"), std::string::npos);
    }
    EXPECT_FALSE(exists(out));
}

}  // namespace
