// The solver's two bounds must bracket the optimum t* whatever the number of iterations, and its
// multipliers must stay feasible. What is known of t* exactly: the shipped candidate certificate's
// multipliers are feasible and its least sector eigenvalue over D is at least 0.44350955
// (tools/continuum-argument/stability_constant.py --eigenvalue), so every upper bound lies above
// that; no upper bound on t* is known exactly.
#include <gtest/gtest.h>

#include "tools/dovalin-prove/dual_bound.hpp"
#include "tools/dovalin-prove/saddle_solver.hpp"

namespace dovalin_prove {
namespace {

constexpr double known_feasible_t = 0.44350955;

const SectorProblem& problem() {
    static const SectorProblem built = build_sector_problem();
    return built;
}

void expect_feasible(const Multipliers& m) {
    EXPECT_GE(m.na.minCoeff(), 0.0);
    EXPECT_GE(m.nb.minCoeff(), 0.0);
    EXPECT_GE(m.u.minCoeff(), 0.0);
    EXPECT_GE(m.v.minCoeff(), 0.0);
    EXPECT_GE(m.eta.minCoeff(), 0.0);
    EXPECT_EQ((m.na - m.na.transpose()).cwiseAbs().maxCoeff(), 0.0);
    EXPECT_EQ((m.nb - m.nb.transpose()).cwiseAbs().maxCoeff(), 0.0);
    const Eigen::VectorXd spent = m.u.rowwise().sum() + m.v.rowwise().sum() + static_cast<double>(half) * m.eta;
    for (Eigen::Index i = 0; i < half; ++i) EXPECT_LE(spent(i), problem().base(i) + 1e-9) << "row " << i;
}

TEST(Sectors, CandidateSectorsAreIndefiniteWithTheKnownSpectrum) {
    EXPECT_NEAR(proven_t(problem(), Multipliers::zero()), -118.0295, 1e-3);
    EXPECT_EQ((problem().base.array() == 0.0).count(), 11);
    EXPECT_EQ(problem().base.maxCoeff(), 110.0);
}

TEST(Solver, ShortRunBracketsTheOptimum) {
    SolverOptions options;
    options.max_iterations = 40;
    options.report_every = 20;
    options.progress = nullptr;
    const SolverResult result = solve(problem(), options);
    EXPECT_EQ(result.iterations, 40);
    EXPECT_LT(result.lower, result.upper);
    EXPECT_GT(result.upper, known_feasible_t);
    EXPECT_DOUBLE_EQ(result.lower, proven_t(problem(), result.best));
    EXPECT_GT(result.lower, proven_t(problem(), Multipliers::zero()));  // it made progress
    expect_feasible(result.best);
}

TEST(Solver, AnyDualPairGivesAnUpperBound) {
    // The centre of the spectraplex satisfies Y1 >= |Y2|; the other two pairs violate it, off
    // the diagonal and on it, and need the repair. The exact bound of each pair is the
    // floating-point one, up to the rounding of the pair's factors.
    const Eigen::MatrixXd identity = Eigen::MatrixXd::Identity(half, half) / (2.0 * half);
    const Eigen::MatrixXd ones = Eigen::MatrixXd::Ones(half, half) / (2.0 * half * half);
    const std::pair<Eigen::MatrixXd, Eigen::MatrixXd> pairs[] = {
        {identity, identity}, {identity, ones}, {Eigen::MatrixXd::Zero(half, half), 2.0 * identity}};
    for (const auto& [y1, y2] : pairs) {
        const double floating = upper_bound(problem(), y1, y2);
        EXPECT_GT(floating, known_feasible_t);
        EXPECT_NEAR(nearest_double(certified_upper_bound(problem(), y1, y2)), floating, 1e-7 * floating);
    }
}

TEST(Solver, PrintedBoundRoundsUpToBillionths) {
    EXPECT_EQ(round_up_to_billionths(mpq_class(1, 3)), mpq_class("166666667/500000000"));
    EXPECT_EQ(round_up_to_billionths(mpq_class(1, 4)), mpq_class(1, 4));
}

TEST(Projection, LandsInTheFeasibleSetAndStaysThere) {
    Multipliers m = Multipliers::zero();
    // Deterministic spread of signs and sizes, far outside the budgets.
    for (Eigen::Index i = 0; i < half; ++i) {
        m.eta(i) = 0.01 * static_cast<double>((i * 7) % 11) - 0.02;
        for (Eigen::Index j = 0; j < half; ++j) {
            m.u(i, j) = static_cast<double>((i * 31 + j * 17) % 23) - 8.0;
            m.v(i, j) = static_cast<double>((i * 13 + j * 5) % 19) - 9.0;
            m.na(i, j) = m.nb(j, i) = static_cast<double>((i + j) % 5) - 2.0;
        }
    }
    m.na = (0.5 * (m.na + m.na.transpose())).eval();
    m.nb = (0.5 * (m.nb + m.nb.transpose())).eval();
    const Multipliers before = m;
    project_feasible(problem(), 2.0 * half, m);
    expect_feasible(m);
    // Nearest point: in each row one level mu lowers every U and V entry, and eta by 274 mu / w,
    // clipped at zero.
    for (Eigen::Index i = 0; i < half; ++i) {
        if (problem().base(i) <= 0.0) continue;
        Eigen::Index k = 0;
        while (m.u(i, k) <= 0.0) ++k;
        const double mu = before.u(i, k) - m.u(i, k);
        EXPECT_GE(mu, 0.0) << "row " << i;
        for (Eigen::Index j = 0; j < half; ++j) {
            EXPECT_NEAR(m.u(i, j), std::max(0.0, before.u(i, j) - mu), 1e-9) << "row " << i << " U " << j;
            EXPECT_NEAR(m.v(i, j), std::max(0.0, before.v(i, j) - mu), 1e-9) << "row " << i << " V " << j;
        }
        EXPECT_NEAR(m.eta(i), std::max(0.0, before.eta(i) - static_cast<double>(half) * mu / (2.0 * half)), 1e-9)
            << "row " << i;
    }
    // Every row with a budget was overspent, so the projection spends it in full.
    const Eigen::VectorXd spent = m.u.rowwise().sum() + m.v.rowwise().sum() + static_cast<double>(half) * m.eta;
    for (Eigen::Index i = 0; i < half; ++i) EXPECT_NEAR(spent(i), problem().base(i), 1e-9) << "row " << i;
    const Multipliers again = [&] {
        Multipliers copy = m;
        project_feasible(problem(), 2.0 * half, copy);
        return copy;
    }();
    EXPECT_LT((again.u - m.u).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_LT((again.eta - m.eta).cwiseAbs().maxCoeff(), 1e-12);
}

}  // namespace
}  // namespace dovalin_prove
