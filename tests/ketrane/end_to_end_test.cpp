// End-to-end: the built ketrane on certificate files, standard output, standard error and exit
// status compared byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"

namespace {

using testing_support::run_program;
using testing_support::write_temporary_file;

// These macros are defined outside this file. They give the path of the program under test and the
// project root that holds the shipped certificate.
const std::string ketrane = KETRANE_PATH;
const std::string shipped_l128 = std::string(PROJECT_DIR) + "/certificates/ketrane/L128-diagonal.txt";

// Here L = 128, S = 1362920812 and D = 10^6; the last case shows D, since S = 1364000000 gives q =
// −1364. So q = −S/D reduced by 4, and delta = (D·L² − 2D·L − 2S)/(16D·L²) =
// 13402158376/262144000000 reduced by 8.
const std::string l128_pass =
    "PASS: exact box-SOS certificate (L=128, triangles=0, min residual margin=47183404755404000000)\n"
    "PASS: q_L >= -340730203/250000 = -1362.920812000\n"
    "PASS: delta_3 >= 1675269797/32768000000 = 0.051125176910\n";

// A certificate as editable tokens: every field is text, so a test can put any token anywhere.
struct Certificate {
    // The defaults give L = 4, D = 1, R = 1, four diag values and ten factor values (4·5/2
    // lower-triangle entries). The claims 0, 0/1 and 1/32 are the ones derived for S = 0.
    std::vector<std::string> header{"AP_KETRANE_V1", "L", "4", "denom", "1", "factor_scale", "1"};
    std::vector<std::string> diag{"0", "0", "0", "0"};
    std::vector<std::vector<std::string>> triangles;
    std::string triangle_count;  // the record count unless set
    std::vector<std::string> factor = std::vector<std::string>(10, "0");
    std::vector<std::string> claims{"claimed_multiplier_sum", "0", "claimed_q_bound", "0", "1",
                                    "claimed_delta_bound", "1", "32"};
    // Appended after the last claim's trailing space, so any text here becomes extra tokens.
    std::string tail;

    std::string text() const {
        std::ostringstream out;
        for (const auto& t : header) out << t << ' ';
        out << "\ndiag";
        for (const auto& t : diag) out << ' ' << t;
        // A count set by the test is written verbatim. It can disagree with the records, or not be
        // a count at all.
        out << "\ntriangles " << (triangle_count.empty() ? std::to_string(triangles.size()) : triangle_count) << '\n';
        for (const auto& record : triangles) {
            for (const auto& t : record) out << t << ' ';
            out << '\n';
        }
        out << "factor";
        for (const auto& t : factor) out << ' ' << t;
        out << '\n';
        for (const auto& t : claims) out << t << ' ';
        out << tail;
        return out.str();
    }
};

// Reads every byte unchanged, so the BOM and invalid-UTF-8 cases see exactly the bytes they add.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at white space as stream extraction sees it; the mutations index into these tokens.
std::vector<std::string> split(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// One token per line. The unchanged case shows this layout keeps the shipped verdict, so only the
// mutated token differs.
std::string join(const std::vector<std::string>& tokens) {
    std::string out;
    for (const auto& t : tokens) out += t + '\n';
    return out;
}

// The shipped L = 128 certificate as tokens, for mutations of a certificate that passes.
// Layout: 7 header tokens, "diag", 128 values, "triangles", "0", "factor", 8256 values, claims.
struct L128 {
    // Each mutation builds its own L128, so it reads the shipped file afresh and edits never carry
    // over.
    std::vector<std::string> tokens = split(read_file(shipped_l128));
    static constexpr std::size_t first_diag = 8;
    // Index of the count after "triangles": 8 + 128 diag values + 1 = 137. "factor" is then at 138
    // and its first value at 139, because the shipped count is 0 and no records follow.
    static constexpr std::size_t triangle_count = first_diag + 128 + 1;
    static constexpr std::size_t first_factor = triangle_count + 2;
    // The eight claim tokens end the file. claim(0) is the claimed_multiplier_sum keyword, 3 and 4
    // are the q numerator and denominator, and 6 and 7 are the delta bound's.
    std::size_t claim(std::size_t k) const { return tokens.size() - 8 + k; }  // S at claim(1)
};

struct Case {
    std::string name;
    std::string text;
    std::string expected_stderr;  // empty: expect l128_pass on stdout and status 0
};

void expect_verdict(const Case& c) {
    const std::string path = write_temporary_file("case.txt", c.text);
    const auto result = run_program(ketrane, {path});
    if (c.expected_stderr.empty()) {
        // c.name is streamed with every expectation so a failure names its case.
        EXPECT_EQ(result.standard_output, l128_pass) << c.name;
        EXPECT_EQ(result.standard_error, "") << c.name;
        EXPECT_EQ(result.exit_status, 0) << c.name;
    } else {
        EXPECT_EQ(result.standard_output, "") << c.name;
        EXPECT_EQ(result.standard_error, "FAIL: " + c.expected_stderr + "\n") << c.name;
        EXPECT_EQ(result.exit_status, 1) << c.name;
    }
}

TEST(KetraneEndToEnd, ShippedCertificatePasses) {
    const auto result = run_program(ketrane, {shipped_l128});
    EXPECT_EQ(result.standard_output, l128_pass);
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(result.exit_status, 0);
}

TEST(KetraneEndToEnd, CommandLineAndLoading) {
    struct Run {
        std::vector<std::string> arguments;
        std::string expected_stderr;
    };
    const Run runs[] = {
        {{}, "FAIL: usage: ketrane CERT\n"},
        {{"a", "b"}, "FAIL: too many arguments\n"},
        {{shipped_l128, shipped_l128}, "FAIL: too many arguments\n"},
        {{"/nonexistent/cert"}, "FAIL: read: No such file or directory (os error 2)\n"},
        {{"/"}, "FAIL: read: Is a directory (os error 21)\n"},
        {{"-"}, "FAIL: read: No such file or directory (os error 2)\n"},
        {{"/dev/null"}, "FAIL: unexpected EOF\n"},
        {{write_temporary_file("bad-utf8.txt", read_file(shipped_l128) + "\xC3\x28")},
         "FAIL: read: stream did not contain valid UTF-8\n"},
        {{write_temporary_file("bom.txt", "\xEF\xBB\xBF" + read_file(shipped_l128))},
         "FAIL: expected AP_KETRANE_V1, got \\u{feff}AP_KETRANE_V1\n"},
        {{std::string("cert-\xFF.txt")}, "FAIL: command-line argument is not valid UTF-8\n"},
    };
    for (const Run& run : runs) {
        const auto result = run_program(ketrane, run.arguments);
        EXPECT_EQ(result.standard_output, "");
        EXPECT_EQ(result.standard_error, run.expected_stderr);
        EXPECT_EQ(result.exit_status, 1);
    }
}

TEST(KetraneEndToEnd, LostReportIsNotSuccess) {
    // The report goes to /dev/full, where writes fail with no space left, so a report that cannot
    // be written ends in FAIL and status 1.
    const auto result = run_program(ketrane, {shipped_l128}, "/dev/full");
    EXPECT_EQ(result.standard_error, "FAIL: write: No space left on device (os error 28)\n");
    EXPECT_EQ(result.exit_status, 1);
}

TEST(KetraneEndToEnd, SeparatorsAreAnyUnicodeWhiteSpace) {
    std::string text;
    // No-break space, ideographic space and line separator are Unicode white space but not ASCII
    // white space, so they test the program's own splitting.
    const char* separators[] = {"\t", "\r\n", "\f", "\v", "\xC2\xA0", "\xE3\x80\x80", "\xE2\x80\xA8", " "};
    std::size_t next = 0;
    // By the L128 layout there are 8403 tokens. The last takes separators[8402 % 8], which is
    // "\f", a single byte, so pop_back removes the whole final separator.
    for (const auto& token : split(read_file(shipped_l128))) text += token + separators[next++ % 8];
    text.pop_back();  // no final separator at all
    expect_verdict({"unicode separators", text, ""});
    // The zero-width space is not white space, so it joins the first two tokens into one, which
    // the header check reports escaped.
    expect_verdict({"zero-width space joins", "AP_KETRANE_V1\xE2\x80\x8BL 4", "expected AP_KETRANE_V1, got AP_KETRANE_V1\\u{200b}L"});
}

TEST(KetraneEndToEnd, ReadingFaultsOfTheSmallCertificate) {
    std::vector<Case> cases;
    // Each case edits a fresh default Certificate, so edits never build up across cases.
    auto with = [&](const std::string& name, auto edit, const std::string& expected) {
        Certificate c;
        edit(c);
        cases.push_back({name, c.text(), expected});
    };
    auto nothing = [](Certificate&) {};
    // With an all-zero factor the residual is H. Row 1 of H is 2, 4, 4, 0: diagonal 4 against
    // radius 6, while row 0 (4 against 2) passes.
    with("L=4 all zero: the residual fails in row 1", nothing, "residual row 1 not diagonally dominant");
    // Clearing the header and the diag values leaves the keyword "diag" as the first token,
    // compared with AP_KETRANE_V1.
    with("empty", [](Certificate& c) { c = Certificate{}; c.header.clear(); c.diag.clear(); }, "expected AP_KETRANE_V1, got diag");
    with("keyword case", [](Certificate& c) { c.header[1] = "l"; }, "expected L, got l");
    with("keyword suffix", [](Certificate& c) { c.header[1] = "L:"; }, "expected L, got L:");
    // 3 is odd and 514 exceeds 512, so both fail the range check. "-4" fails earlier as a count,
    // hence its own message.
    with("odd L", [](Certificate& c) { c.header[2] = "3"; }, "parameter range");
    with("L = 514", [](Certificate& c) { c.header[2] = "514"; }, "parameter range");
    with("signed L", [](Certificate& c) { c.header[2] = "-4"; }, "bad L");
    with("D = 0", [](Certificate& c) { c.header[4] = "0"; }, "parameter range");
    with("D = -5", [](Certificate& c) { c.header[4] = "-5"; }, "parameter range");
    with("D not a number", [](Certificate& c) { c.header[4] = "1e3"; }, "bad D");
    // The odd L alone would fail the range check, but the later keyword error is reported, so the
    // whole header is read before any range check.
    with("header read whole before checks", [](Certificate& c) { c.header[2] = "3"; c.header[5] = "Factor_scale"; },
         "expected factor_scale, got Factor_scale");
    with("diag -1 first", [](Certificate& c) { c.diag[0] = "-1"; }, "diag range");
    with("diag 10^15 + 1 last", [](Certificate& c) { c.diag[3] = "1000000000000001"; }, "diag range");
    // Each diag value is range-checked as it is read, so −1 is reported before "x" would fail to
    // parse.
    with("diag checked before the next token", [](Certificate& c) { c.diag[1] = "-1"; c.diag[2] = "x"; }, "diag range");
    // A leading plus is accepted, so the sum becomes 7 against the claimed 0.
    with("diag +7 accepted", [](Certificate& c) { c.diag[0] = "+7"; }, "sum 7 != claim 0");
    with("triangle count not a count", [](Certificate& c) { c.triangle_count = "-1"; }, "bad triangle count");
    // Record fields are type, i, j, k, lambda. A valid record needs type 0 to 3, i < j < k < L and
    // lambda from 0 to 10^15.
    with("triangle type 4", [](Certificate& c) { c.triangles = {{"4", "0", "1", "2", "1"}}; }, "invalid triangle");
    with("triangle i = j", [](Certificate& c) { c.triangles = {{"0", "1", "1", "2", "1"}}; }, "invalid triangle");
    with("triangle j = k", [](Certificate& c) { c.triangles = {{"0", "0", "2", "2", "1"}}; }, "invalid triangle");
    with("triangle k = L", [](Certificate& c) { c.triangles = {{"0", "0", "1", "4", "1"}}; }, "invalid triangle");
    with("triangle lambda -1", [](Certificate& c) { c.triangles = {{"0", "0", "1", "2", "-1"}}; }, "invalid triangle");
    // Type 9 is out of range, yet the bad lambda "x" is reported, so every field of a record is
    // parsed before the record is checked.
    with("triangle read whole before checks", [](Certificate& c) { c.triangles = {{"9", "0", "1", "2", "x"}}; }, "bad lambda");
    with("triangle type signed", [](Certificate& c) { c.triangles = {{"-1", "0", "1", "2", "1"}}; }, "bad type");
    with("last of many records invalid",
         [](Certificate& c) { c.triangles = {{"0", "0", "1", "2", "0"}, {"3", "1", "2", "3", "5"}, {"1", "2", "1", "3", "0"}}; },
         "invalid triangle");
    // Both records are valid. The sum is the zero diag plus 5 + 6 = 11, with "+6" read as 6.
    with("triangles applied: sum counts lambdas",
         [](Certificate& c) { c.triangles = {{"0", "0", "1", "2", "5"}, {"3", "1", "2", "3", "+6"}}; }, "sum 11 != claim 0");
    // The declared zero records leave the written record's "0" where "factor" is expected.
    with("factor keyword after zero records", [](Certificate& c) { c.triangle_count = "0"; c.triangles = {{"0"}}; },
         "expected factor, got 0");
    with("factor -10^12 - 1 last", [](Certificate& c) { c.factor[9] = "-1000000000001"; }, "factor range");
    // −2^127 parses but has no positive magnitude, while 2^127 does not parse at all, so the two
    // give different messages.
    with("factor -2^127", [](Certificate& c) { c.factor[4] = "-170141183460469231731687303715884105728"; },
         "overflow in abs");
    with("factor 2^127", [](Certificate& c) { c.factor[4] = "170141183460469231731687303715884105728"; }, "bad factor");
    // S = −1 would fail the sum check, but the extra token is found first. Every claim is read and
    // the end of input checked before any claim is compared.
    with("claims are not checked while reading", [](Certificate& c) { c.claims[1] = "-1"; c.tail = "extra"; },
         "trailing tokens");
    with("cut before the last value", [](Certificate& c) { c.claims.pop_back(); }, "unexpected EOF");
    // Six claim tokens stop right after claimed_delta_bound, so its two values are missing.
    with("cut after a keyword", [](Certificate& c) { c.claims.resize(6); }, "unexpected EOF");
    with("bad claim numeral", [](Certificate& c) { c.claims[4] = "1/1"; }, "bad q denominator");
    with("bad bound numerator", [](Certificate& c) { c.claims[6] = "0.05"; }, "bad bound numerator");
    with("bad sum", [](Certificate& c) { c.claims[1] = "++0"; }, "bad sum");
    // With L = 2 and S = 0, the delta numerator 4D − 4D − 2S is 0, so the derived bound 0/1 is
    // rejected as not positive even though it is claimed exactly. Two diag and three factor values
    // fit L = 2, and its all-zero residual passes.
    with("L = 2 reaches the bound and fails there",
         [](Certificate& c) { c.header[2] = "2"; c.diag.resize(2); c.factor.resize(3); c.claims[6] = "0"; c.claims[7] = "1"; },
         "wrong delta bound");
    for (const Case& c : cases) expect_verdict(c);
}

TEST(KetraneEndToEnd, ClaimsAndChecksOfACertificateThatPasses) {
    std::vector<Case> cases;
    auto with = [&](const std::string& name, auto edit, const std::string& expected) {
        L128 c;
        edit(c);
        cases.push_back({name, join(c.tokens), expected});
    };
    with("unchanged", [](L128&) {}, "");
    // Multipliers 0 and −0 alter neither H nor S, so only the triangle count in the report
    // changes. The "PASS-with-2" marker sends this case to the branch below.
    with("zero-multiplier triangle records change nothing",
         [](L128& c) {
             c.tokens[L128::triangle_count] = "2";
             c.tokens.insert(c.tokens.begin() + L128::triangle_count + 1, {"0", "0", "1", "2", "0", "3", "5", "60", "127", "-0"});
         },
         "PASS-with-2");
    with("sum one more", [](L128& c) { c.tokens[c.claim(1)] = "1362920813"; }, "sum 1362920812 != claim 1362920813");
    with("sum negated", [](L128& c) { c.tokens[c.claim(1)] = "-1362920812"; }, "sum 1362920812 != claim -1362920812");
    with("q numerator one more", [](L128& c) { c.tokens[c.claim(3)] = "-340730202"; }, "wrong q bound");
    with("q numerator sign", [](L128& c) { c.tokens[c.claim(3)] = "340730203"; }, "wrong q bound");
    with("q denominator one more", [](L128& c) { c.tokens[c.claim(4)] = "250001"; }, "wrong q bound");
    // −681460406/500000 has the value of the true q but is not reduced, and only the reduced form
    // is accepted.
    with("q not in lowest terms", [](L128& c) { c.tokens[c.claim(3)] = "-681460406"; c.tokens[c.claim(4)] = "500000"; },
         "wrong q bound");
    with("bound numerator one more", [](L128& c) { c.tokens[c.claim(6)] = "1675269798"; }, "wrong delta bound");
    // The derived denominator is positive, so a negated one never matches.
    with("bound denominator sign", [](L128& c) { c.tokens[c.claim(7)] = "-32768000000"; }, "wrong delta bound");
    // Zeroing diag[5] lowers S by 1362920812 − 1360124734 = 2796078, the value it held.
    with("a diag value lower: the sum no longer matches", [](L128& c) { c.tokens[L128::first_diag + 5] = "0"; },
         "sum 1360124734 != claim 1362920812");
    // first_factor + 2 is P(1,1), since row 0 holds one value and row 1 holds two. Zeroing it
    // breaks dominance in row 1.
    with("a factor diagonal entry zeroed", [](L128& c) { c.tokens[L128::first_factor + 2] = "0"; },
         "residual row 1 not diagonally dominant");
    // The same broken factor with a wrong S reports the sum, so the sum is checked before the
    // residual.
    with("a wrong sum is reported before the residual",
         [](L128& c) { c.tokens[L128::first_factor + 2] = "0"; c.tokens[c.claim(1)] = "0"; }, "sum 1362920812 != claim 0");
    // diag[0] raised by 1079188 moves S to 1364000000, which puts the bound exactly on 1675/32768.
    with("bound exactly PRS08",
         [](L128& c) {
             // 6700026 is the shipped diag[0]. With D = 10^6 the new S gives q = −1364/1 and delta
             // = 13400000000/262144000000 = 1675/32768, equal to PRS08 and so rejected.
             c.tokens[L128::first_diag] = std::to_string(6700026 + 1079188);
             c.tokens[c.claim(1)] = "1364000000";
             c.tokens[c.claim(3)] = "-1364";
             c.tokens[c.claim(4)] = "1";
             c.tokens[c.claim(6)] = "1675";
             c.tokens[c.claim(7)] = "32768";
         },
         "does not improve PRS08");
    // The token count must match exactly: one extra is reported as trailing, and one fewer leaves
    // the delta denominator unread.
    with("one trailing token", [](L128& c) { c.tokens.push_back("0"); }, "trailing tokens");
    with("one token short", [](L128& c) { c.tokens.pop_back(); }, "unexpected EOF");
    for (const Case& c : cases) {
        if (c.expected_stderr == "PASS-with-2") {
            const auto result = run_program(ketrane, {write_temporary_file("case.txt", c.text)});
            std::string expected = l128_pass;
            // 11 is the length of "triangles=0"; nothing else in the report changes.
            expected.replace(expected.find("triangles=0"), 11, "triangles=2");
            EXPECT_EQ(result.standard_output, expected);
            EXPECT_EQ(result.exit_status, 0);
        } else {
            expect_verdict(c);
        }
    }
}

}  // namespace
