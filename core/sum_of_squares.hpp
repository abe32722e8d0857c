// The sum-of-squares test both programs end in: a residual R²·T − 2D·F·Fᵀ that is diagonally
// dominant row by row.
//
// T is an n×n symmetric target, F an n×n lower-triangular factor (row-major, zero above its
// diagonal), D and R positive, all within the limits below. Rows are
// judged in ascending order, each from its own entries in ascending column order:
//   res[a][b] = R²·T[a][b] − 2D·(F·Fᵀ)[a][b]
// and row a passes when res[a][a] is at least the sum of |res[a][b]| over b ≠ a (equality
// passes). The first row that does not pass ends the test; nothing after it is computed.
// A symmetric matrix whose non-negative diagonal dominates every row is positive
// semidefinite, so a target that passes is (2D/R²)·F·Fᵀ plus a positive semidefinite matrix.
//
// Overflow labels, in the order each entry meets them: the program's own for R²·T (computed
// by the caller's `scaled_target`), then "residual", the absolute value, then "radius".
//
// F·Fᵀ and 2D·F·Fᵀ are computed unchecked, exact within the limits `sos_limits` below (the
// static_assert there); each program asserts that its reader's limits lie inside them. Every
// entry is exact whatever the order of summation, so computing (a, b) once for both positions
// changes no result, and the row test still meets every possible failure in the order the
// row-by-row definition gives. F·Fᵀ is computed a column at a time as the rows reach it: a
// test that ends at row a has computed the columns 0..a only (a certificate that fails early
// fails fast).
#pragma once

#include <cstdint>
#include <vector>

#include "core/checked.hpp"

namespace core {

// The limits the unchecked arithmetic of this test is exact within.
namespace sos_limits {
inline constexpr count largest_dimension = 512;                  // n
inline constexpr cert_int largest_factor_entry = 1000000000000;  // |F[a][b]| <= 10^12
inline constexpr cert_int largest_parameter = 1000000000;        // D and R: R² <= 10^18, 2D <= 2·10^9
// A product of two factor entries is at most 10^24, a dot product of at most 512 of them at
// most 5.12·10^26, and 2D times that at most 1.03·10^36 < 2^127 ≈ 1.7·10^38.
static_assert(largest_factor_entry * largest_factor_entry * static_cast<cert_int>(largest_dimension) <=
              cert_int_max / (2 * largest_parameter));
static_assert(largest_parameter * largest_parameter <= cert_int_max);
}  // namespace sos_limits

// F·Fᵀ, kept as its lower triangle by columns: entry (b, a), b >= a, is element
// a(2n − a + 1)/2 + (b − a), column a being the n − a entries (a, a) .. (n − 1, a). Nothing is
// computed on construction; `add_column` computes the next column, 0 first. An entry, once
// computed, never changes. `factor` must outlive the Gram.
class Gram {
public:
    Gram(count n, const std::vector<std::int64_t>& factor) : n_(n), factor_(factor.data()) {
        entries_.reserve(n * (n + 1) / 2);
    }
    // Computes the next column; called at most n times.
    void add_column();
    // Entry (a, b), once column min(a, b) has been computed.
    cert_int operator()(count a, count b) const {
        const count column = a < b ? a : b, row = a < b ? b : a;
        return entries_[column * (2 * n_ - column + 1) / 2 + (row - column)];  // n <= 512: no wrap
    }

private:
    count n_;
    const std::int64_t* factor_;
    count columns_ = 0;  // computed so far
    std::vector<cert_int> entries_;
};

struct Dominance {
    bool holds = true;       // every row passes
    count failing_row = 0;   // when not: the first row that does not pass
    cert_int least_margin = cert_int_max;  // when it holds: the least res[a][a] − radius, >= 0
};

// `scaled_target(a, b)` returns R²·T[a][b], checked under the program's label.
template <class ScaledTarget>
Dominance residual_dominance(count n, ScaledTarget scaled_target, Gram& gram, cert_int denom) {
    const cert_int two_denom = 2 * denom;  // <= 2·10^9 (sos_limits)
    Dominance result;
    for (count a = 0; a < n; ++a) {
        // Row a reads (a, b) for b < a from the columns before a, and the rest from column a.
        gram.add_column();
        cert_int diagonal = 0;
        cert_int radius = 0;
        for (count b = 0; b < n; ++b) {
            const cert_int x = scaled_target(a, b);
            const cert_int residual = core::sub(x, two_denom * gram(a, b), "residual");  // sos_limits
            if (b == a) {
                diagonal = residual;
            } else {
                radius = core::add(radius, core::abs(residual), "radius");
            }
        }
        if (diagonal < radius) return {false, a, 0};
        const cert_int margin = diagonal - radius;  // 0 <= margin <= diagonal: exact
        if (margin < result.least_margin) result.least_margin = margin;
    }
    return result;
}

}  // namespace core
