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
// Overflow labels: "diag", "lambda sum", "triangle". Within the certificate limits
// (D <= 10^9, diag and lambda <= 10^15, at most 2·10^6 records) every entry and the lambda
// sum stay below about 2.1·10^21 in size, so none of them fires on a readable certificate.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/checked.hpp"

namespace ketrane {

using core::cert_int;
using core::count;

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

// Adds lambda to the lambda sum, then subtracts the record's signed pattern from H.
inline void apply_triangle(TargetMatrix& target, const TriangleRecord& record);

// Asks the cache for the six entries of H that `apply_triangle` will change for a valid
// record; changes no value.
inline void prefetch_triangle(const TargetMatrix& target, const TriangleRecord& record);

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

inline void prefetch_triangle(const TargetMatrix& target, const TriangleRecord& record) {
    const cert_int* const h = target.entries.data();
    const count n = target.size;
    const count i = record.i, j = record.j, k = record.k;
    __builtin_prefetch(h + i * n + j, 1);
    __builtin_prefetch(h + j * n + i, 1);
    __builtin_prefetch(h + i * n + k, 1);
    __builtin_prefetch(h + k * n + i, 1);
    __builtin_prefetch(h + j * n + k, 1);
    __builtin_prefetch(h + k * n + j, 1);
}

}  // namespace ketrane
