/*
 * Tests how the target matrix H is built: the reflection pattern, the starting 2D·A +
 * 2·Diag(diag), and TargetBuilder's handling of triangle records. Records go in through add, and
 * the matrix comes out of finish called on the moved builder. apply_triangle applies records one
 * at a time with checked operations and serves as the reference the builder's result must equal.
 * The overflow test also calls finish, so a triangle overflow is seen wherever the builder detects
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "ketrane/target_matrix.hpp"
#include "ketrane/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

const auto rejection_of = tools::trap(ketrane::texts);

using ketrane::cert_int;

std::vector<cert_int> values(std::initializer_list<long long> list) { return {list.begin(), list.end()}; }

// The plain way the builder must agree with: add lambda to the lambda sum, then subtract the
// record's signed pattern from the six entries of H, each operation checked.
void apply_triangle(ketrane::TargetMatrix& target, const ketrane::TriangleRecord& record) {
    target.lambda_sum = core::add(target.lambda_sum, record.lambda, "lambda sum");
    const ketrane::PairSigns signs = ketrane::pair_signs_of_type[record.type];
    const ketrane::count n = target.size, i = record.i, j = record.j, k = record.k;
    cert_int* const h = target.entries.data();
    // Each of the three pairs is changed at (a,b) and at (b,a), which keeps H symmetric.
    for (const auto& [a, b, c] : {std::tuple{i, j, signs.ij}, {i, k, signs.ik}, {j, k, signs.jk}}) {
        h[a * n + b] = core::sub(h[a * n + b], c * record.lambda, "triangle");
        h[b * n + a] = core::sub(h[b * n + a], c * record.lambda, "triangle");
    }
}

TEST(TargetMatrix, ReflectionPatternCountsReflectionsInsideTheRange) {
    // Entry (a,b) counts how many of 2a − b and 2b − a lie in [0, 6). For a = 0, b = 1 only 2
    // does, giving 1; for a = 2, b = 5 neither does, giving 0.
    const int expected[6][6] = {{2, 1, 1, 0, 0, 0}, {1, 2, 2, 1, 0, 0}, {1, 2, 2, 2, 1, 0},
                                {0, 1, 2, 2, 2, 1}, {0, 0, 1, 2, 2, 1}, {0, 0, 0, 1, 1, 2}};
    for (ketrane::count a = 0; a < 6; ++a)
        for (ketrane::count b = 0; b < 6; ++b) EXPECT_EQ(ketrane::reflection_pattern(6, a, b), expected[a][b]);
}

TEST(TargetMatrix, InitialMatrixIsTwoDTimesPatternPlusTwiceTheDiagonal) {
    // For L = 2, D = 1: A(0,0) = 2 gives 2·1·2 = 4, and A(0,1) = 0 because −1 and 2 fall outside
    // [0, 2).
    EXPECT_EQ(ketrane::init_target(2, 1, values({0, 0})).entries, values({4, 0, 0, 4}));
    EXPECT_EQ(ketrane::init_target(4, 1, values({0, 0, 0, 0})).entries,
              values({4, 2, 0, 0, 2, 4, 4, 0, 0, 4, 4, 2, 0, 0, 2, 4}));
}

TEST(TargetMatrix, TriangleRecordsSubtractTheirSignedPatternAndSumTheirMultipliers) {
    const ketrane::TargetMatrix start = ketrane::init_target(4, 1, values({1, 0, 0, 0}));
    const auto built = [&](std::initializer_list<ketrane::TriangleRecord> records) {
        ketrane::TargetBuilder builder(start);
        for (const ketrane::TriangleRecord& record : records) builder.add(record);
        return std::move(builder).finish();
    };
    const ketrane::TargetMatrix one = built({{1, 0, 1, 2, 3}});
    // Type 1 has signs +1, −1, −1 for (i,j), (i,k), (j,k). With lambda 3, H(0,1) goes 2 → −1,
    // H(0,2) 0 → 3 and H(1,2) 4 → 7. H(0,0) is 6 from the start's diag[0] = 1.
    EXPECT_EQ(one.entries, values({6, -1, 3, 0, -1, 4, 7, 0, 3, 7, 4, 2, 0, 0, 2, 4}));
    EXPECT_EQ(one.lambda_sum, 3);
    // A record of multiplier 0 changes nothing.
    const ketrane::TargetMatrix two = built({{1, 0, 1, 2, 3}, {3, 1, 2, 3, 0}});
    EXPECT_EQ(two.entries, one.entries);
    EXPECT_EQ(two.lambda_sum, 3);
}

// The builder's partial sums, read ahead, give exactly the H and lambda sum of applying record by record,
// in random order and when one pair receives enough of the largest multipliers to pass the
// 64-bit range of its partial sum (about 9223 of 10^15) several times, in either direction.
TEST(TargetMatrix, PartialSumsGiveTheSameMatrixAsRecordByRecord) {
    const ketrane::count n = 8;
    const std::vector<cert_int> diag = values({5, 0, 7, 1000000000000000, 3, 0, 2, 9});
    ketrane::TargetMatrix plain = ketrane::init_target(n, 3, diag);
    ketrane::TargetBuilder builder(plain);
    std::uint64_t state = 88172645463325252ULL;
    const auto next_random = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const auto apply_both = [&](const ketrane::TriangleRecord& record) {
        apply_triangle(plain, record);
        builder.add(record);
    };
    for (int t = 0; t < 2000; ++t) {
        // Draws 0 ≤ i < j < k < 8: i below 6, j from i+1 to 6, k from j+1 to 7, so every record is
        // valid.
        const ketrane::count i = next_random() % (n - 2);
        const ketrane::count j = i + 1 + next_random() % (n - 2 - i);
        const ketrane::count k = j + 1 + next_random() % (n - 1 - j);
        apply_both({next_random() % 4, i, j, k, static_cast<cert_int>(next_random() % 1000000000000001)});
    }
    const cert_int largest = 1000000000000000;
    // 20000 type-0 records lower each pair of (1, 4, 6) by 2·10^19, past the 64-bit range about
    // twice. 10000 of type 3 then raise (1,4) and (1,6) by 10^19, while (4,6) keeps falling to
    // −3·10^19.
    for (int t = 0; t < 30000; ++t) apply_both({t < 20000 ? 0u : 3u, 1, 4, 6, largest});
    const ketrane::TargetMatrix summed = std::move(builder).finish();
    EXPECT_EQ(summed.entries, plain.entries);
    EXPECT_EQ(summed.lambda_sum, plain.lambda_sum);
}

TEST(TargetMatrix, BuilderReportsOverflowWithItsLabel) {
    ketrane::TargetMatrix target = ketrane::init_target(4, 1, values({0, 0, 0, 0}));
    target.lambda_sum = core::cert_int_max;
    // Only add runs here, so the lambda sum overflow must be found at add.
    EXPECT_EQ(rejection_of([&] { ketrane::TargetBuilder(target).add({0, 0, 1, 2, 1}); }),
              "overflow in lambda sum");
    target.lambda_sum = 0;
    target.entries[1] = core::cert_int_min;
    // H(0,1) at the minimum, less the type-0 lambda of 1, overflows. finish also runs, so the
    // expectation holds whether add or finish detects it.
    EXPECT_EQ(rejection_of([&] {
                  ketrane::TargetBuilder builder(target);
                  builder.add({0, 0, 1, 2, 1});
                  (void)std::move(builder).finish();
              }),
              "overflow in triangle");
}

}  // namespace
