#include "tools/dovalin-prove/multipliers.hpp"

#include <algorithm>
#include <vector>

namespace dovalin_prove {

Multipliers Multipliers::zero() {
    return {Eigen::MatrixXd::Zero(half, half), Eigen::MatrixXd::Zero(half, half), Eigen::MatrixXd::Zero(half, half),
            Eigen::MatrixXd::Zero(half, half), Eigen::VectorXd::Zero(half)};
}

Sectors sectors_of(const SectorProblem& problem, const Multipliers& m) {
    const Eigen::MatrixXd us = m.u + m.u.transpose();
    const Eigen::MatrixXd vs = m.v + m.v.transpose();
    Sectors s;
    s.sym = problem.qs - 2.0 * (m.na + m.nb) + us + vs;
    s.sym.colwise() += 2.0 * m.eta;
    s.sym.rowwise() += 2.0 * m.eta.transpose();
    s.anti = problem.qa - 2.0 * (m.na - m.nb) + us - vs;
    return s;
}

double proven_t(const SectorProblem& problem, const Multipliers& m) {
    const Sectors s = sectors_of(problem, m);
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver;
    solver.compute(s.sym, Eigen::EigenvaluesOnly);
    const double sym = solver.eigenvalues()(0);
    solver.compute(s.anti, Eigen::EigenvaluesOnly);
    return std::min(sym, solver.eigenvalues()(0));
}

namespace {

// One row: minimise sum_k (U_k - u_k)^2 + (V_k - v_k)^2 + w (eta - e)^2 subject to all >= 0 and
// 274 eta + sum (U_k + V_k) <= b. With a level mu >= 0 the minimiser is U_k = max(0, u_k - mu),
// V_k = max(0, v_k - mu), eta = max(0, e - 274 mu / w); mu is 0 when the clipped point fits,
// else the root of the piecewise linear, decreasing spent(mu) = b.
//
// The root is found on the set of items still positive at mu: starting from all positive items,
// mu is the root of the linear function they make, and the items it zeroes are dropped until
// none is. mu only grows (dropping an item whose breakpoint is at most mu raises the root), so
// no dropped item comes back and at most one pass per item is made; in practice a handful.
using Row = Eigen::Ref<Eigen::RowVectorXd, 0, Eigen::InnerStride<>>;

void project_row(double budget, double eta_weight, Row u, Row v, double& eta) {
    constexpr double cost = half;
    u = u.cwiseMax(0.0);
    v = v.cwiseMax(0.0);
    eta = std::max(eta, 0.0);
    if (budget <= 0.0) {
        u.setZero();
        v.setZero();
        eta = 0.0;
        return;
    }
    if (u.sum() + v.sum() + cost * eta <= budget) return;
    const double eta_slope = cost * cost / eta_weight;  // d(spent)/d(mu) contributed by eta
    const double eta_point = eta * eta_weight / cost;   // where eta reaches 0
    // Breakpoints of the positive U and V entries: each is where its item reaches 0.
    std::vector<double> points;
    points.reserve(2 * half);
    for (Eigen::Index k = 0; k < half; ++k) {
        if (u(k) > 0.0) points.push_back(u(k));
        if (v(k) > 0.0) points.push_back(v(k));
    }
    bool eta_active = eta > 0.0;
    double level = 0.0;
    for (;;) {
        double sum = 0.0;
        for (const double p : points) sum += p;
        const double spent_at_zero = sum + (eta_active ? cost * eta : 0.0);
        const double slope = static_cast<double>(points.size()) + (eta_active ? eta_slope : 0.0);
        level = (spent_at_zero - budget) / slope;
        const std::size_t before = points.size();
        std::erase_if(points, [level](double p) { return p <= level; });
        const bool eta_dropped = eta_active && eta_point <= level;
        if (eta_dropped) eta_active = false;
        if (points.size() == before && !eta_dropped) break;
    }
    u = (u.array() - level).cwiseMax(0.0).matrix();
    v = (v.array() - level).cwiseMax(0.0).matrix();
    eta = std::max(0.0, eta - cost * level / eta_weight);
}

}  // namespace

void project_feasible(const SectorProblem& problem, double eta_weight, Multipliers& m) {
    // Rebuilt from eigenvectors, the dual iterates are symmetric only up to rounding; the
    // nearest symmetric matrix is the mean with the transpose.
    m.na = (0.5 * (m.na + m.na.transpose())).cwiseMax(0.0).eval();
    m.nb = (0.5 * (m.nb + m.nb.transpose())).cwiseMax(0.0).eval();
    for (Eigen::Index i = 0; i < half; ++i) project_row(problem.base(i), eta_weight, m.u.row(i), m.v.row(i), m.eta(i));
}

}  // namespace dovalin_prove
