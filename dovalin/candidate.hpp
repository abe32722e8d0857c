// The candidate: the built-in two-colouring of the unit interval whose value `dovalin`
// certifies. The interval is cut into 548 equal cells, cell u running from u/548 to
// (u+1)/548, and every cell carries the sign +1 or −1.
//
// Construction checks that the signs sum to 0 ("candidate is not balanced"); with the run
// table below it always passes, and a wrong table rejects every certificate.
//
// `quarter_sum`(y) is 2192 times the integral of the colouring from 0 to y/2192: the sum of
// the signs over the quarter steps 0..y−1, four per cell, with y clamped to 0..2192 first.
#pragma once

#include <array>
#include <span>

#include "dovalin/limits.hpp"

namespace dovalin {

// One sign for each of the 548 cells, +1 or −1.
using Colouring = std::array<cert_int, cells>;

// A maximal run of equally coloured cells.
struct Run {
    count length;   // cells in the run
    cert_int sign;  // +1 or −1
};

// The built-in candidate, run by run from cell 0 upwards.
inline constexpr std::array<Run, 12> candidate_runs{{
    {28, +1}, {6, -1}, {28, +1}, {37, -1}, {59, +1}, {116, -1},
    {116, +1}, {59, -1}, {37, +1}, {28, -1}, {6, +1}, {28, -1},
}};

// The colouring the runs spell out; the runs must cover exactly 548 cells.
constexpr Colouring colouring_of(std::span<const Run> runs) {
    Colouring signs{};
    count cell = 0;
    for (const Run& run : runs) {
        for (count k = 0; k < run.length; ++k) signs[cell++] = run.sign;
    }
    return signs;
}

inline constexpr Colouring candidate_colouring = colouring_of(candidate_runs);

class Candidate {
public:
    // Rejects with "candidate is not balanced" unless the signs sum to 0.
    explicit Candidate(const Colouring& signs);

    const Colouring& signs() const { return candidate_; }
    cert_int sign(count u) const { return candidate_[u]; }
    // The sum of the first k signs, k in 0..548.
    cert_int prefix(count k) const { return prefix_[k]; }
    // Any y; the argument is clamped to 0..2192.
    cert_int quarter_sum(cert_int y) const;

private:
    Colouring candidate_;                     // sign of cell u; the signs sum to 0
    std::array<cert_int, cells + 1> prefix_;  // prefix_[k] = sum of candidate_[0..k−1], |x| <= 548
};

}  // namespace dovalin
