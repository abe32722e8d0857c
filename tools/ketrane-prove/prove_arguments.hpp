// The command line of ketrane-prove.
//
//   ketrane-prove [--cuts N] [--per-round N] [--rounds N] [--iterations N] [--seed S]
//                 [--start CERT] L OUTPUT
//
// L: even, 8 to 512 (below 8 there is no triangle worth a cut, above 512 the verifier refuses).
// --cuts: the cut budget, the most triangles in use at once (default 2·L²).
// --per-round: the most triangles one round adds (default max(200, budget/6)).
// --rounds: cutting rounds, the last adding none (default 10).
// --iterations: quasi-Newton iterations per round, at most (default 150).
// --seed: the tie-break among equally violated triangles (default 1); a run is deterministic
//         for a given seed.
// --start: a certificate of size L or L/2 to start from (warm_start.hpp); the barrier weight
//          then starts low (4 times its final value) instead of at 0.05.
// OUTPUT must be writable; it is checked before the search starts, and written only when the
// rounded certificate passes every check of the verifier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ketrane_prove {

struct ProveArguments {
    int size = 0;
    std::size_t cut_budget = 0;
    std::size_t cuts_per_round = 0;
    int rounds = 10;
    int iterations = 150;
    std::uint64_t seed = 1;
    std::string start;   // empty: a cold start
    std::string output;
};

extern const char* const prove_usage;

// Throws std::invalid_argument with a message fit for "ketrane-prove: error: ...".
ProveArguments parse_prove_arguments(const std::vector<std::string>& args);

// Throws std::invalid_argument when `path` cannot be opened for writing; leaves no new file behind.
void check_writable(const std::string& path);

}  // namespace ketrane_prove
