// Numerals at and around every range bound: 2^64 for counts, ±2^127 for certificate
// integers, and the bounds the certificates set (10^9, 10^12, 10^15, 2000000, 512, 548),
// written with signs and leading zeros. Each is put into one field of a certificate that
// reads without fault otherwise; a value accepted there runs on into that certificate's
// later verdict, or into the one the value itself causes.
#include <gtest/gtest.h>

#include <string>

#include "tests/hostile/hostile.hpp"
#include "tests/support/value_ranges.hpp"

namespace hostile {
namespace {

// two64_less is 2^64 - 1, the largest unsigned 64-bit value, and two64 is one more. The cases
// expect two64 to be unreadable as a count ("bad L", "bad triangle count") but readable as a
// certificate integer.
const std::string two64 = "18446744073709551616", two64_less = "18446744073709551615";
// two127 is 2^127, and two127_less is 2^127 - 1, the largest signed 128-bit value.
const std::string two127 = "170141183460469231731687303715884105728";
const std::string two127_less = "170141183460469231731687303715884105727";
// minus_two127 is -2^127, the least signed 128-bit value; minus_two127_less is one below it and
// minus_two127_more one above.
const std::string minus_two127 = "-" + two127;
const std::string minus_two127_less = "-170141183460469231731687303715884105729";
const std::string minus_two127_more = "-" + two127_less;

// The numerals at and just beyond a bound, from the one table of ranges.
// `written_as` goes before the digits (a sign, leading zeros).
const testing_support::ValueRange& bounds(const char* program, const char* value) {
    return testing_support::value_range(program, value);
}
// written_as is taken by value and the digits are appended to it, so high("ketrane", "D", "+000")
// yields "+000" followed by the bound's digits.
std::string high(const char* program, const char* value, std::string written_as = "") {
    return written_as.append(bounds(program, value).high());
}
std::string above(const char* program, const char* value, std::string written_as = "") {
    return written_as.append(bounds(program, value).above());
}
// low and below take no prefix; every case uses them bare.
std::string low(const char* program, const char* value) { return bounds(program, value).low(); }
std::string below(const char* program, const char* value) { return bounds(program, value).below(); }

struct Case {
    std::size_t at;         // the token replaced in the program's zero certificate
    std::string numeral;
    std::string expected;   // empty: the zero certificate's own verdict
};

// Each case starts from a fresh copy of the zero certificate, so cases never affect one another,
// and at() throws on a position past the end. An empty expected means the numeral was accepted and
// reading ran on to the zero certificate's own verdict.
void expect_cases(const Program& program, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::vector<std::string> tokens = program.zero;
        tokens.at(c.at) = c.numeral;
        expect_on_text(program, "token " + std::to_string(c.at) + " = " + c.numeral, joined(tokens),
                       failure(c.expected.empty() ? program.zero_verdict : c.expected));
    }
}

TEST(HostileNumerals, Ketrane) {
    // Positions in ketrane's zero certificate: L 2, D 4, R 6, diag[0] 8, triangle count 13,
    // the record's type 14, i 15, j 16, k 17, lambda 18, P[0][0] 20, S 31, q 33 and 34,
    // bound 36 and 37.
    const std::string range = "parameter range";
    // Three outcomes recur. A numeral that cannot be read as the field's type gives "bad <field>",
    // one that reads but breaks a bound gives the range message, and an accepted one runs on to a
    // later check. So for L, "+0" reads as zero and fails the range, while "-0" and "++4" are not
    // read at all.
    expect_cases(ketrane(), {
        {2, "+4", ""}, {2, "0004", ""}, {2, "+00000000000000000000000000000004", ""},
        {2, two64_less, range}, {2, "+000" + two64_less, range}, {2, two64, "bad L"}, {2, "-0", "bad L"},
        {2, "+0", range}, {2, "++4", "bad L"},
        {4, high("ketrane", "D"), ""}, {4, high("ketrane", "D", "+000"), ""}, {4, above("ketrane", "D"), range}, {4, high("ketrane", "D", "-"), range},
        {4, "-0", range}, {4, two64, range}, {4, two127_less, range}, {4, two127, "bad D"},
        {4, minus_two127, range}, {4, minus_two127_less, "bad D"},
        {6, high("ketrane", "R", "+"), ""}, {6, above("ketrane", "R", "000"), range}, {6, two127, "bad R"}, {6, minus_two127, range},
        {8, high("ketrane", "diag"), high("ketrane", "diag", "sum ").append(" != claim 0")},
        {8, high("ketrane", "diag", "+000"), high("ketrane", "diag", "sum ").append(" != claim 0")},
        {8, above("ketrane", "diag"), "diag range"}, {8, "-0", ""}, {8, two64, "diag range"}, {8, two127, "bad diag"},
        {8, minus_two127, "diag range"}, {8, minus_two127_less, "bad diag"},
        // 2000000 records are accepted: the second one begins at "factor".
        {13, high("ketrane", "triangle count"), "bad type"}, {13, high("ketrane", "triangle count", "+000"), "bad type"},
        {13, above("ketrane", "triangle count"), "too many triangles"},
        {13, two64_less, "too many triangles"}, {13, two64, "bad triangle count"}, {13, "-0", "bad triangle count"},
        {14, "+0003", ""}, {14, two64_less, "invalid triangle"}, {14, two64, "bad type"},
        {15, two64_less, "invalid triangle"}, {15, two64, "bad i"}, {16, "-0", "bad j"},
        {17, "+0003", ""}, {17, two64, "bad k"},
        {18, high("ketrane", "lambda"), high("ketrane", "lambda", "sum ").append(" != claim 0")},
        {18, high("ketrane", "lambda", "+0"), high("ketrane", "lambda", "sum ").append(" != claim 0")},
        {18, above("ketrane", "lambda"), "invalid triangle"},
        {18, "-0", ""}, {18, minus_two127, "invalid triangle"}, {18, two127, "bad lambda"},
        {20, high("ketrane", "factor"), "residual row 0 not diagonally dominant"},
        {20, low("ketrane", "factor"), "residual row 0 not diagonally dominant"},
        {20, high("ketrane", "factor", "+000"), "residual row 0 not diagonally dominant"},
        {20, above("ketrane", "factor"), "factor range"}, {20, two64, "factor range"}, {20, two127_less, "factor range"},
        {20, minus_two127_more, "factor range"},
        {31, two127_less, "sum 0 != claim " + two127_less}, {31, minus_two127, "sum 0 != claim " + minus_two127},
        {31, "-0", ""}, {31, "+000", ""}, {31, two127, "bad sum"}, {31, minus_two127_less, "bad sum"},
        {33, two127_less, ""}, {33, two127, "bad q numerator"}, {34, minus_two127, ""},
        {34, minus_two127_less, "bad q denominator"}, {36, "-0", ""}, {36, two127, "bad bound numerator"},
        {37, minus_two127, ""}, {37, two127, "bad bound denominator"},
    });
}

TEST(HostileNumerals, Dovalin) {
    const Program& d = dovalin();
    // Positions come from index_of because long tables precede them. U is at 7, so u is 8; after
    // U's 75076 values, V's keyword lands at 75084 and v at 75085. last is the final factor_anti
    // value.
    const std::size_t u = index_of(d.zero, "U") + 1, v = index_of(d.zero, "V") + 1, na = index_of(d.zero, "NA") + 1,
                      nb = index_of(d.zero, "NB") + 1, eta = index_of(d.zero, "eta") + 1,
                      sym = index_of(d.zero, "factor_sym") + 1, last = d.zero.size() - 1;
    // The message expected when a U, V or eta value at its high bound is accepted and a later row
    // budget check then fails on row 0.
    const std::string budget = "row budget 0";
    // 18446744073709552164 is 2^64 + 548, whose low 64 bits equal 548; the case expects the
    // parameter check, not the zero verdict that 548 itself gives. A factor_sym of -2^127 reads
    // but expects "abs overflow", while -(2^127 - 1) gets the plain range message.
    expect_cases(d, {
        {2, "+548", ""}, {2, "+0000000000000000000000000000000000000000548", ""}, {2, "-548", "parameters"},
        {2, "18446744073709552164", "parameters"}, {2, two127_less, "parameters"}, {2, two127, "bad L"},
        {2, minus_two127, "parameters"}, {2, "-0", "parameters"},
        {4, high("dovalin", "D", "+000"), ""}, {4, two127_less, "parameters"}, {4, two127, "bad D"},
        {4, minus_two127, "parameters"}, {4, minus_two127_less, "bad D"},
        {6, above("dovalin", "R", "000"), "parameters"}, {6, two127, "bad R"},
        {u, high("dovalin", "U", "+000"), budget}, {u, above("dovalin", "U", "+"), "matrix range"}, {u, "-0", ""},
        {u, two64, "matrix range"}, {u, two127, "bad U"}, {u, minus_two127, "matrix range"},
        {u, minus_two127_less, "bad U"},
        {v, high("dovalin", "V", "+000"), budget}, {v, below("dovalin", "V"), "matrix range"}, {v, two127, "bad V"},
        {na, high("dovalin", "NA"), ""}, {na, above("dovalin", "NA", "+000"), "N range"}, {na, "-0", ""},
        {na, two127, "bad NA"}, {na, minus_two127, "N range"}, {nb, below("dovalin", "NB"), "N range"}, {nb, two64, "N range"},
        {eta, high("dovalin", "eta", "+000"), budget}, {eta, minus_two127, "eta range"}, {eta, two127, "bad eta"},
        {sym, high("dovalin", "factor_sym"), ""}, {sym, high("dovalin", "factor_sym", "-000"), ""},
        {sym, above("dovalin", "factor_sym"), "factor range"},
        {sym, minus_two127_more, "factor range"}, {sym, two127_less, "factor range"}, {sym, two127, "bad factor_sym"},
        {sym, minus_two127, "abs overflow"},
        {last, low("dovalin", "factor_anti"), ""}, {last, two64, "factor range"}, {last, minus_two127_less, "bad factor_anti"},
    });
}

}  // namespace
}  // namespace hostile
