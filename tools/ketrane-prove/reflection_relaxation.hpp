// The semidefinite relaxation behind a box-SOS certificate, smoothed by a log barrier.
//
// For multipliers y (one per index, y >= 0) and mu (one per triangle, mu >= 0) let
//   Z(y, mu) = A + Diag(y) − sum_t mu_t·T_t/2,
// A being the reflection pattern and T_t the triangle's signed pattern (c at its three index
// pairs, both positions). Whenever Z is positive semidefinite, x'Ax >= −(sum y + sum mu) for
// every ±1 vector x, which is the bound a certificate with D·y and D·mu as multipliers claims.
//
// The best bound for fixed mu is a semidefinite program in y alone. It is solved on the
// barrier problem
//   F(y, mu) = −sum y − sum mu + t·(log det Z + sum log y),
// whose maximiser keeps Z positive definite and loses at most about 2·t·L against the exact
// optimum. F is concave and smooth; the maximum over y is found by damped Newton steps
// (self-concordance keeps the damped step feasible), each costing two Cholesky factorisations
// of L×L matrices and an inverse. A start far from the maximiser needs many damped steps, so
// a cold start follows the central path: t large first, then lowered a few times. X = t·Z^-1 then estimates the relaxation's primal matrix: its triangle
// slacks 1 + c·X are the gradient of −F with respect to mu.
#pragma once

#include <cstdint>
#include <vector>

#include <Eigen/Dense>

namespace ketrane_prove {

// A triangle inequality c_ij·X_ij + c_ik·X_ik + c_jk·X_jk >= −1 on indices i < j < k, the
// coefficients being those of the verifier's triangle type 0..3.
struct Triangle {
    std::uint16_t i, j, k;
    std::uint8_t type;
};

struct TriangleSigns {
    int ij, ik, jk;
};
TriangleSigns triangle_signs(unsigned type);

// A 64-bit key that orders triangles by (i, j, k, type) and identifies each one.
std::uint64_t triangle_key(const Triangle& t);

// 1 + c·X: negative exactly when X violates the inequality.
double triangle_slack(const Eigen::MatrixXd& X, const Triangle& t);

Eigen::MatrixXd reflection_pattern_matrix(int size);

Eigen::MatrixXd assemble_z(const Eigen::MatrixXd& pattern, const Eigen::VectorXd& y,
                           const std::vector<Triangle>& triangles, const Eigen::VectorXd& mu);

struct InnerSolution {
    double value = 0;         // F(y, mu)
    double dual_bound = 0;    // −(sum y + sum mu): a lower bound on x'Ax, Z being positive definite
    Eigen::VectorXd y;
    Eigen::MatrixXd x;        // t·Z^-1
    int newton_steps = 0;
};

// Maximises F over y for fixed mu, starting from `y_start` (raised first if Z is not positive
// definite there). `tolerance` bounds the squared Newton decrement at the end.
InnerSolution solve_diagonal(const Eigen::MatrixXd& pattern, const std::vector<Triangle>& triangles,
                             const Eigen::VectorXd& mu, double barrier, const Eigen::VectorXd& y_start,
                             double tolerance = 1e-10);

// Equal diagonal multipliers just large enough to make Z positive definite: a first start.
Eigen::VectorXd starting_diagonal(const Eigen::MatrixXd& pattern, const std::vector<Triangle>& triangles,
                                  const Eigen::VectorXd& mu);

}  // namespace ketrane_prove
