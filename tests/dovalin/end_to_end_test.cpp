// End-to-end: the built dovalin on certificate files, standard output, standard error and exit
// status compared byte for byte. Certificates are made here from the all-zero certificate or
// from the shipped one, each changed at one place.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"
#include "tests/support/value_ranges.hpp"

namespace {

using testing_support::run_program;
using testing_support::write_temporary_file;
using count = std::size_t;

// The built program and the shipped certificate, which must pass unchanged; Certificate::shipped
// reads the same file.
const std::string dovalin = DOVALIN_PATH;
const std::string shipped_candidate = std::string(PROJECT_DIR) + "/certificates/dovalin/candidate.txt";

// Both PSD margins appear in full decimal; the second is the value pass_report is checked with in
// candidate_score_test.
const std::string candidate_pass =
    "PASS: all 548 field distributions and RLT row budgets exact\n"
    "PASS: symmetric/antisymmetric PSD residual margins 221754307448565254000000000, 221754031514725292000000000\n"
    "PASS: continuum lower bound equals candidate; delta_3 = 117/2192\n";

struct Section {
    const char* keyword;
    count size;
};

// The sections after the header, in certificate order; their ranges are in value_ranges.hpp.
constexpr count triangle = 274 * 275 / 2;
// U and V hold 274·274 = 75076 values each, the four triangle sections 274·275/2 = 37675 each, and
// eta 274. With seven header tokens and seven keywords, the zero certificate has 301140 tokens.
const Section sections[] = {
    {"U", 274 * 274}, {"V", 274 * 274}, {"NA", triangle}, {"NB", triangle}, {"eta", 274},
    {"factor_sym", triangle}, {"factor_anti", triangle},
};
// The enumerators follow the order of sections[], so a SectionIndex doubles as an index into it
// and as the bound of keyword_at's sum.
enum SectionIndex { U, V, NA, NB, eta, factor_sym, factor_anti };
constexpr count header_tokens = 7;  // AP_DOVALIN_V1 L 548 denom D factor_scale R
// The values of L, D and R sit at positions 2, 4 and 6 of the header, after their labels at 1, 3
// and 5.
constexpr count denom_value = 4, factor_scale_value = 6, l_value = 2;

// A certificate as editable tokens.
struct Certificate {
    std::vector<std::string> tokens;

    // All values 0: every section at its full size, D = R = 1.
    static Certificate zero() {
        // L = 548 and D = R = 1 are all in range, so this certificate reaches the computations and
        // fails with zero_verdict.
        Certificate cert;
        cert.tokens = {"AP_DOVALIN_V1", "L", "548", "denom", "1", "factor_scale", "1"};
        for (const Section& section : sections) {
            cert.tokens.emplace_back(section.keyword);
            cert.tokens.insert(cert.tokens.end(), section.size, "0");
        }
        return cert;
    }

    // Splits the whole file on whitespace; text() then writes one token per line, and the passing
    // run shows the program accepts that layout.
    static Certificate shipped() {
        std::ifstream in(shipped_candidate, std::ios::binary);
        std::istringstream text{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
        return Certificate{{std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()}};
    }

    // Each earlier section adds its keyword plus its values: keyword_at(V) = 7 + 1 + 75076 =
    // 75084, and keyword_at(NA) = 75084 + 75077 = 150161.
    static count keyword_at(SectionIndex s) {
        count at = header_tokens;
        for (int k = 0; k < s; ++k) at += 1 + sections[k].size;
        return at;
    }
    std::string& keyword(SectionIndex s) { return tokens[keyword_at(s)]; }
    // Value k follows the keyword. In a triangle section, entry (i, j) is value i(i+1)/2 + j, so
    // (150, 75) is 11325 + 75 = 11400.
    std::string& value(SectionIndex s, count k) { return tokens[keyword_at(s) + 1 + k]; }
    // Entry (i, j), j <= i, of a lower-triangle section.
    std::string& entry(SectionIndex s, count i, count j) { return value(s, i * (i + 1) / 2 + j); }

    std::string text() const {
        std::string out;
        for (const std::string& token : tokens) {
            out += token;
            out += '\n';
        }
        return out;
    }
};

struct Expected {
    std::string standard_output;
    std::string standard_error;
    int exit_status;
};

// A failed run prints nothing to standard output, one FAIL line to standard error, and exits with
// status 1.
Expected failure(const std::string& message) { return {"", "FAIL: " + message + "\n", 1}; }

void expect_run(const std::string& name, const std::string& text, const Expected& expected) {
    const std::string path = write_temporary_file("dovalin-" + name + ".txt", text);
    const auto result = run_program(dovalin, {path});
    std::remove(path.c_str());  // up to 50 MB each: none is kept
    EXPECT_EQ(result.standard_output, expected.standard_output) << name;
    EXPECT_EQ(result.standard_error, expected.standard_error) << name;
    EXPECT_EQ(result.exit_status, expected.exit_status) << name;
}

// name labels the temporary file and any failure report, change edits a zero certificate, and
// message is the text expected after "FAIL: ".
struct Fixture {
    std::string name;
    std::function<void(Certificate&)> change;
    std::string message;
};

void expect_failures(const std::vector<Fixture>& fixtures) {
    for (const Fixture& fixture : fixtures) {
        // Each fixture starts from a fresh zero certificate, so changes never accumulate from one
        // fixture to the next.
        Certificate cert = Certificate::zero();
        fixture.change(cert);
        expect_run(fixture.name, cert.text(), failure(fixture.message));
    }
}

// The all-zero certificate reads without fault; its sectors are D times the folded quadratic
// matrix, which is not diagonally dominant in its first row. So a certificate that reaches
// the computations unchanged in that respect ends here, whatever D and R are.
const std::string zero_verdict = "PSD residual row 0";

TEST(DovalinEndToEnd, ShippedCertificatePasses) {
    expect_run("shipped", Certificate::shipped().text(), {candidate_pass, "", 0});
}

TEST(DovalinEndToEnd, AllZeroCertificate) {
    expect_failures({{"zero", [](Certificate&) {}, zero_verdict}});
}

TEST(DovalinEndToEnd, HeaderAndParameters) {
    // Captures position and token by value, because the returned lambda runs after set has
    // returned.
    const auto set = [](count at, std::string token) { return [at, token](Certificate& c) { c.tokens[at] = token; }; };
    expect_failures({
        {"empty", [](Certificate& c) { c.tokens.clear(); }, "unexpected EOF"},
        {"byte-order mark", set(0, "\xEF\xBB\xBF" "AP_DOVALIN_V1"), "expected AP_DOVALIN_V1, got \\u{feff}AP_DOVALIN_V1"},
        {"other program", set(0, "AP_KETRANE_V1"), "expected AP_DOVALIN_V1, got AP_KETRANE_V1"},
        {"Denom", set(3, "Denom"), "expected denom, got Denom"},
        {"bad L", set(l_value, "548.0"), "bad L"},
        {"bad D", set(denom_value, "1e9"), "bad D"},
        {"bad R", set(factor_scale_value, "-"), "bad R"},
        {"L 547 and bad R: all three are read first",
         [](Certificate& c) {
             // The range check on L waits until R has been read, so the malformed R is reported
             // instead of "parameters", which L 547 alone gives below.
             c.tokens[l_value] = "547";
             c.tokens[factor_scale_value] = "x";
         },
         "bad R"},
        {"L 547", set(l_value, "547"), "parameters"},
        {"L 549", set(l_value, "549"), "parameters"},
        {"D 0", set(denom_value, "0"), "parameters"},
        {"D -5", set(denom_value, "-5"), "parameters"},
        {"D 10^9 + 1", set(denom_value, "1000000001"), "parameters"},
        {"R 0", set(factor_scale_value, "0"), "parameters"},
        {"R 10^9 + 1", set(factor_scale_value, "1000000001"), "parameters"},
        {"D 10^9", set(denom_value, "1000000000"), zero_verdict},
        {"R 10^9", set(factor_scale_value, "+1000000000"), zero_verdict},
        {"L with leading zeros", set(l_value, "000548"), zero_verdict},
    });
}

TEST(DovalinEndToEnd, SectionKeywords) {
    // wrong[s] replaces the keyword of section s. "factor_anti" in factor_sym's place is a real
    // keyword in the wrong position and is still rejected.
    const char* wrong[] = {"u", "W", "na", "Nb", "ETA", "factor_anti", "factor"};
    std::vector<Fixture> fixtures;
    for (int s = U; s <= factor_anti; ++s) {
        // wrong is captured by reference; the lambdas run only inside expect_failures below, while
        // the array is still in scope.
        fixtures.push_back({std::string("keyword ") + sections[s].keyword,
                            [s, &wrong](Certificate& c) { c.keyword(SectionIndex(s)) = wrong[s]; },
                            std::string("expected ") + sections[s].keyword + ", got " + wrong[s]});
    }
    expect_failures(fixtures);
}

// In every section: an out-of-range value at the first position, a negative one in the middle
// and a malformed token at the last; each ends the run before anything later is read.
TEST(DovalinEndToEnd, SectionValuesAtFirstMiddleAndLast) {
    std::vector<Fixture> fixtures;
    for (int s = U; s <= factor_anti; ++s) {
        const Section& section = sections[s];
        // above and below are out of range and yield the section's range message; "1x" is
        // malformed and yields "bad" plus the keyword.
        const testing_support::ValueRange& range = testing_support::value_range("dovalin", section.keyword);
        const std::string above = range.above(), below = range.below();
        const std::string range_message(range.message);
        const auto put = [s](count k, std::string token) {
            return [s, k, token](Certificate& c) { c.value(SectionIndex(s), k) = token; };
        };
        const std::string name = section.keyword;
        fixtures.push_back({name + " first above", put(0, above), range_message});
        // The middle is value 37538 for U and V, 18837 for the triangle sections, and 137 for eta.
        fixtures.push_back({name + " middle below", put(section.size / 2, below), range_message});
        fixtures.push_back({name + " last malformed", put(section.size - 1, "1x"), std::string("bad ") + section.keyword});
    }
    expect_failures(fixtures);
}

TEST(DovalinEndToEnd, SectionValuesAtTheirLimits) {
    const auto put = [](SectionIndex s, count k, std::string token) {
        return [s, k, token](Certificate& c) { c.value(s, k) = token; };
    };
    const auto high = [](const char* keyword) { return testing_support::value_range("dovalin", keyword).high(); };
    const auto low = [](const char* keyword) { return testing_support::value_range("dovalin", keyword).low(); };
    // High values are accepted and read on, then fail a row budget. For U and V the row is the
    // index divided by 274, so V's last value, 75075, is row 273. For eta the row is the index
    // itself, 137.
    expect_failures({
        // Accepted values reach the checks after reading: a row budget of limit field_base·D.
        {"U 10^15 at the first value", put(U, 0, high("U")), "row budget 0"},
        {"V 10^15 at the last value", put(V, 274 * 274 - 1, high("V")), "row budget 273"},
        {"eta 10^15 in the middle", put(eta, 137, high("eta")), "row budget 137"},
        {"NA 10^15, -0 and +0",
         [&](Certificate& c) {
             // A high NA value and signed zeros in NA and NB read without fault, so the run ends
             // at the PSD check exactly like the zero certificate.
             c.entry(NA, 273, 273) = high("NA");
             c.entry(NA, 1, 0) = "-0";
             c.entry(NB, 0, 0) = "+0";
         },
         zero_verdict},
        {"factor entries at plus and minus 10^12",
         [&](Certificate& c) {
             c.entry(factor_sym, 0, 0) = high("factor_sym");
             c.entry(factor_anti, 273, 273) = low("factor_anti");
         },
         zero_verdict},
        {"a range fault before a malformed token",
         [](Certificate& c) {
             // The −1 at value 2 is rejected before the malformed token at value 3 is reached, so
             // ranges are checked as each value is read.
             c.value(U, 2) = "-1";
             c.value(U, 3) = "x";
         },
         "matrix range"},
    });
}

TEST(DovalinEndToEnd, SectionLengths) {
    // Both helpers shift every later token; the cast gives the iterator a signed offset.
    const auto erase_at = [](count at) { return [at](Certificate& c) { c.tokens.erase(c.tokens.begin() + static_cast<long>(at)); }; };
    const auto insert_at = [](count at, std::string token) {
        return [at, token](Certificate& c) { c.tokens.insert(c.tokens.begin() + static_cast<long>(at), token); };
    };
    // With NA's last value removed, the reader takes the NB keyword as that value, giving "bad
    // NA". An extra value instead leaves "0" where NB is expected. A truncated file gives
    // "unexpected EOF" wherever it ends, and any extra token, even a keyword, gives "trailing
    // tokens".
    expect_failures({
        {"NA one entry short", erase_at(Certificate::keyword_at(NB) - 1), "bad NA"},
        {"NA one entry too many", insert_at(Certificate::keyword_at(NB), "0"), "expected NB, got 0"},
        {"U one value too many", insert_at(Certificate::keyword_at(V), "0"), "expected V, got 0"},
        {"eta one value short", erase_at(Certificate::keyword_at(factor_sym) - 1), "bad eta"},
        {"ends inside V", [](Certificate& c) { c.tokens.resize(Certificate::keyword_at(V) + 1000); }, "unexpected EOF"},
        {"ends after a keyword", [](Certificate& c) { c.tokens.resize(Certificate::keyword_at(factor_sym) + 1); },
         "unexpected EOF"},
        {"one token short", [](Certificate& c) { c.tokens.pop_back(); }, "unexpected EOF"},
        // The trailing-token check comes before every computation.
        {"one token too many", [](Certificate& c) { c.tokens.push_back("0"); }, "trailing tokens"},
        {"a keyword too many", [](Certificate& c) { c.tokens.push_back("eta"); }, "trailing tokens"},
    });
}

TEST(DovalinEndToEnd, PsdChecksSymmetricSectorFirst) {
    // Moving one factor entry by 10^9 spoils the residual beyond its margin: the antisymmetric
    // sector first fails at row 75, the symmetric one at row 200.
    const auto moved = [](const std::string& token) { return std::to_string(std::stoll(token) + 1000000000); };
    Certificate anti = Certificate::shipped();
    // Entry (150, 75) of factor_anti is value 11400 after its keyword; this single change of 10^9
    // is enough to fail row 75.
    anti.entry(factor_anti, 150, 75) = moved(anti.entry(factor_anti, 150, 75));
    expect_run("anti-spoiled", anti.text(), failure("PSD residual row 75"));

    Certificate both = anti;
    // With both sectors spoiled, the run reports row 200 of the symmetric sector, which shows that
    // sector is checked before the antisymmetric one.
    both.entry(factor_sym, 260, 200) = moved(both.entry(factor_sym, 260, 200));
    expect_run("both-spoiled", both.text(), failure("PSD residual row 200"));
}

TEST(DovalinEndToEnd, CommandLine) {
    // Each bad command line fails like a bad certificate: empty standard output, one FAIL line,
    // exit status 1.
    const auto expect = [](const std::vector<std::string>& arguments, const std::string& message) {
        const auto result = run_program(dovalin, arguments);
        EXPECT_EQ(result.standard_output, "");
        EXPECT_EQ(result.standard_error, "FAIL: " + message + "\n");
        EXPECT_EQ(result.exit_status, 1);
    };
    expect({}, "usage: dovalin CERT");
    expect({"a", "b"}, "too many args");
    // Two arguments are refused even when both name the valid certificate.
    expect({shipped_candidate, shipped_candidate}, "too many args");
    // The message carries the operating system's error text and its code.
    expect({"/nonexistent/certificate.txt"}, "read: No such file or directory (os error 2)");
}

}  // namespace
