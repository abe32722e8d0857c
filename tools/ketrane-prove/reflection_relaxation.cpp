#include "tools/ketrane-prove/reflection_relaxation.hpp"

#include <cmath>
#include <stdexcept>

#include "ketrane/target_matrix.hpp"
#include "tools/common/correctly_rounded.hpp"

namespace ketrane_prove {

TriangleSigns triangle_signs(unsigned type) {
    // The product of the type's signs on the two indices of each pair (signs on i, j, k:
    // +++, ++−, +−+, −++).
    static constexpr TriangleSigns table[4] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    return table[type & 3U];
}

std::uint64_t triangle_key(const Triangle& t) {
    return (std::uint64_t{t.i} << 32) | (std::uint64_t{t.j} << 20) | (std::uint64_t{t.k} << 8) | t.type;
}

double triangle_slack(const Eigen::MatrixXd& X, const Triangle& t) {
    const TriangleSigns c = triangle_signs(t.type);
    return 1.0 + c.ij * X(t.i, t.j) + c.ik * X(t.i, t.k) + c.jk * X(t.j, t.k);
}

Eigen::MatrixXd reflection_pattern_matrix(int size) {
    Eigen::MatrixXd a(size, size);
    const auto n = static_cast<ketrane::count>(size);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            a(r, c) = ketrane::reflection_pattern(n, static_cast<ketrane::count>(r), static_cast<ketrane::count>(c));
    return a;
}

namespace {

// Z without its diagonal multipliers: A − sum mu_t·T_t/2.
Eigen::MatrixXd base_matrix(const Eigen::MatrixXd& pattern, const std::vector<Triangle>& triangles,
                            const Eigen::VectorXd& mu) {
    Eigen::MatrixXd z = pattern;
    for (std::size_t n = 0; n < triangles.size(); ++n) {
        // Each of the six positions carries half of c·mu_t: T_t/2.
        const double m = 0.5 * mu(static_cast<Eigen::Index>(n));
        if (m == 0) continue;
        const Triangle& t = triangles[n];
        const TriangleSigns c = triangle_signs(t.type);
        z(t.i, t.j) -= c.ij * m;
        z(t.j, t.i) -= c.ij * m;
        z(t.i, t.k) -= c.ik * m;
        z(t.k, t.i) -= c.ik * m;
        z(t.j, t.k) -= c.jk * m;
        z(t.k, t.j) -= c.jk * m;
    }
    return z;
}

}  // namespace

Eigen::MatrixXd assemble_z(const Eigen::MatrixXd& pattern, const Eigen::VectorXd& y,
                           const std::vector<Triangle>& triangles, const Eigen::VectorXd& mu) {
    Eigen::MatrixXd z = base_matrix(pattern, triangles, mu);
    z.diagonal() += y;
    return z;
}

Eigen::VectorXd starting_diagonal(const Eigen::MatrixXd& pattern, const std::vector<Triangle>& triangles,
                                  const Eigen::VectorXd& mu) {
    // A uniform lift just past the smallest eigenvalue is far closer to the optimum than a
    // row-dominance lift (which grows like L), so the first Newton solve is short.
    const Eigen::MatrixXd z = base_matrix(pattern, triangles, mu);
    const double lowest = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(z, Eigen::EigenvaluesOnly).eigenvalues()(0);
    return Eigen::VectorXd::Constant(z.rows(), std::max(0.0, -lowest) + 1.0);
}

InnerSolution solve_diagonal(const Eigen::MatrixXd& pattern, const std::vector<Triangle>& triangles,
                             const Eigen::VectorXd& mu, double barrier, const Eigen::VectorXd& y_start,
                             double tolerance) {
    const Eigen::Index n = pattern.rows();
    const Eigen::MatrixXd base = base_matrix(pattern, triangles, mu);
    Eigen::VectorXd y = y_start.cwiseMax(1e-8);
    Eigen::MatrixXd z = base;
    z.diagonal() += y;
    Eigen::LLT<Eigen::MatrixXd> llt(z);
    // A warm start from other multipliers may sit outside the cone: lift it uniformly until
    // Z is positive definite; the Newton steps then pull the lift back out.
    for (double lift = 1e-3; llt.info() != Eigen::Success; lift *= 4) {
        if (lift > 1e12) throw std::runtime_error("cannot make the target matrix positive definite");
        y.array() += lift;
        z.diagonal().array() += lift;
        llt.compute(z);
    }

    const double mu_sum = mu.sum();
    const auto objective = [&](const Eigen::LLT<Eigen::MatrixXd>& factor, const Eigen::VectorXd& at) {
        // The value decides which steps the ascent accepts: its logarithms are correctly
        // rounded, so that it is the same number on every processor.
        double log_det = 0;
        for (Eigen::Index k = 0; k < n; ++k) log_det += 2.0 * tools::cr_log(factor.matrixLLT()(k, k));
        const Eigen::VectorXd log_y = at.unaryExpr([](double v) { return tools::cr_log(v); });
        return -at.sum() - mu_sum + barrier * (log_det + log_y.sum());
    };
    double value = objective(llt, y);
    InnerSolution out;
    Eigen::MatrixXd w(n, n), hessian(n, n);
    for (;;) {
        Eigen::MatrixXd inverse_factor = Eigen::MatrixXd::Identity(n, n);
        llt.matrixL().solveInPlace(inverse_factor);
        // Z^-1 = L^-T·L^-1, symmetric: one half by a rank update (half a general product).
        w.setZero();
        w.selfadjointView<Eigen::Lower>().rankUpdate(inverse_factor.transpose());
        w.triangularView<Eigen::StrictlyUpper>() = w.transpose();
        const Eigen::VectorXd inv_y = y.cwiseInverse();
        const Eigen::VectorXd gradient = (barrier * w.diagonal() + barrier * inv_y).array() - 1.0;
        hessian = barrier * w.cwiseProduct(w);
        hessian.diagonal() += barrier * inv_y.cwiseAbs2();
        const Eigen::LLT<Eigen::MatrixXd> newton(hessian);
        Eigen::VectorXd step = newton.solve(gradient);
        // Near the boundary the Hessian can lose definiteness to rounding; its diagonal alone
        // still gives an ascent direction.
        if (newton.info() != Eigen::Success || !step.allFinite())
            step = gradient.cwiseQuotient(hessian.diagonal());
        // gradient·step/t is the squared Newton decrement of the self-concordant F/t.
        const double decrement2 = gradient.dot(step) / barrier;
        if (!(decrement2 > tolerance) || out.newton_steps >= 400) {
            out.value = value;
            out.dual_bound = -(y.sum() + mu_sum);
            out.x = barrier * w;
            out.y = std::move(y);
            return out;
        }
        // The damped step 1/(1 + decrement) stays inside the Dikin ellipsoid, so Z stays well
        // inside the cone (a full step to near the boundary ruins the Hessian's conditioning:
        // measured, a longest-step search took nearly three times as many steps); the halving
        // below only guards against rounding.
        double alpha = decrement2 > 0.0625 ? 1.0 / (1.0 + std::sqrt(decrement2)) : 1.0;
        for (int tries = 0;; ++tries, alpha *= 0.5) {
            if (tries > 60) throw std::runtime_error("Newton step failed to stay positive definite");
            const Eigen::VectorXd trial = y + alpha * step;
            if (trial.minCoeff() <= 0) continue;
            z = base;
            z.diagonal() += trial;
            llt.compute(z);
            if (llt.info() != Eigen::Success) continue;
            y = trial;
            value = objective(llt, y);
            break;
        }
        ++out.newton_steps;
    }
}

}  // namespace ketrane_prove
