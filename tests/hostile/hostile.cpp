/*
 * Describes the two programs under test and runs them. Each Program is built once, on the first
 * call of ketrane() or dovalin(), inside a function-local static. So the shipped certificate is
 * read from disk only then, and every test shares the same object. A test copies a Program's
 * tokens, edits them and turns them back into text with joined(). It then passes that text to
 * expect_on_text, which writes a temporary file, hands its path to expect_on_path to run and
 * compare, and deletes the file afterwards.
 */
#include "tests/hostile/hostile.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/run_program.hpp"

namespace hostile {

namespace {

// Reads the whole file as bytes and splits it with operator>> on strings, so any run of whitespace
// the stream recognises separates tokens and the original spacing is lost. A file that cannot be
// opened throws instead of yielding no tokens.
std::vector<std::string> tokens_of_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::istringstream text{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    return {std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};
}

// Root from which the certificate paths below are built; it comes from the build as a macro.
const std::string project = PROJECT_DIR;

}  // namespace

const Program& ketrane() {
    // If tokens_of_file throws, the exception leaves this first call and the static stays
    // uninitialised, so the next call tries again.
    static const Program program = [] {
        Program p;
        p.name = "ketrane";
        p.path = KETRANE_PATH;
        // text_test writes a single token of exactly this many bytes and expects it to be read
        // through to the keyword check, so this must not exceed what the program accepts.
        p.size_limit = 100000000;
        p.keywords = {"AP_KETRANE_V1", "L", "denom", "factor_scale", "diag", "triangles", "factor",
                      "claimed_multiplier_sum", "claimed_q_bound", "claimed_delta_bound"};
        // Compared byte for byte with standard output, including the trailing newline of each
        // line.
        p.shipped_pass =
            "PASS: exact box-SOS certificate (L=128, triangles=0, min residual margin=47183404755404000000)\n"
            "PASS: q_L >= -340730203/250000 = -1362.920812000\n"
            "PASS: delta_3 >= 1675269797/32768000000 = 0.051125176910\n";
        // Tests rejoin these tokens with separators of their own, so the shipped certificate must
        // still pass however it is respaced.
        p.shipped = tokens_of_file(project + "/certificates/ketrane/L128-diagonal.txt");
        // L = 4 with nothing but zeros: the residual is H itself, and row 1 of H has 4 on its
        // diagonal against 6 beside it. One triangle record of multiplier 0 changes nothing.
        p.zero = {"AP_KETRANE_V1", "L", "4", "denom", "1", "factor_scale", "1", "diag", "0", "0", "0", "0",
                  "triangles", "1", "0", "0", "1", "2", "0", "factor"};
        // Ten factor values fill positions 20 to 29. That puts claimed_multiplier_sum at 30 and
        // the q bound's numerator and denominator at 33 and 34, positions numerals_test
        // hard-codes.
        p.zero.insert(p.zero.end(), 10, "0");
        p.zero.insert(p.zero.end(), {"claimed_multiplier_sum", "0", "claimed_q_bound", "0", "1", "claimed_delta_bound",
                                     "1", "32"});
        // Written without the "FAIL: " prefix and the newline; failure() adds them.
        p.zero_verdict = "residual row 1 not diagonally dominant";
        return p;
    }();
    return program;
}

const Program& dovalin() {
    static const Program program = [] {
        Program p;
        p.name = "dovalin";
        p.path = DOVALIN_PATH;
        p.size_limit = 50000000;
        p.keywords = {"AP_DOVALIN_V1", "L", "denom", "factor_scale", "U", "V", "NA", "NB", "eta", "factor_sym",
                      "factor_anti"};
        p.shipped_pass =
            "PASS: all 548 field distributions and RLT row budgets exact\n"
            "PASS: symmetric/antisymmetric PSD residual margins 221754307448565254000000000, "
            "221754031514725292000000000\n"
            "PASS: continuum lower bound equals candidate; delta_3 = 117/2192\n";
        p.shipped = tokens_of_file(project + "/certificates/dovalin/candidate.txt");
        // Every value 0: the sectors are D times the folded quadratic matrix, whose first row
        // is not diagonally dominant.
        p.zero = {"AP_DOVALIN_V1", "L", "548", "denom", "1", "factor_scale", "1"};
        // Each table takes 274 * 274 = 75076 values and each triangle 274 * 275 / 2 = 37675.
        const std::size_t table = 274 * 274, triangle = 274 * 275 / 2;
        // Sections are emitted in this list's order, which must match the keyword order above for
        // the zero certificate to read without fault.
        for (const auto& [keyword, size] : {std::pair<const char*, std::size_t>{"U", table}, {"V", table},
                                            {"NA", triangle}, {"NB", triangle}, {"eta", 274},
                                            {"factor_sym", triangle}, {"factor_anti", triangle}}) {
            p.zero.emplace_back(keyword);
            p.zero.insert(p.zero.end(), size, "0");
        }
        p.zero_verdict = "PSD residual row 0";
        return p;
    }();
    return program;
}

// Every token is followed by the separator, so an empty vector gives an empty string and a
// nonempty one always ends in the separator. text_test's pop_back relies on the default separator
// being one byte.
std::string joined(const std::vector<std::string>& tokens, const std::string& separator) {
    std::string text;
    for (const std::string& token : tokens) {
        text += token;
        text += separator;
    }
    return text;
}

// A linear scan that returns the first match; a keyword absent from the tokens throws rather than
// yielding an out-of-range position.
std::size_t index_of(const std::vector<std::string>& tokens, const std::string& keyword) {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k] == keyword) return k;
    }
    throw std::runtime_error("no token " + keyword);
}

void expect_on_path(const Program& program, const std::string& case_name, const std::string& path,
                    const Expected& expected) {
    // The three comparisons are independent, so one wrong output does not hide the others.
    const auto result = testing_support::run_program(program.path, {path});
    EXPECT_EQ(result.standard_output, expected.standard_output) << program.name << ": " << case_name;
    // A message may be megabytes long; show only its start when it differs.
    if (result.standard_error != expected.standard_error) {
        ADD_FAILURE() << program.name << ": " << case_name << "\n  standard error: "
                      << result.standard_error.substr(0, 300) << "\n  expected: " << expected.standard_error.substr(0, 300);
    }
    EXPECT_EQ(result.exit_status, expected.exit_status) << program.name << ": " << case_name;
}

void expect_on_text(const Program& program, const std::string& case_name, const std::string& text,
                    const Expected& expected) {
    const std::string path = testing_support::write_temporary_file(program.name + "-hostile.txt", text);
    expect_on_path(program, case_name, path, expected);
    // The file is removed only after the run, since expect_on_path reads it by path.
    std::remove(path.c_str());
}

}  // namespace hostile
