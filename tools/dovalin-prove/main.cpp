// dovalin-prove [--iterations N] [--gap G] [--start CERT] OUTPUT (or --help): solve for the
// continuum certificate's multipliers, round them to an exact certificate, check it with the
// verifier's own code and write it only if every check passes.
//
// --iterations: the most solver iterations (default 14000; about 16 ms of CPU each, 230 s in all,
//               measured on the shared machine: tools/dovalin-prove/README.md).
// --gap: stop early once the upper bound on t*, as evaluated in floating point at the reports,
//        is within G of the lower (default 1e-5).
// --start: a continuum certificate whose multipliers the solver starts from (default: zero).
// The run is deterministic: no randomness, no threads, no clock in any decision.
//
// Standard error: progress (iteration, lower and upper bound on t, gap, elapsed time) and the
// rounding's result. Standard output: the verifier's PASS lines, the t reached, the certified
// upper bound on t* with the certificate's exact t and the gap (dual_bound.hpp), and the two PSD
// margins.
// Exit status 0 on success, 1 when the rounding refuses or the verifier rejects (OUTPUT is then
// left untouched), 2 for bad arguments.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "dovalin/checker.hpp"
#include "tools/common/fixed_cache_sizes.hpp"
#include "tools/common/publish_certificate.hpp"
#include "tools/dovalin-prove/dual_bound.hpp"
#include "tools/dovalin-prove/rounding.hpp"
#include "tools/dovalin-prove/saddle_solver.hpp"
#include "tools/dovalin-prove/warm_start.hpp"

using namespace dovalin_prove;

namespace {

constexpr const char* usage = "usage: dovalin-prove [--iterations N] [--gap G] [--start CERT] OUTPUT";

constexpr const char* help =
    "usage: dovalin-prove [--iterations N] [--gap G] [--start CERT] OUTPUT\n"
    "\n"
    "Solves for the continuum certificate's multipliers, rounds them to an exact certificate,\n"
    "checks it with the verifier's own code and writes it to OUTPUT only if every check passes.\n"
    "Progress goes to standard error; the PASS lines, t, a certified upper bound on the best t\n"
    "any certificate can reach (t*) and the PSD margins to standard output.\n"
    "The output depends on the command line alone.\n"
    "\n"
    "  OUTPUT            certificate path\n"
    "  --iterations N    the most solver iterations, 1 to 1000000 (default 14000)\n"
    "  --gap G           stop once the upper bound on t (evaluated in floating point) is\n"
    "                    within G of the lower (default 1e-5)\n"
    "  --start CERT      a continuum certificate whose multipliers the solver starts\n"
    "                    from (default: zero)\n"
    "  --help            this text\n"
    "\n"
    "Exit status: 0 certificate written, 1 rounding refused or verifier rejected (OUTPUT left\n"
    "untouched), 2 bad arguments.\n";

struct Arguments {
    SolverOptions solver;
    std::string start;  // empty: from zero
    std::string output;
    bool help = false;
};

Arguments parse(int argc, char** argv) {
    Arguments args;
    for (int n = 1; n < argc; ++n) {
        const std::string a = argv[n];
        if (a == "--help") {
            args.help = true;
            return args;
        }
        if (a == "--start") {
            if (n + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            args.start = argv[++n];
        } else if (a == "--iterations" || a == "--gap") {
            if (n + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            const std::string value = argv[++n];
            char* end = nullptr;
            if (a == "--iterations") {
                const long iterations = std::strtol(value.c_str(), &end, 10);
                if (*end != '\0' || iterations < 1 || iterations > 1000000)
                    throw std::invalid_argument("--iterations must be a whole number from 1 to 1000000");
                args.solver.max_iterations = static_cast<int>(iterations);
            } else {
                const double gap = std::strtod(value.c_str(), &end);
                if (*end != '\0' || !(gap >= 0.0)) throw std::invalid_argument("--gap must be a number >= 0");
                args.solver.target_gap = gap;
            }
        } else if (!a.empty() && a[0] == '-') {
            throw std::invalid_argument("unknown option " + a);
        } else if (args.output.empty()) {
            args.output = a;
        } else {
            throw std::invalid_argument("expected one OUTPUT");
        }
    }
    if (args.output.empty()) throw std::invalid_argument("expected OUTPUT");
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    // Before any Eigen call: the output must not depend on the processor's cache sizes.
    tools::fix_cache_sizes();
    Arguments args;
    Multipliers warm;
    try {
        args = parse(argc, argv);
        if (args.help) {
            std::fputs(help, stdout);
            return 0;
        }
        if (!args.start.empty()) {
            warm = read_start(args.start);
            args.solver.start = &warm;
        }
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "dovalin-prove: error: %s\n%s\n", e.what(), usage);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::fprintf(stderr, "dovalin-prove: at most %d iterations, target gap %.1e\n", args.solver.max_iterations,
                 args.solver.target_gap);
    try {
        const SectorProblem problem = build_sector_problem();
        const SolverResult solved = solve(problem, args.solver);
        const MadeCertificate made = round_certificate(problem, solved.best, {});
        std::fprintf(stderr, "dovalin-prove: rounded with D = R = %s, shift fraction %g; exact sectors' t = %.6f, %.6f\n",
                     decimal(made.cert.denom).c_str(), made.shift_fraction, made.lambda_sym, made.lambda_anti);
        const std::string report = tools::publish_certificate(certificate_text(made.cert), args.output, dovalin::verify);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The time goes to standard error: standard output, like the file, depends on the command line alone.
        std::fprintf(stderr, "dovalin-prove: done in %.0f s\n", seconds);
        // What the certificate proves of t*, and the most any certificate can: both exact.
        const mpq_class reached(decimal(std::min(made.margin_sym, made.margin_anti)) + "/" +
                                decimal(made.cert.factor_scale * made.cert.factor_scale * made.cert.denom));
        const mpq_class ceiling = round_up_to_billionths(certified_upper_bound(problem, solved.dual1, solved.dual2));
        std::fputs(report.c_str(), stdout);
        std::printf("t = %.6f reached (%d iterations)\n", std::min(made.lambda_sym, made.lambda_anti), solved.iterations);
        std::printf("t* <= %s = %.9f, certified by an exact dual pair; this certificate's t = min(margins)/(R^2 D) "
                    "= %.9f, %.2e below it\n",
                    ceiling.get_str().c_str(), nearest_double(ceiling), nearest_double(reached),
                    nearest_double(ceiling - reached));
        std::printf("PSD margins: symmetric %s, antisymmetric %s\n", decimal(made.margin_sym).c_str(),
                    decimal(made.margin_anti).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dovalin-prove: %s\n", e.what());
        return 1;
    }
}
