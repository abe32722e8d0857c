#include "tools/dovalin-prove/saddle_solver.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "tools/common/correctly_rounded.hpp"
#include "tools/dovalin-prove/top_eigenpairs.hpp"

namespace dovalin_prove {

namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

struct Dual {
    MatrixXd y1;
    MatrixXd y2;
};

// The two blocks of S (positive semidefinite, total trace 1) nearest to (z1, z2): the joint
// spectrum of both blocks is projected onto the unit simplex, and only the eigenvectors of the
// eigenvalues above the simplex level are computed (top_eigenpairs.hpp).
Dual project_spectraplex(const MatrixXd& z1, const MatrixXd& z2, TopEigenpairs& spectrum1, TopEigenpairs& spectrum2) {
    spectrum1.compute(z1);
    spectrum2.compute(z2);
    std::vector<double> spectrum(2 * half);
    for (Eigen::Index k = 0; k < half; ++k) {
        spectrum[static_cast<std::size_t>(k)] = spectrum1.eigenvalues()(k);
        spectrum[static_cast<std::size_t>(half + k)] = spectrum2.eigenvalues()(k);
    }
    std::sort(spectrum.begin(), spectrum.end(), std::greater<>());
    double sum = 0.0, level = 0.0;
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        sum += spectrum[k];
        const double candidate = (sum - 1.0) / static_cast<double>(k + 1);
        if (k + 1 == spectrum.size() || spectrum[k + 1] <= candidate) {
            level = candidate;
            break;
        }
    }
    const auto rebuild = [level](TopEigenpairs& pairs) {
        Eigen::Index first = half;  // eigenvalues ascend: the kept ones are a tail
        while (first > 0 && pairs.eigenvalues()(first - 1) > level) --first;
        const Eigen::Index kept = half - first;
        if (kept == 0) return MatrixXd(MatrixXd::Zero(half, half));
        VectorXd values;
        MatrixXd vectors;
        pairs.top(kept, values, vectors);
        const VectorXd weights = (values.array() - level).matrix();
        return MatrixXd(vectors * weights.asDiagonal() * vectors.transpose());
    };
    return {rebuild(spectrum1), rebuild(spectrum2)};
}

double squared_distance(const Multipliers& a, const Multipliers& b, double eta_weight) {
    return (a.na - b.na).squaredNorm() + (a.nb - b.nb).squaredNorm() + (a.u - b.u).squaredNorm() +
           (a.v - b.v).squaredNorm() + eta_weight * (a.eta - b.eta).squaredNorm();
}

double squared_distance(const Dual& a, const Dual& b) {
    return (a.y1 - b.y1).squaredNorm() + (a.y2 - b.y2).squaredNorm();
}

// Running mean since the last restart.
void accumulate(Multipliers& mean, const Multipliers& x, double weight) {
    mean.na += weight * (x.na - mean.na);
    mean.nb += weight * (x.nb - mean.nb);
    mean.u += weight * (x.u - mean.u);
    mean.v += weight * (x.v - mean.v);
    mean.eta += weight * (x.eta - mean.eta);
}

void accumulate(Dual& mean, const Dual& y, double weight) {
    mean.y1 += weight * (y.y1 - mean.y1);
    mean.y2 += weight * (y.y2 - mean.y2);
}

}  // namespace

double upper_bound(const SectorProblem& problem, const MatrixXd& y1, const MatrixXd& y2) {
    // Entrywise shortfall of Y1 below |Y2|; its diagonally dominant completion is semidefinite.
    const MatrixXd shortfall = (y2.cwiseAbs() - y1).cwiseMax(0.0);
    MatrixXd repaired = y1 + shortfall;
    for (Eigen::Index i = 0; i < half; ++i) repaired(i, i) += shortfall.row(i).sum() - shortfall(i, i);
    const MatrixXd plus = repaired + y2;
    const MatrixXd minus = repaired - y2;
    const VectorXd row_sums = repaired.rowwise().sum();
    double value = (problem.qs.cwiseProduct(repaired)).sum() + (problem.qa.cwiseProduct(y2)).sum();
    for (Eigen::Index i = 0; i < half; ++i) {
        const double per_unit = std::max({0.0, 4.0 * row_sums(i) / half, 2.0 * plus.row(i).maxCoeff(),
                                          2.0 * minus.row(i).maxCoeff()});
        value += problem.base(i) * per_unit;
    }
    return value / (repaired.trace() + y2.trace());
}

SolverResult solve(const SectorProblem& problem, const SolverOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const std::clock_t cpu_started = std::clock();
    // Operator norms per block: N and (U, V) at most sqrt(8) each, eta at most 4 sqrt(274);
    // giving eta a step 1/(2 * 274) of the others makes all three weigh 8, so the step
    // product tau * sigma must stay below 1/24.
    const double eta_weight = 2.0 * half;
    const double step = 0.95 / std::sqrt(24.0);
    double balance = options.initial_balance;  // sigma / tau

    Multipliers x = options.start != nullptr ? *options.start : Multipliers::zero();
    project_feasible(problem, eta_weight, x);  // a start read from a file is feasible up to rounding
    Dual y{MatrixXd::Identity(half, half) / (2.0 * half), MatrixXd::Identity(half, half) / (2.0 * half)};
    // (x, y) is the relaxed point the steps start from, which may lie outside both feasible sets;
    // (x_step, y_step) is the last step's projected, feasible pair.
    Multipliers x_mean = x, x_restart = x, x_step = x;
    Dual y_mean = y, y_restart = y, y_step = y;
    int since_restart = 0;
    double gap_at_restart = INFINITY, previous_candidate_gap = INFINITY;

    SolverResult result{x, proven_t(problem, x), INFINITY, 0, y.y1, y.y2};
    TopEigenpairs spectrum1(half), spectrum2(half);

    for (int iteration = 1; iteration <= options.max_iterations; ++iteration) {
        const double tau = step / balance, sigma = step * balance;
        const Sectors p = sectors_of(problem, x);
        Dual next = project_spectraplex(y.y1 - sigma * p.sym, y.y2 - sigma * p.anti, spectrum1, spectrum2);
        const MatrixXd bar1 = 2.0 * next.y1 - y.y1, bar2 = 2.0 * next.y2 - y.y2;
        const MatrixXd plus = bar1 + bar2, minus = bar1 - bar2;
        x_step = x;
        x_step.na -= (2.0 * tau) * plus;
        x_step.nb -= (2.0 * tau) * minus;
        x_step.u += (2.0 * tau) * plus;
        x_step.v += (2.0 * tau) * minus;
        x_step.eta += (4.0 * tau / eta_weight) * bar1.rowwise().sum();
        project_feasible(problem, eta_weight, x_step);
        y_step = std::move(next);
        accumulate(x, x_step, options.relaxation);
        accumulate(y, y_step, options.relaxation);
        ++since_restart;
        accumulate(x_mean, x_step, 1.0 / since_restart);
        accumulate(y_mean, y_step, 1.0 / since_restart);
        result.iterations = iteration;

        if (iteration % options.report_every != 0 && iteration != options.max_iterations) continue;
        const double lower_now = proven_t(problem, x_step), lower_mean = proven_t(problem, x_mean);
        const double upper_now = upper_bound(problem, y_step.y1, y_step.y2);
        const double upper_mean = upper_bound(problem, y_mean.y1, y_mean.y2);
        if (lower_now > result.lower) {
            result.best = x_step;
            result.lower = lower_now;
        }
        if (lower_mean > result.lower) {
            result.best = x_mean;
            result.lower = lower_mean;
        }
        if (upper_now < result.upper) {
            result.upper = upper_now;
            result.dual1 = y_step.y1;
            result.dual2 = y_step.y2;
        }
        if (upper_mean < result.upper) {
            result.upper = upper_mean;
            result.dual1 = y_mean.y1;
            result.dual2 = y_mean.y2;
        }
        const double gap_now = upper_now - lower_now, gap_mean = upper_mean - lower_mean;
        const bool mean_better = gap_mean < gap_now;
        const double candidate_gap = std::min(gap_now, gap_mean);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double cpu = static_cast<double>(std::clock() - cpu_started) / CLOCKS_PER_SEC;
        // Restart on a large enough drop of the gap, on a smaller drop that has stalled, or after
        // a fixed number of iterations: the gap falls like 1/k between restarts, so long runs
        // without one waste iterations.
        const bool restart = candidate_gap <= 0.2 * gap_at_restart ||
                             (candidate_gap <= 0.8 * gap_at_restart && candidate_gap > previous_candidate_gap) ||
                             since_restart >= options.restart_period;
        previous_candidate_gap = candidate_gap;
        // At most this much is left, at the pace so far; reaching the target gap ends sooner.
        const double left = elapsed / iteration * (options.max_iterations - iteration);
        if (options.progress != nullptr)
            std::fprintf(options.progress,
                         "iter %6d  lower %.6f  upper %.6f  gap %.2e  elapsed %.1fs (cpu %.1fs, at most %.0fs left)  "
                         "balance %.3g%s\n",
                         iteration, result.lower, result.upper, result.upper - result.lower, elapsed, cpu, left, balance,
                         restart ? (mean_better ? "  restart(mean)" : "  restart") : "");
        if (result.upper - result.lower <= options.target_gap) break;
        if (!restart) continue;
        // A restart starts from a feasible pair: the better of the last step and the mean.
        x = mean_better ? x_mean : x_step;
        y = mean_better ? y_mean : y_step;
        const double moved_x = std::sqrt(squared_distance(x, x_restart, eta_weight));
        const double moved_y = std::sqrt(squared_distance(y, y_restart));
        // Late in a run Y settles long before x, and the movement ratio would then drive the
        // balance down without end, leaving x with huge steps and no progress in the lower
        // bound; it is kept within a factor 2 below and 5 above its start.
        if (moved_x > 1e-10 && moved_y > 1e-10)
            balance = std::clamp(tools::cr_exp(0.5 * tools::cr_log(moved_y / moved_x) + 0.5 * tools::cr_log(balance)),
                                 0.5 * options.initial_balance, 5.0 * options.initial_balance);
        x_restart = x_mean = x;
        y_restart = y_mean = y;
        since_restart = 0;
        gap_at_restart = candidate_gap;
        previous_candidate_gap = INFINITY;
    }
    return result;
}

}  // namespace dovalin_prove
