// dovalin's own wording of the checked-arithmetic failures, as the core compiled into it reports them.
#include <gtest/gtest.h>

#include "core/checked.hpp"
#include "core/program_texts.hpp"
#include "tests/support/fail_trap.hpp"

namespace {

using core::cert_int;
using testing_support::rejection_of;

// The label passed to each checked operation is echoed after "overflow"; abs takes no label and
// has its own wording.
TEST(OverflowWording, DovalinTexts) {
    EXPECT_EQ(rejection_of([] { core::add(core::cert_int_max, 1, "x"); }), "overflow x");
    EXPECT_EQ(rejection_of([] { core::sub(core::cert_int_min, 1, "budget limit"); }), "overflow budget limit");
    EXPECT_EQ(rejection_of([] { core::mul(core::cert_int_min, -1, "2DFF"); }), "overflow 2DFF");
    EXPECT_EQ(rejection_of([] { core::abs(core::cert_int_min); }), "abs overflow");
    // The usage line, the argument message and the 50,000,000 size limit belong to the same texts
    // table that the core reports with.
    EXPECT_EQ(core::program_texts.usage, "usage: dovalin CERT");
    EXPECT_EQ(core::program_texts.too_many_args, "too many args");
    EXPECT_EQ(core::program_texts.size_limit, 50000000u);
}

}  // namespace
