// ketrane-prove L OUTPUT: search for multipliers, round them to an exact box-SOS certificate,
// check it with the verifier's own code and write it only if every check passes. Above L = 128,
// at an L that is a multiple of 4, a cold search climbs a ladder of sizes (plan_stages in
// prove_arguments.hpp).
//
// Standard error: progress (one line per cutting round, and one per 50 iterations within it),
// the rounding's steps and the time.
// Standard output: the verifier's PASS lines and the certified bound, exact and decimal, then
// the most any certificate at L can prove (box_point.hpp), also when the rounding refuses; like
// the file, a function of the command line alone. --help prints the usage there instead.
// Exit status 0 on success, 1 when the rounding refuses or the verifier rejects (nothing is
// written then), 2 for bad arguments.
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "ketrane/checker.hpp"
#include "tools/common/fixed_cache_sizes.hpp"
#include "tools/common/publish_certificate.hpp"
#include "tools/ketrane-prove/box_point.hpp"
#include "tools/ketrane-prove/exact_certificate.hpp"
#include "tools/ketrane-prove/multiplier_search.hpp"
#include "tools/ketrane-prove/prove_arguments.hpp"
#include "tools/ketrane-prove/warm_start.hpp"

using namespace ketrane_prove;

int main(int argc, char** argv) {
    // Before any Eigen call: the output must not depend on the processor's cache sizes.
    tools::fix_cache_sizes();
    ProveArguments args;
    Multipliers warm;
    std::vector<Stage> stages;
    try {
        args = parse_prove_arguments(std::vector<std::string>(argv + 1, argv + argc));
        if (args.help) {
            std::fputs(prove_help, stdout);
            return 0;
        }
        check_writable(args.output);
        if (!args.start.empty()) warm = read_warm_start(args.start, args.size);
        stages = plan_stages(args, warm.triangles.size());
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "ketrane-prove: error: %s\n%s\n", e.what(), prove_usage);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    for (const Stage& stage : stages)
        std::fprintf(stderr, "ketrane-prove: L=%d, cut budget %zu (at most %zu per round), %d rounds of at most %d iterations, seed %llu\n",
                     stage.size, stage.cut_budget, stage.cuts_per_round, stage.rounds, stage.iterations,
                     static_cast<unsigned long long>(args.seed));
    if (!args.start.empty())
        std::fprintf(stderr, "starting from %s: %zu triangles\n", args.start.c_str(), warm.triangles.size());

    Multipliers found;
    try {
        for (std::size_t n = 0; n < stages.size(); ++n) {
            SearchSettings settings;
            settings.size = stages[n].size;
            settings.cut_budget = stages[n].cut_budget;
            settings.cuts_per_round = stages[n].cuts_per_round;
            settings.rounds = stages[n].rounds;
            settings.iterations_per_round = stages[n].iterations;
            settings.seed = args.seed;
            settings.progress = stderr;
            settings.started = start;
            if (n != 0) {
                warm = refine(found);
                std::fprintf(stderr, "L=%d: starting from L=%d refined, %zu triangles\n", stages[n].size,
                             stages[n - 1].size, warm.triangles.size());
            }
            if (n != 0 || !args.start.empty()) {
                settings.start = &warm;
                // A start is near its optimum but not centred for this barrier weight: a short
                // descent from 4 times the final weight re-centres it.
                settings.first_barrier = 4 * settings.final_barrier;
            }
            found = search_multipliers(settings);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ketrane-prove: %s\n", e.what());
        return 1;
    }
    // What no certificate at this L can beat, from a point of the box near the relaxation's
    // optimum: beside the certified bound, the gap says how much a better search could still
    // gain at this L; printed also when the rounding refuses.
    const BoxPoint point = best_box_point(found.primal, 32, args.seed);
    const Fraction best = best_possible_bound(point);
    const Fraction value = box_value(point);
    const double possible = static_cast<double>(best.numerator) / static_cast<double>(best.denominator);
    std::string form = decimal(value.numerator);
    if (value.denominator != 1) form += '/' + decimal(value.denominator);
    const auto print_cap = [&](const char* tail) {
        std::printf("best possible: no box-SOS certificate at L=%d proves more than delta_3 >= %s/%s = %.12f "
                    "(x'Ax = %s = %.6f at a point x of [-1,1]^%d)%s\n",
                    args.size, decimal(best.numerator).c_str(), decimal(best.denominator).c_str(), possible,
                    form.c_str(), static_cast<double>(value.numerator) / static_cast<double>(value.denominator),
                    args.size, tail);
    };

    try {
        const ExactCertificate cert = round_certificate(args.size, found.y, found.triangles, found.mu, {}, stderr);
        const std::string report = tools::publish_certificate(certificate_text(cert), args.output, ketrane::verify);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The time goes to standard error: standard output, like the file, depends on the command line alone.
        std::fprintf(stderr, "ketrane-prove: done in %.0f s\n", seconds);
        std::fputs(report.c_str(), stdout);
        const double certified = static_cast<double>(cert.claims.bound_numerator) /
                                 static_cast<double>(cert.claims.bound_denominator);
        std::printf("certified: delta_3 >= %s/%s = %.12f (L=%d, %zu triangles)\n",
                    decimal(cert.claims.bound_numerator).c_str(), decimal(cert.claims.bound_denominator).c_str(),
                    certified, args.size, cert.triangles.size());
        char gap[64];
        std::snprintf(gap, sizeof gap, ", %.1e above the certified bound", possible - certified);
        print_cap(gap);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ketrane-prove: %s\n", e.what());
        print_cap("");
        return 1;
    }
}
