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

// Adds lambda to the lambda sum, then subtracts the record's signed pattern from H: the plain
// way, six entries of H per record.
inline void apply_triangle(TargetMatrix& target, const TriangleRecord& record);

// The records of a certificate as the reader applies them: the same H and lambda sum as
// `apply_triangle` record by record, through one 64-bit partial sum per pair above the
// diagonal, subtracted from H (both triangles) once, by `subtract_from`.
//
// Why: at L = 512, H is 4 MiB of 128-bit entries and a record changes six of them far apart,
// so records in random order miss the cache on nearly every entry. A record here changes
// three 64-bit sums; the part of the L×L array above the diagonal that they live in is 1 MiB,
// small enough to stay in the cache whatever the order of the records.
//
// Exact: a partial sum holds the c·lambda (|c·lambda| <= 10^15) added since it was last
// subtracted from H. An addition that would leave the 64-bit range first subtracts the partial
// sum from the entry of H (checked, "triangle") and starts it again, so H receives the same
// terms grouped differently, and the sum does not depend on the grouping. Within the limits
// no entry of H ever exceeds `largest_target_entry` (limits.hpp), so the checked subtractions
// cannot fire at any point, and the lambda sum is added in file order.
class TriangleSums {
public:
    explicit TriangleSums(count size) : size_(size), partial_(size * size, 0) {}

    // Adds lambda to the lambda sum of `target` and c·lambda to the three pairs of the record.
    inline void add(TargetMatrix& target, const TriangleRecord& record);
    // Asks the cache for the three partial sums `add` will change for a valid record.
    void prefetch(const TriangleRecord& record) const {
        __builtin_prefetch(&partial_[record.i * size_ + record.j], 1);
        __builtin_prefetch(&partial_[record.i * size_ + record.k], 1);
        __builtin_prefetch(&partial_[record.j * size_ + record.k], 1);
    }
    // Subtracts every partial sum from both mirror entries of H; `target` is then as if every
    // record had gone through `apply_triangle`.
    void subtract_from(TargetMatrix& target) const;

private:
    void add_to_pair(TargetMatrix& target, count a, count b, std::int64_t term) {
        std::int64_t& partial = partial_[a * size_ + b];
        std::int64_t sum;
        if (__builtin_add_overflow(partial, term, &sum)) {
            spill(target, a, b, term);
        } else {
            partial = sum;
        }
    }
    // The slow path of `add_to_pair`: a 64-bit sum holds more than 9000 terms of 10^15.
    void spill(TargetMatrix& target, count a, count b, std::int64_t term);

    count size_;
    std::vector<std::int64_t> partial_;  // L×L row-major; only (a, b) with a < b is used
};

// All three run once per record, up to 2·10^6 times, so they are defined here, to be inlined.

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

inline void apply_triangle(TargetMatrix& target, const TriangleRecord& record) {
    const cert_int lambda = record.lambda;
    target.lambda_sum = core::add(target.lambda_sum, lambda, "lambda sum");
    const PairSigns signs = pair_signs_of_type[record.type];
    // c·lambda is lambda or −lambda, a 64-bit product: 0 <= lambda <= 10^15.
    const auto small = static_cast<std::int64_t>(lambda);
    const cert_int ij = signs.ij * small, ik = signs.ik * small, jk = signs.jk * small;
    cert_int* const h = target.entries.data();
    const count n = target.size;
    const count i = record.i, j = record.j, k = record.k;
    h[i * n + j] = core::sub(h[i * n + j], ij, "triangle");
    h[j * n + i] = core::sub(h[j * n + i], ij, "triangle");
    h[i * n + k] = core::sub(h[i * n + k], ik, "triangle");
    h[k * n + i] = core::sub(h[k * n + i], ik, "triangle");
    h[j * n + k] = core::sub(h[j * n + k], jk, "triangle");
    h[k * n + j] = core::sub(h[k * n + j], jk, "triangle");
}

inline void TriangleSums::add(TargetMatrix& target, const TriangleRecord& record) {
    target.lambda_sum = core::add(target.lambda_sum, record.lambda, "lambda sum");
    const PairSigns signs = pair_signs_of_type[record.type];
    const auto small = static_cast<std::int64_t>(record.lambda);  // 0..10^15
    add_to_pair(target, record.i, record.j, signs.ij * small);
    add_to_pair(target, record.i, record.k, signs.ik * small);
    add_to_pair(target, record.j, record.k, signs.jk * small);
}

}  // namespace ketrane
