/*
 * Builds H in two stages: init_target writes 2D·A plus 2·diag on the diagonal, then a
 * TargetBuilder folds each record into 64-bit partial sums above the diagonal. Those sums reach H
 * only in spill and in finish, which also mirrors the upper triangle into the lower one, so H is
 * complete only after finish.
 */
#include "ketrane/target_matrix.hpp"

#include <utility>

namespace ketrane {

int reflection_pattern(count size, count a, count b) {
    // Signed arithmetic on indices below 512: no overflow.
    const auto in_range = [size](long long reflected) {
        return reflected >= 0 && reflected <= static_cast<long long>(size) - 1 ? 1 : 0;
    };
    const auto sa = static_cast<long long>(a);
    const auto sb = static_cast<long long>(b);
    // On the diagonal both reflections equal a itself, so A[a][a] is always 2; with L = 4, a = 1
    // and b = 3 give −1 and 5, both outside, so 0.
    return in_range(2 * sa - sb) + in_range(2 * sb - sa);
}

TargetMatrix init_target(count size, cert_int denom, const std::vector<cert_int>& diag) {
    TargetMatrix target;
    target.size = size;
    target.entries.assign(size * size, 0);
    // 2·D·A <= 4·10^9: no check needed.
    const cert_int two_denom = 2 * denom;
    for (count a = 0; a < size; ++a) {
        for (count b = 0; b < size; ++b) {
            target.entries[a * size + b] = two_denom * reflection_pattern(size, a, b);
        }
    }
    for (count k = 0; k < size; ++k) {
        // 2·diag[k] <= 2·10^15: no check needed for the doubling itself.
        cert_int& entry = target.entries[k * size + k];
        entry = core::add(entry, 2 * diag[k], "diag");
    }
    return target;
}

void TargetBuilder::spill(count a, count b, std::int64_t term) {
    cert_int& entry = target_.entries[a * target_.size + b];
    std::int64_t& partial = partial_[a * target_.size + b];
    // The old sum goes to H before the new term starts a fresh one, so no term is lost or counted
    // twice.
    entry = core::sub(entry, partial, "triangle");
    partial = term;
}

TargetMatrix TargetBuilder::finish() && {
    // The ring still holds the last min(added_, 16) records unfolded; they are folded oldest
    // first, from the slots t % 16 that add used.
    const count first_in_flight = added_ > records_in_flight ? added_ - records_in_flight : 0;
    for (count t = first_in_flight; t < added_; ++t) fold(in_flight_[t % records_in_flight]);
    const count n = target_.size;
    for (count a = 0; a < n; ++a) {
        for (count b = a + 1; b < n; ++b) {
            cert_int& entry = target_.entries[a * n + b];
            entry = core::sub(entry, partial_[a * n + b], "triangle");
            target_.entries[b * n + a] = entry;  // H was symmetric and every record keeps it so
        }
    }
    return std::move(target_);
}

}  // namespace ketrane
