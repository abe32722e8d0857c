#include "dovalin/candidate.hpp"

#include "core/fail.hpp"

namespace dovalin {

// The runs must tile the interval exactly; anything else is a broken table, not a verdict.
static_assert([] {
    count covered = 0;
    for (const Run& run : candidate_runs) covered += run.length;
    return covered == cells;
}());

Candidate::Candidate(const Colouring& signs) : candidate_(signs), prefix_{} {
    // Sums of at most 548 signs: |sum| <= 548, nothing to check.
    cert_int balance = 0;
    for (const cert_int sign : candidate_) balance += sign;
    if (balance != 0) core::fail("candidate is not balanced");
    for (count k = 0; k < cells; ++k) prefix_[k + 1] = prefix_[k] + candidate_[k];
}

cert_int Candidate::quarter_sum(cert_int y) const {
    constexpr auto last = static_cast<cert_int>(quarters);
    if (y <= 0) return 0;
    if (y >= last) return 4 * prefix_[cells];
    const auto cell = static_cast<count>(y / 4);
    return 4 * prefix_[cell] + (y % 4) * candidate_[cell];
}

}  // namespace dovalin
