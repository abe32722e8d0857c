#include "ketrane/target_matrix.hpp"

#include <array>
#include <cstdint>

namespace ketrane {

int reflection_pattern(count size, count a, count b) {
    // Signed arithmetic on indices below 512: no overflow.
    const auto in_range = [size](long long reflected) {
        return reflected >= 0 && reflected <= static_cast<long long>(size) - 1 ? 1 : 0;
    };
    const auto sa = static_cast<long long>(a);
    const auto sb = static_cast<long long>(b);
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

namespace {

struct PairSigns {
    std::int64_t ij, ik, jk;
};

constexpr std::array<PairSigns, 4> pair_signs_of_type{{
    {+1, +1, +1},
    {+1, -1, -1},
    {-1, +1, -1},
    {-1, -1, +1},
}};

}  // namespace

void apply_triangle(TargetMatrix& target, const TriangleRecord& record) {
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

void prefetch_triangle(const TargetMatrix& target, const TriangleRecord& record) {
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
