// Separation: the triangle inequalities a matrix X violates most.
//
// Every triple i < j < k and every type is examined (4·C(L,3) inequalities, about 9·10^7 at
// L = 512); the memory kept stays proportional to `limit`, because once the candidate pool
// holds several times `limit` entries it is cut back to the best `limit` and the threshold
// rises to the weakest survivor. Ties are broken by a hash of the triangle seeded by `seed`,
// so the choice is deterministic for a given seed.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include <Eigen/Dense>

#include "tools/ketrane-prove/reflection_relaxation.hpp"

namespace ketrane_prove {

struct Separation {
    std::vector<Triangle> cuts;     // most violated first, at most `limit`, none in `present`
    double most_violated = 0;       // the largest violation −(1 + c·X) among all inequalities, or 0
};

Separation separate_triangles(const Eigen::MatrixXd& x, double min_violation, std::size_t limit,
                              const std::unordered_set<std::uint64_t>& present, std::uint64_t seed);

}  // namespace ketrane_prove
