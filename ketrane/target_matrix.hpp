// The target matrix H that the factor of a box-SOS certificate must cover.
//
//   H = 2D·A + 2·Diag(diag) − sum over triangle records of lambda·(signed pattern of the type)
//
// where A is the reflection pattern of the indices 0..L−1:
//   A[a][b] = [0 <= 2a − b <= L−1] + [0 <= 2b − a <= L−1].
// A triangle record (type, i < j < k, lambda) subtracts c·lambda at the pairs (i, j), (i, k),
// (j, k) and their mirrors, c being the product of the type's signs on the two indices:
//   type 0: +,+,+   type 1: +,+,−   type 2: +,−,+   type 3: −,+,+   (signs on i, j, k).
// H stays symmetric, its diagonal is never touched by a triangle, and records accumulate.
//
// Overflow labels: "diag", "lambda sum", "triangle". Within the certificate's ranges every
// entry stays at most `largest_target_entry` in size and the lambda sum at most 2·10^21
// (limits.hpp), so none of them fires on a readable certificate.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "ketrane/limits.hpp"

namespace ketrane {

// A[a][b] for the index range 0..size−1: 0, 1 or 2.
int reflection_pattern(count size, count a, count b);

struct TriangleRecord {
    count type;       // 0..3
    count i, j, k;    // i < j < k < L
    cert_int lambda;  // 0..10^15
};

struct TargetMatrix {
    count size = 0;                  // L
    std::vector<cert_int> entries;   // H, L×L row-major, symmetric
    cert_int lambda_sum = 0;         // sum of the multipliers of all records applied so far
};

// H = 2D·A + 2·Diag(diag); `diag` holds `size` values in 0..10^15, D is in 1..10^9.
TargetMatrix init_target(count size, cert_int denom, const std::vector<cert_int>& diag);

// The records of a certificate folded into H: the same H and lambda sum as subtracting each
// record's signed pattern from H and adding its lambda, record by record in file order (the
// tests hold that plain way and compare), but fast. The reader hands each valid record to
// `add`; `finish` gives H.
//
// Why: at L = 512, H is 4 MiB of 128-bit entries and a record changes six of them far apart,
// so records in random order miss the cache on nearly every entry. Two short cuts:
//   partial sums   a record changes three 64-bit sums, one per pair above the diagonal, which
//                  are subtracted from H (both triangles) once, at the end; the part of the L×L
//                  array above the diagonal that they live in is 1 MiB, small enough to stay in
//                  the cache whatever the order of the records;
//   reading ahead  `add` asks the cache for a record's three sums and folds them in
//                  `records_in_flight` records later, when they have arrived.
//
// Exact: a partial sum holds the c·lambda (|c·lambda| <= 10^15) added since it was last
// subtracted from H. An addition that would leave the 64-bit range first subtracts the partial
// sum from the entry of H (checked, "triangle") and starts it again, so H receives the same
// terms grouped differently, and the sum does not depend on the grouping. Within the limits
// no entry of H ever exceeds `largest_target_entry` (limits.hpp), so the checked subtractions
// cannot fire at any point: folding a record late can never put a later record's fault
// before an earlier record's overflow. The lambda sum, checked, is added when `add` is called.
class TargetBuilder {
public:
    static constexpr count records_in_flight = 16;

    // `target` as `init_target` returns it.
    explicit TargetBuilder(TargetMatrix target)
        : target_(std::move(target)), partial_(target_.size * target_.size, 0) {}

    // A record that passed the reader's checks (type 0..3, i < j < k < L, lambda 0..10^15).
    inline void add(const TriangleRecord& record);
    // H and the lambda sum with every record added.
    TargetMatrix finish() &&;

private:
    // c·lambda into the three partial sums of the record.
    inline void fold(const TriangleRecord& record);
    void add_to_pair(count a, count b, std::int64_t term) {
        std::int64_t& partial = partial_[a * target_.size + b];
        std::int64_t sum;
        if (__builtin_add_overflow(partial, term, &sum)) {
            spill(a, b, term);
        } else {
            partial = sum;
        }
    }
    // The slow path of `add_to_pair`: a 64-bit sum holds more than 9000 terms of 10^15.
    void spill(count a, count b, std::int64_t term);

    TargetMatrix target_;
    std::vector<std::int64_t> partial_;  // L×L row-major; only (a, b) with a < b is used
    std::array<TriangleRecord, records_in_flight> in_flight_{};
    count added_ = 0;
};

// Both run once per record, up to 2·10^6 times, so they are defined here, to be inlined.

// The coefficients c of the pairs (i, j), (i, k), (j, k) of each type.
struct PairSigns {
    std::int64_t ij, ik, jk;
};

inline constexpr std::array<PairSigns, 4> pair_signs_of_type{{
    {+1, +1, +1},
    {+1, -1, -1},
    {-1, +1, -1},
    {-1, -1, +1},
}};

inline void TargetBuilder::add(const TriangleRecord& record) {
    target_.lambda_sum = core::add(target_.lambda_sum, record.lambda, "lambda sum");
    const count n = target_.size;
    __builtin_prefetch(&partial_[record.i * n + record.j], 1);
    __builtin_prefetch(&partial_[record.i * n + record.k], 1);
    __builtin_prefetch(&partial_[record.j * n + record.k], 1);
    TriangleRecord& slot = in_flight_[added_ % records_in_flight];
    if (added_ >= records_in_flight) fold(slot);
    slot = record;
    ++added_;
}

inline void TargetBuilder::fold(const TriangleRecord& record) {
    const PairSigns signs = pair_signs_of_type[record.type];
    const auto small = static_cast<std::int64_t>(record.lambda);  // 0..10^15
    add_to_pair(record.i, record.j, signs.ij * small);
    add_to_pair(record.i, record.k, signs.ik * small);
    add_to_pair(record.j, record.k, signs.jk * small);
}

}  // namespace ketrane
