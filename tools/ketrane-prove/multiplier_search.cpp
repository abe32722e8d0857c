/*
 * Searches for nonnegative triangle multipliers that maximise a barrier-smoothed dual bound, in a
 * cutting-plane loop. search_multipliers starts from a warm start, or cold from starting_diagonal
 * and a walk down the barrier weights. Each round solves the inner diagonal problem at the current
 * mu, drops unweighted triangles that have slack, and adds violated ones from separate_triangles
 * up to a budget. It then runs Ascent, a projected limited-memory quasi-Newton method with Armijo
 * backtracking, in which each trial point costs one solve_diagonal. The weight falls geometrically
 * over the first half of the rounds. The last round adds no cuts and returns y, triangles, mu, the
 * dual bound and the inner x.
 */
#include "tools/ketrane-prove/multiplier_search.hpp"

#include <chrono>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <unordered_set>

#include "tools/common/correctly_rounded.hpp"
#include "tools/ketrane-prove/triangle_cuts.hpp"

namespace ketrane_prove {

// Example: L = 4, q = 0 gives 8/256 = 0.03125.
double delta_from_q(int size, double q) {
    const double l = size;
    return (l * (l - 2) + 2 * q) / (16 * l * l);
}

namespace {

using Clock = std::chrono::steady_clock;

// The point of the ascent: multipliers, the inner solution there, and the slacks (the
// gradient of −phi).
struct Point {
    Eigen::VectorXd mu;
    InnerSolution inner;
    Eigen::VectorXd slack;
};

// Holds references to the pattern and the triangle list, so both must outlive it. The counters are
// mutable so that the const evaluate can count solves.
class Ascent {
public:
    Ascent(const Eigen::MatrixXd& pattern, const std::vector<Triangle>& triangles, double barrier)
        : pattern_(pattern), triangles_(triangles), barrier_(barrier) {}

    // y_start warm-starts the inner solve. A failing solve throws std::runtime_error, which run
    // treats as a step that is too long.
    Point evaluate(const Eigen::VectorXd& mu, const Eigen::VectorXd& y_start) const {
        Point p;
        p.mu = mu;
        p.inner = solve_diagonal(pattern_, triangles_, mu, barrier_, y_start);
        ++evaluations;
        newton_steps += p.inner.newton_steps;
        p.slack.resize(mu.size());
        for (std::size_t n = 0; n < triangles_.size(); ++n)
            p.slack(static_cast<Eigen::Index>(n)) = triangle_slack(p.inner.x, triangles_[n]);
        return p;
    }

    // At most `iterations` steps from `p`; returns the number taken.
    int run(Point& p, int iterations, std::FILE* progress, int size, Clock::time_point start) const {
        const Eigen::Index m = p.mu.size();
        if (m == 0) return 0;
        // Pairs of (mu step, slack change), limited to the 12 most recent.
        std::deque<std::pair<Eigen::VectorXd, Eigen::VectorXd>> memory;  // (s, change in gradient)
        constexpr std::size_t memory_size = 12;
        int stalled = 0;
        int it = 0;
        for (; it < iterations; ++it) {
            const Eigen::VectorXd& g = p.slack;
            // A multiplier at 0 whose gradient is non-negative would be pushed below zero by a
            // descent step, so it is frozen; the others are free. Ascent stops once the largest
            // free gradient is below 1e−9.
            Eigen::Array<bool, Eigen::Dynamic, 1> movable = (p.mu.array() > 0) || (g.array() < 0);
            const Eigen::VectorXd pg = movable.select(g, 0.0);
            const double pg_max = pg.cwiseAbs().maxCoeff();
            if (pg_max < 1e-9) break;

            // Two-loop recursion on the free variables.
            Eigen::VectorXd d = pg;
            std::vector<double> alphas(memory.size());
            // The first loop runs newest to oldest, with every vector masked to the free
            // coordinates so frozen ones never enter the approximation.
            for (std::size_t r = memory.size(); r-- > 0;) {
                const auto& [s, yv] = memory[r];
                const double rho = 1.0 / movable.select(yv, 0.0).dot(movable.select(s, 0.0));
                alphas[r] = rho * movable.select(s, 0.0).dot(d);
                d -= alphas[r] * movable.select(yv, 0.0);
            }
            // Without memory, the step moves the largest free coordinate by 0.05; with memory, the
            // usual sᵀy/yᵀy scaling is used when the curvature is positive.
            double scale = 0.05 / pg_max;
            if (!memory.empty()) {
                const auto& [s, yv] = memory.back();
                const Eigen::VectorXd fs = movable.select(s, 0.0), fy = movable.select(yv, 0.0);
                const double yy = fy.squaredNorm();
                if (yy > 0 && fs.dot(fy) > 0) scale = fs.dot(fy) / yy;
            }
            d *= scale;
            for (std::size_t r = 0; r < memory.size(); ++r) {
                const auto& [s, yv] = memory[r];
                const double rho = 1.0 / movable.select(yv, 0.0).dot(movable.select(s, 0.0));
                const double beta = rho * movable.select(yv, 0.0).dot(d);
                d += (alphas[r] - beta) * movable.select(s, 0.0);
            }
            d = -movable.select(d, 0.0);
            // If the direction does not descend, the memory is discarded and the code falls back
            // to scaled steepest descent.
            if (!(d.dot(pg) < 0)) {
                memory.clear();
                d = -pg * (0.05 / pg_max);
            }

            // Projected Armijo search on f = −phi.
            const double f0 = -p.inner.value;
            double alpha = 1.0;
            bool moved = false;
            Point trial;
            // The step halves up to 30 times, projecting mu onto mu >= 0; once projection leaves
            // no visible move it stops trying.
            for (int tries = 0; tries < 30; ++tries, alpha *= 0.5) {
                const Eigen::VectorXd mu = (p.mu + alpha * d).cwiseMax(0.0);
                const Eigen::VectorXd step = mu - p.mu;
                if (step.cwiseAbs().maxCoeff() < 1e-15) break;
                try {
                    trial = evaluate(mu, p.inner.y);
                } catch (const std::runtime_error&) {
                    continue;  // a step too long for the inner solve: shorten it
                }
                // Armijo with constant 1e−4 on f = −phi, using the projected step rather than
                // alpha·d.
                if (-trial.inner.value <= f0 + 1e-4 * g.dot(step)) {
                    moved = true;
                    break;
                }
            }
            if (!moved) {
                // A failed search with an empty memory ends the run; otherwise it retries at once
                // without memory.
                if (memory.empty()) break;
                memory.clear();
                continue;
            }
            Eigen::VectorXd s = trial.mu - p.mu, yv = trial.slack - p.slack;
            // Only pairs with positive curvature are stored, which keeps the inverse-Hessian
            // approximation positive definite.
            if (s.dot(yv) > 1e-12 * s.norm() * yv.norm()) {
                memory.emplace_back(std::move(s), std::move(yv));
                if (memory.size() > memory_size) memory.pop_front();
            }
            const double gain = trial.inner.value - p.inner.value;
            p = std::move(trial);
            // Ten steps in a row with a relative gain below 1e−10 end the run; ++it makes that
            // last step count in the returned number.
            stalled = gain < 1e-10 * std::abs(p.inner.value) ? stalled + 1 : 0;
            if (stalled >= 10) {
                ++it;
                break;
            }
            if (progress != nullptr && (it + 1) % 50 == 0) {
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                std::fprintf(progress, "    iteration %d: delta_3 >= %.7f  (q >= %.3f)  %.0f s\n", it + 1,
                             delta_from_q(size, p.inner.dual_bound), p.inner.dual_bound, seconds);
                std::fflush(progress);
            }
        }
        return it;
    }

    mutable long evaluations = 0, newton_steps = 0;

private:
    const Eigen::MatrixXd& pattern_;
    const std::vector<Triangle>& triangles_;
    double barrier_;
};

}  // namespace

Multipliers search_multipliers(const SearchSettings& settings) {
    const Clock::time_point stage_start = Clock::now();
    // A default-constructed time point means no overall start was given, so times are measured
    // from this stage.
    const Clock::time_point start = settings.started == Clock::time_point{} ? stage_start : settings.started;
    const Eigen::MatrixXd pattern = reflection_pattern_matrix(settings.size);
    std::vector<Triangle> triangles;
    Eigen::VectorXd mu(0);
    Eigen::VectorXd y;
    if (settings.start != nullptr) {
        triangles = settings.start->triangles;
        mu = settings.start->mu;
        y = settings.start->y;
    } else {
        // Cold start with no triangles: the inner solution is followed at t = 4, 1, 0.25, … with
        // tolerance 1e−3 while t stays above first_barrier.
        y = starting_diagonal(pattern, triangles, mu);
        // Along the central path to the first barrier weight: each stage starts near its maximiser.
        for (double t = 4.0; t > settings.first_barrier; t *= 0.25)
            y = solve_diagonal(pattern, triangles, mu, t, y, 1e-3).y;
    }

    const int rounds = std::max(settings.rounds, 1);
    // With rounds = 10, ramp = 5: round 1 uses first_barrier, and rounds 6 to 10 use
    // final_barrier.
    const int ramp = std::max(rounds / 2, 1);
    for (int round = 1; round <= rounds; ++round) {
        // Geometric descent of t from the first to the final barrier over the first half of the rounds.
        const double fraction = std::min(1.0, static_cast<double>(round - 1) / ramp);
        const double barrier =
            settings.first_barrier * tools::cr_pow(settings.final_barrier / settings.first_barrier, fraction);

        // The inner solution at the old triangle set supplies the x used by both the drop test and
        // the separation.
        InnerSolution here = solve_diagonal(pattern, triangles, mu, barrier, y);

        // Keep what carries weight or is nearly tight; drop the rest.
        std::vector<Triangle> kept;
        std::vector<double> kept_mu;
        std::size_t dropped = 0;
        for (std::size_t n = 0; n < triangles.size(); ++n) {
            const double m = mu(static_cast<Eigen::Index>(n));
            // A triangle is dropped only when its multiplier is exactly 0 and its slack exceeds
            // 1e−3; any weighted triangle survives.
            if (m == 0 && triangle_slack(here.x, triangles[n]) > 1e-3) {
                ++dropped;
                continue;
            }
            kept.push_back(triangles[n]);
            kept_mu.push_back(m);
        }

        // The keys of the kept triangles stop the separator from adding a triangle twice.
        std::unordered_set<std::uint64_t> present;
        present.reserve(kept.size() * 2);
        for (const Triangle& t : kept) present.insert(triangle_key(t));
        const std::size_t room = settings.cut_budget > kept.size() ? settings.cut_budget - kept.size() : 0;
        // room is 0 once the kept set fills the budget. The last round adds nothing, so every
        // returned triangle had its multiplier optimised.
        const std::size_t limit = round == rounds ? 0 : std::min(room, settings.cuts_per_round);
        const Separation cuts = separate_triangles(here.x, 1e-4, limit, present, settings.seed);
        for (const Triangle& t : cuts.cuts) {
            kept.push_back(t);
            kept_mu.push_back(0.0);
        }
        triangles = std::move(kept);
        mu = Eigen::Map<const Eigen::VectorXd>(kept_mu.data(), static_cast<Eigen::Index>(kept_mu.size()));

        const Ascent ascent(pattern, triangles, barrier);
        // The ascent warm-starts from the y just solved for, and takes the new cuts at multiplier
        // 0.
        Point p = ascent.evaluate(mu, here.y);
        const int iterations = ascent.run(p, settings.iterations_per_round, settings.progress, settings.size, start);
        mu = p.mu;
        y = p.inner.y;

        if (settings.progress != nullptr) {
            std::size_t active = 0;
            for (Eigen::Index n = 0; n < mu.size(); ++n) active += mu(n) > 0 ? 1U : 0U;
            const Clock::time_point now = Clock::now();
            const double seconds = std::chrono::duration<double>(now - start).count();
            // The rounds left at the pace of those done; the later rounds, at the final barrier
            // weight, are usually no slower than the first.
            const double left = std::chrono::duration<double>(now - stage_start).count() / round * (rounds - round);
            std::fprintf(settings.progress,
                         "round %d/%d: delta_3 >= %.7f (q >= %.3f)  triangles %zu (+%zu -%zu, %zu weighted)  "
                         "most violated %.2e  t %.1e  %d iterations (%ld solves, %ld Newton steps)  %.0f s, "
                         "about %.0f s left at L=%d\n",
                         round, rounds, delta_from_q(settings.size, p.inner.dual_bound), p.inner.dual_bound,
                         triangles.size(), cuts.cuts.size(), dropped, active, cuts.most_violated, barrier,
                         iterations, ascent.evaluations, ascent.newton_steps, seconds, left, settings.size);
            std::fflush(settings.progress);
        }
        // rounds is at least 1, so the loop always returns here on its last round.
        if (round == rounds) return {y, triangles, mu, p.inner.dual_bound, std::move(p.inner.x)};
    }
    return {};
}

}  // namespace ketrane_prove
