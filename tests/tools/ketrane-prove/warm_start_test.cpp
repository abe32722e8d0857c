// A warm start reads a certificate's multipliers back, and refines them to twice the size.
#include "tools/ketrane-prove/warm_start.hpp"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/run_program.hpp"

namespace ketrane_prove {
namespace {

// Only the header, diag and triangle records are read; the rest of the file does not matter.
const char* const small =
    "AP_KETRANE_V1 L 8 denom 4 factor_scale 1\n"
    "diag 4 8 0 0 0 0 0 12\n"
    "triangles 1\n2 1 3 6 2\n"
    "factor 1\n";

TEST(WarmStart, SameSizeReadsMultipliersOverD) {
    const Multipliers m = read_warm_start(testing_support::write_temporary_file("ws8.txt", small), 8);
    EXPECT_DOUBLE_EQ(m.y(0), 1.0);
    EXPECT_DOUBLE_EQ(m.y(1), 2.0);
    EXPECT_DOUBLE_EQ(m.y(7), 3.0);
    ASSERT_EQ(m.triangles.size(), 1U);
    EXPECT_EQ(triangle_key(m.triangles[0]), triangle_key({1, 3, 6, 2}));
    EXPECT_DOUBLE_EQ(m.mu(0), 0.5);
}

TEST(WarmStart, DoubleSizeSplitsEveryIndexAndTriangle) {
    const Multipliers m = read_warm_start(testing_support::write_temporary_file("ws8b.txt", small), 16);
    ASSERT_EQ(m.y.size(), 16);
    EXPECT_DOUBLE_EQ(m.y(2), 4.0);  // index 1 -> 2 and 3, each 2·y
    EXPECT_DOUBLE_EQ(m.y(3), 4.0);
    EXPECT_DOUBLE_EQ(m.y(15), 6.0);
    ASSERT_EQ(m.triangles.size(), 8U);
    std::set<std::uint64_t> keys;
    for (Eigen::Index n = 0; n < 8; ++n) {
        const Triangle& t = m.triangles[static_cast<std::size_t>(n)];
        EXPECT_EQ(t.type, 2);
        EXPECT_EQ(t.i / 2, 1);
        EXPECT_EQ(t.j / 2, 3);
        EXPECT_EQ(t.k / 2, 6);
        EXPECT_DOUBLE_EQ(m.mu(n), 0.25);
        keys.insert(triangle_key(t));
    }
    EXPECT_EQ(keys.size(), 8U);
}

TEST(WarmStart, RefusesOtherSizesAndOtherFiles) {
    const std::string path = testing_support::write_temporary_file("ws8c.txt", small);
    EXPECT_THROW(read_warm_start(path, 32), std::invalid_argument);
    EXPECT_THROW(read_warm_start(testing_support::write_temporary_file("ws-bad.txt", "AP_DOVALIN_V1"), 8),
                 std::invalid_argument);
    EXPECT_THROW(read_warm_start(path + ".missing", 8), std::invalid_argument);
}

}  // namespace
}  // namespace ketrane_prove
