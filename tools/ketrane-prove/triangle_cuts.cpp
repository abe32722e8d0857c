/*
 * Finds the triangle inequalities that a matrix X violates most and that are not already in use.
 * Each triple i < j < k is read once, and its four sign types give four violations. The largest of
 * these over all triples becomes most_violated; those above the current threshold and absent from
 * `present` join a bounded pool. When the pool fills, it is cut back to the `limit` strongest and
 * the threshold rises to the weakest survivor, so later triples must beat it. The result is
 * ordered strongest first, with equal violations ordered by a hash of the key and seed.
 */
#include "tools/ketrane-prove/triangle_cuts.hpp"

#include <algorithm>

namespace ketrane_prove {

namespace {

struct Candidate {
    double violation;
    std::uint64_t order;  // seeded hash: the tie-break
    Triangle triangle;
};

// Xor-shifts and odd multiplications are each invertible, so this is a bijection and distinct keys
// under one salt never share a hash.
std::uint64_t mix(std::uint64_t v) {
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    v *= 0xc4ceb9fe1a85ec53ULL;
    v ^= v >> 33;
    return v;
}

// Larger violation first, then smaller hash; since distinct keys hash differently, no two
// candidates compare equal.
bool stronger(const Candidate& a, const Candidate& b) {
    if (a.violation != b.violation) return a.violation > b.violation;
    return a.order < b.order;
}

}  // namespace

Separation separate_triangles(const Eigen::MatrixXd& x, double min_violation, std::size_t limit,
                              const std::unordered_set<std::uint64_t>& present, std::uint64_t seed) {
    Separation out;
    const int n = static_cast<int>(x.rows());
    std::vector<Candidate> pool;
    double threshold = min_violation;
    // At least four times the limit, so each shrink discards at least three quarters of the pool
    // and its cost is spread over many additions.
    const std::size_t pool_cap = std::max<std::size_t>(4 * limit, 1024);
    // Mixing the seed into every hash makes the tie-break order differ between seeds.
    const std::uint64_t salt = mix(seed + 0x9e3779b97f4a7c15ULL);

    auto shrink = [&] {
        // nth_element moves the `limit` strongest to the front in linear time without sorting
        // them.
        std::nth_element(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(limit) - 1, pool.end(), stronger);
        pool.resize(limit);
        threshold = std::max(threshold, std::min_element(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) {
                                            return a.violation < b.violation;
                                        })->violation);
    };

    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const double a = x(i, j);
            // Eigen stores columns contiguously, and by symmetry entry k of column i is X(i, k),
            // so the inner loop reads two columns in order.
            const double* col_i = x.col(i).data();  // X symmetric: column i holds X(i, k)
            const double* col_j = x.col(j).data();
            for (int k = j + 1; k < n; ++k) {
                const double b = col_i[k], c = col_j[k];
                // Violations −(1 + c·X) of the four types (signs ++ +, + − −, − + −, − − +).
                const double v0 = -1.0 - (a + b + c);
                const double v1 = -1.0 - (a - b - c);
                const double v2 = -1.0 - (-a + b - c);
                const double v3 = -1.0 - (-a - b + c);
                const double best = std::max(std::max(v0, v1), std::max(v2, v3));
                if (best > out.most_violated) out.most_violated = best;
                // most_violated has already taken in every triple, present or not; with a limit of
                // 0, nothing is collected.
                if (best <= threshold || limit == 0) continue;
                const double v[4] = {v0, v1, v2, v3};
                for (std::uint8_t type = 0; type < 4; ++type) {
                    if (v[type] <= threshold) continue;
                    const Triangle t{static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j),
                                     static_cast<std::uint16_t>(k), type};
                    const std::uint64_t key = triangle_key(t);
                    // Triangles already in use are skipped, so a cut is never offered twice.
                    if (present.count(key) != 0) continue;
                    pool.push_back({v[type], mix(key ^ salt), t});
                }
                if (pool.size() >= pool_cap) shrink();
            }
        }
    }
    // A pool that never reached the cap may still hold more than the limit.
    if (pool.size() > limit) shrink();
    std::sort(pool.begin(), pool.end(), stronger);
    out.cuts.reserve(pool.size());
    for (const Candidate& c : pool) out.cuts.push_back(c.triangle);
    return out;
}

}  // namespace ketrane_prove
