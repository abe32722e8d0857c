/*
 * Tests the checked add, sub, mul and abs at the edges of the signed 128-bit range, and that their
 * overflow messages follow whichever program texts are in force. Each case runs inside a rejection
 * trap, so an overflow becomes its message instead of ending the test.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/checked.hpp"
#include "core/display.hpp"
#include "dovalin/program_texts.hpp"
#include "ketrane/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

using core::cert_int;
// Traps with the ketrane texts, which word an overflow as "overflow in" followed by the label.
const auto rejection_of = tools::trap(ketrane::texts);

constexpr cert_int max = core::cert_int_max;
constexpr cert_int min = core::cert_int_min;
// 2^64 · 2^63 = 2^127 is one past the largest value and overflows, while 2^64 · −2^63 = −2^127 is
// exactly the smallest value and fits.
constexpr cert_int two_64 = static_cast<cert_int>(1) << 64;
constexpr cert_int two_63 = static_cast<cert_int>(1) << 63;

struct Case {
    const char* name;
    cert_int (*operation)(cert_int, cert_int);
    cert_int a, b;
    const char* expected;  // the decimal result, or the rejection message
};

cert_int add_x(cert_int a, cert_int b) { return core::add(a, b, "x"); }
cert_int sub_x(cert_int a, cert_int b) { return core::sub(a, b, "x"); }
// mul is labelled "lambda sum" here, so its overflow reads differently from the "x" of add and
// sub.
cert_int mul_x(cert_int a, cert_int b) { return core::mul(a, b, "lambda sum"); }
cert_int abs_a(cert_int a, cert_int) { return core::abs(a); }

TEST(CheckedArithmetic, ExactResultOrOverflowAtTheLimits) {
    const Case cases[] = {
        {"add max+1", add_x, max, 1, "overflow in x"},
        {"add min+max", add_x, min, max, "-1"},
        {"add min-1", add_x, min, -1, "overflow in x"},
        {"sub min-1", sub_x, min, 1, "overflow in x"},
        {"sub 0-min", sub_x, 0, min, "overflow in x"},
        {"sub -1-min", sub_x, -1, min, "170141183460469231731687303715884105727"},
        {"mul min*1", mul_x, min, 1, "-170141183460469231731687303715884105728"},
        {"mul min*-1", mul_x, min, -1, "overflow in lambda sum"},
        {"mul 2^64*2^63", mul_x, two_64, two_63, "overflow in lambda sum"},
        {"mul 2^64*-2^63", mul_x, two_64, -two_63, "-170141183460469231731687303715884105728"},
        {"mul 0*min", mul_x, 0, min, "0"},
        {"abs min", abs_a, min, 0, "overflow in abs"},
        {"abs min+1", abs_a, min + 1, 0, "170141183460469231731687303715884105727"},
        {"abs -5", abs_a, -5, 0, "5"},
    };
    for (const Case& c : cases) {
        std::string outcome;
        // The outcome is written only when the operation returns; "(accepted)" means nothing was
        // rejected, so the decimal result is compared instead.
        const std::string rejection = rejection_of([&] { outcome = core::decimal(c.operation(c.a, c.b)); });
        EXPECT_EQ(rejection == "(accepted)" ? outcome : rejection, c.expected) << c.name;
    }
}

// The same overflow, worded by whichever texts the program passes.
TEST(CheckedArithmetic, OverflowIsWordedByTheProgramsTexts) {
    // With these texts an overflow of "budget" becomes "budget left the range" and an abs overflow
    // becomes "no abs".
    const core::ProgramTexts other{"usage: x", "too many", "{} left the range", "no abs", 1};
    for (const auto& [texts, overflow, abs_overflow] :
         {std::tuple{&ketrane::texts, "overflow in budget", "overflow in abs"},
          std::tuple{&dovalin::texts, "overflow budget", "abs overflow"},
          std::tuple{&other, "budget left the range", "no abs"}}) {
        EXPECT_EQ(tools::rejection_of(*texts, [] { core::add(max, 1, "budget"); }), overflow);
        EXPECT_EQ(tools::rejection_of(*texts, [] { core::abs(min); }), abs_overflow);
        // A message given to fail comes out unchanged, whatever the texts.
        EXPECT_EQ(tools::rejection_of(*texts, [] { core::fail("row budget 0"); }), "row budget 0");
    }
}

}  // namespace
