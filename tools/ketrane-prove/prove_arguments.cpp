/*
 * Turns the ketrane-prove command line into ProveArguments, plans the run's stages from them, and
 * checks before any search that the output path can be written. parse_prove_arguments validates
 * each number as it is read and throws std::invalid_argument with the message to print.
 * plan_stages then fills every count left unset with the defaults of either a single stage or a
 * ladder that climbs by doubling, and it throws when a given --cuts cannot hold a start's
 * triangles. prove_usage and prove_help hold the short form and the full text of the command line.
 */
#include "tools/ketrane-prove/prove_arguments.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ketrane_prove {

// The one-line form; prove_help opens with the same line.
const char* const prove_usage =
    "usage: ketrane-prove [--cuts N] [--per-round N] [--rounds N] [--iterations N] [--seed S] [--start CERT] L OUTPUT";

const char* const prove_help =
    "usage: ketrane-prove [--cuts N] [--per-round N] [--rounds N] [--iterations N] [--seed S] [--start CERT] L OUTPUT\n"
    "\n"
    "Searches for multipliers that prove a lower bound on delta_3 at grid size L, rounds them to an\n"
    "exact box-SOS certificate, checks it with the verifier's own code and writes it to OUTPUT only\n"
    "if every check passes. Progress goes to standard error; the PASS lines and the certified bound\n"
    "to standard output. The output depends on the command line alone.\n"
    "\n"
    "  L                 grid size, even, 54 to 512 (smaller sizes cannot beat 1675/32768)\n"
    "  OUTPUT            certificate path, checked writable before the search\n"
    "  --cuts N          the most triangles in use at once, in every stage, so the certificate\n"
    "                    has at most N (default 2*L^2; 4*L^2 in the final stage of a ladder)\n"
    "  --per-round N     the most triangles one round adds, in every stage\n"
    "                    (default max(200, cuts/6))\n"
    "  --rounds N        cutting rounds at L, the last adding none (default 10; in the final\n"
    "                    stage of a ladder 5, at L = 512 8)\n"
    "  --iterations N    quasi-Newton iterations per round at L, at most (default 150; in the\n"
    "                    final stage of a ladder 40, at L = 512 60)\n"
    "  --seed S          tie-break among equally violated triangles (default 1)\n"
    "  --start CERT      a certificate of size L or L/2 to start from, searched at L alone\n"
    "  --help            this text\n"
    "\n"
    "A cold run at an L above 128 that is a multiple of 4 first searches at L halved while\n"
    "it is above 128 and a multiple of 4, then doubles up to L (a ladder); --rounds and\n"
    "--iterations set the stage at L, the earlier stages keep theirs (10 rounds of 150 at\n"
    "the bottom, 2 of 5 between), and with --cuts N each stage below L keeps to N/8 of the\n"
    "next one's budget, since every triangle reaches the next stage 8 times over.\n"
    "\n"
    "Standard output ends with the best bound any box-SOS certificate at L could prove:\n"
    "a point x of [-1,1]^L, evaluated exactly, caps them all.\n"
    "\n"
    "Exit status: 0 certificate written, 1 rounding refused or verifier rejected (nothing written),\n"
    "2 bad arguments.\n";

namespace {

// from_chars reads digits only, so a sign, a leading blank or trailing text fails, and a value
// past 2^64 − 1 gives result_out_of_range; an empty text is refused outright. `what` names the
// argument in the message.
std::uint64_t whole_number(const std::string& text, const std::string& what) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        throw std::invalid_argument(what + " must be a non-negative whole number (got \"" + text + "\")");
    return value;
}

}  // namespace

ProveArguments parse_prove_arguments(const std::vector<std::string>& args) {
    ProveArguments out;
    std::vector<std::string> positional;
    // Options may come in any order and mix with the two positionals, and a repeated option keeps
    // its last value. Only words longer than two characters that start with -- are options, so a
    // lone "--" or a single-dash word counts as positional.
    for (std::size_t n = 0; n < args.size(); ++n) {
        const std::string& a = args[n];
        // Returns at once and leaves later words unread, but an error in an earlier word has
        // already thrown.
        if (a == "--help") {
            out.help = true;
            return out;
        }
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            // The next word is taken as the value whatever it looks like, so "--rounds --seed"
            // fails because "--seed" is not a number.
            if (n + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            const std::string& v = args[++n];
            if (a == "--cuts") {
                out.cut_budget = whole_number(v, "--cuts");
                // Checked as it is read. A ladder's stages below L get at most N/8 per doubling,
                // so they stay under this bound too.
                if (*out.cut_budget > 2000000)
                    throw std::invalid_argument("--cuts must be at most 2000000 (the verifier's limit)");
            } else if (a == "--per-round") {
                out.cuts_per_round = whole_number(v, "--per-round");
            } else if (a == "--rounds") {
                const std::uint64_t r = whole_number(v, "--rounds");
                // The bounds on rounds and iterations also keep the casts to int exact.
                if (r < 1 || r > 1000) throw std::invalid_argument("--rounds must be between 1 and 1000");
                out.rounds = static_cast<int>(r);
            } else if (a == "--iterations") {
                const std::uint64_t r = whole_number(v, "--iterations");
                // Zero is accepted here, unlike for --rounds.
                if (r > 1000000) throw std::invalid_argument("--iterations must be at most 1000000");
                out.iterations = static_cast<int>(r);
            } else if (a == "--start") {
                out.start = v;
            } else if (a == "--seed") {
                out.seed = whole_number(v, "--seed");
            } else {
                throw std::invalid_argument("unknown option " + a);
            }
        } else {
            positional.push_back(a);
        }
    }
    // Exactly two positionals, L first, then OUTPUT.
    if (positional.size() != 2) throw std::invalid_argument("expected L and OUTPUT");
    const std::uint64_t size = whole_number(positional[0], "L");
    // The checks run in this order, so L = 53 is refused as odd and L = 52 by the usefulness test;
    // every even L from 8 to 52 gets the PRS08 message.
    if (size < 8 || size > 512) throw std::invalid_argument("L must be between 8 and 512 (got " + positional[0] + ")");
    if (size % 2 != 0) throw std::invalid_argument("L must be even (got " + positional[0] + ")");
    if (size < smallest_useful_size)
        throw std::invalid_argument("L=" + positional[0] +
                                    " cannot beat PRS08 (1675/32768 = 0.0511169): no relaxation with triangle cuts "
                                    "below L=" + std::to_string(smallest_useful_size) +
                                    " does; the smallest L that can is " + std::to_string(smallest_useful_size));
    out.size = static_cast<int>(size);
    out.output = positional[1];
    // Only an explicit empty argument reaches this.
    if (out.output.empty()) throw std::invalid_argument("OUTPUT must not be empty");
    return out;
}

// start_triangles matters only in the single-stage plan, where it raises the default budget and
// bounds a given one.
std::vector<Stage> plan_stages(const ProveArguments& args, std::size_t start_triangles) {
    // Builds one stage. A budget left empty becomes 2·L², and the per-round default comes from
    // that stage's own budget; for example, L = 64 gives a budget of 8192 and max(200, 8192/6 =
    // 1365) = 1365 per round.
    const auto stage = [](int size, std::optional<std::size_t> budget, std::optional<std::size_t> per_round,
                          int rounds, int iterations) {
        const auto l = static_cast<std::size_t>(size);
        Stage s;
        s.size = size;
        s.cut_budget = budget.value_or(2 * l * l);
        s.cuts_per_round = per_round.value_or(std::max<std::size_t>(200, s.cut_budget / 6));
        s.rounds = rounds;
        s.iterations = iterations;
        return s;
    };
    int bottom = args.size;
    // Only a cold run halves: 512 → 256 → 128 stops because 128 is not above 128, 260 → 130 stops
    // because 130 is not a multiple of 4, and 200 → 100 stops at 100. With --start, bottom stays
    // at L.
    if (args.start.empty())
        while (bottom > 128 && bottom % 4 == 0) bottom /= 2;
    // No halving happened (a start, L ≤ 128, or L of the form 4m + 2), so there is one stage at L
    // with the single-stage defaults.
    if (bottom == args.size) {
        if (args.cut_budget && start_triangles > *args.cut_budget)
            throw std::invalid_argument("--cuts " + std::to_string(*args.cut_budget) + " is below the " +
                                        std::to_string(start_triangles) + " triangles that the start " + args.start +
                                        " brings at L=" + std::to_string(args.size) +
                                        "; give --cuts at least that, or no --start");
        const auto l = static_cast<std::size_t>(args.size);
        // The default budget is raised to hold every triangle the start brings, so only a given
        // --cuts can be too small for a start.
        return {stage(args.size, args.cut_budget.value_or(std::max(2 * l * l, start_triangles)), args.cuts_per_round,
                      args.rounds.value_or(10), args.iterations.value_or(150))};
    }
    // A stage's triangles reach the next one 8 times over (warm_start.hpp): below a given
    // --cuts N, each stage keeps to N/8 of the next one's budget, so that no stage ever holds
    // more than N. --per-round caps every stage's rounds alike.
    const auto below = [&](int size, std::size_t budget) -> std::optional<std::size_t> {
        // Without --cuts, every lower stage takes the stage default of 2·size².
        if (!args.cut_budget) return std::nullopt;
        std::size_t allowed = *args.cut_budget;
        // One division by 8 for each doubling still to come. For example, N = 524288 at L = 512
        // gives 524288/64 = 8192 at 128 (below its 32768) and 524288/8 = 65536 at 256.
        for (int s = size; s < args.size; s *= 2) allowed /= 8;
        return std::min(budget, allowed);
    };
    const auto square = [](int size) { return 2 * static_cast<std::size_t>(size) * static_cast<std::size_t>(size); };
    // The bottom stage is a full cold search; the stages between take only 2 rounds of 5
    // iterations.
    std::vector<Stage> stages{stage(bottom, below(bottom, square(bottom)), args.cuts_per_round, 10, 150)};
    for (int size = 2 * bottom; size < args.size; size *= 2)
        stages.push_back(stage(size, below(size, square(size)), args.cuts_per_round, 2, 5));
    // The final stage's default budget is 4·L², which is 1048576 at L = 512, below the 2000000
    // cap. Its per-round default then follows from that budget: max(200, 1048576/6) = 174762.
    const auto l = static_cast<std::size_t>(args.size);
    // At L = 512 the bound still climbs by about 10^-7 a round after 5 rounds of 40 iterations
    // (0.0531313); 8 rounds of 60 reach 0.0531321 in about 10 CPU minutes.
    const bool long_final_stage = args.size >= 512;
    // The refined multipliers bring about 8 times the coarser stage's triangles; a budget of
    // 2·L² would leave no room for the new cuts the finer grid needs.
    stages.push_back(stage(args.size, args.cut_budget.value_or(std::min<std::size_t>(4 * l * l, 2000000)),
                           args.cuts_per_round, args.rounds.value_or(long_final_stage ? 8 : 5),
                           args.iterations.value_or(long_final_stage ? 60 : 40)));
    return stages;
}

// Append mode creates a missing file but leaves an existing file's content untouched. The
// existence test made before the open decides whether to delete afterwards, so an existing file
// stays and a newly created one is removed. The errno left by a failed fopen goes into the
// message.
void check_writable(const std::string& path) {
    const bool existed = access(path.c_str(), F_OK) == 0;
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (f == nullptr)
        throw std::invalid_argument("cannot write " + path + ": " + std::strerror(errno));
    std::fclose(f);
    if (!existed) std::remove(path.c_str());
}

}  // namespace ketrane_prove
