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
void apply_triangle(TargetMatrix& target, const TriangleRecord& record);

// Asks the cache for the six entries of H that `apply_triangle` will change for a valid
// record; changes no value.
void prefetch_triangle(const TargetMatrix& target, const TriangleRecord& record);

}  // namespace ketrane
