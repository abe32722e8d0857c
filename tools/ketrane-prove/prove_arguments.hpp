// The command line of ketrane-prove.
//
//   ketrane-prove [--cuts N] [--per-round N] [--rounds N] [--iterations N] [--seed S]
//                 [--start CERT] L OUTPUT
//   ketrane-prove --help
//
// L: even, 8 to 512 (below 8 there is no triangle worth a cut, above 512 the verifier refuses);
//    below smallest_useful_size it is refused before the search, which could not beat PRS08.
// Each option holds at every stage of a run (plan_stages):
// --cuts: the cut budget, the most triangles in use at once in any stage, so the certificate
//         has at most this many (default 2·L², 4·L² in the final stage of a ladder, and never
//         below the triangles a start brings; given, it must not be below them).
// --per-round: the most triangles one round of any stage adds (default max(200, budget/6)).
// --rounds: cutting rounds at L, the last adding none (default 10; 5 in the final stage of a
//           ladder, 8 at L = 512); a ladder's earlier stages keep theirs.
// --iterations: quasi-Newton iterations per round at L, at most (default 150; 40 in the final
//               stage of a ladder, 60 at L = 512); a ladder's earlier stages keep theirs.
// --seed: the tie-break among equally violated triangles in every stage (default 1); a run is
//         deterministic for a given seed.
// --start: a certificate of size L or L/2 to start from (warm_start.hpp), in the one stage at L;
//          the barrier weight then starts low (4 times its final value) instead of at 0.05.
// OUTPUT must be writable; it is checked before the search starts, and written only when the
// rounded certificate passes every check of the verifier.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ketrane_prove {

// A count left empty was not given: the stage plan's default applies.
struct ProveArguments {
    int size = 0;
    std::optional<std::size_t> cut_budget;
    std::optional<std::size_t> cuts_per_round;
    std::optional<int> rounds;
    std::optional<int> iterations;
    std::uint64_t seed = 1;
    std::string start;   // empty: a cold start
    std::string output;
    bool help = false;   // --help: print prove_help and nothing else
};

extern const char* const prove_usage;
extern const char* const prove_help;

// Throws std::invalid_argument with a message fit for "ketrane-prove: error: ...".
ProveArguments parse_prove_arguments(const std::vector<std::string>& args);

// One search at one size; each stage after the first starts from the previous one's
// multipliers refined to twice the size (warm_start.hpp).
struct Stage {
    int size = 0;
    std::size_t cut_budget = 0;
    std::size_t cuts_per_round = 0;
    int rounds = 0;
    int iterations = 0;
};

// The smallest L whose relaxation with triangle cuts beats 1675/32768 = 0.0511169; below it no
// search can. Measured: the relaxation's optimum is 0.0510352 at L = 52 (0.0509998 at 50, lower
// still below) and 0.0512051 at L = 54.
constexpr int smallest_useful_size = 54;

// The stages of a run. A cold run at an L above 128 that is a multiple of 4 climbs a ladder: a
// cold search at the size reached by halving L while it is above 128 and a multiple of 4 (128
// for L = 256 and 512, 130 for 260; 10 rounds of 150 iterations), short stages at the sizes
// between (2 rounds of 5 iterations, which only re-centre the refined multipliers and add the
// cuts the finer grid needs), and the final stage at L. --rounds and --iterations set the final
// stage; --per-round every stage; --cuts N the final stage, and each stage below it at most N/8
// of the next one's, since refining carries every triangle 8 times over. With --start, or at an
// L of the form 4m + 2, there is one stage only; `start_triangles` is the count the start brings
// at L (warm_start.hpp). Throws std::invalid_argument when --cuts is below it.
std::vector<Stage> plan_stages(const ProveArguments& args, std::size_t start_triangles = 0);

// Throws std::invalid_argument when `path` cannot be opened for writing; leaves no new file behind.
void check_writable(const std::string& path);

}  // namespace ketrane_prove
