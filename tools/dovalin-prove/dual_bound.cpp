#include "tools/dovalin-prove/dual_bound.hpp"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace dovalin_prove {

namespace {

using IntegerMatrix = std::vector<mpz_class>;  // half × half, row-major

// V·Λ^(1/2) over the non-negative part of the spectrum: G with Y ≈ G·Gᵀ, before scaling.
Eigen::MatrixXd root(const Eigen::MatrixXd& y) {
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(0.5 * (y + y.transpose()));
    const Eigen::VectorXd weights = eigen.eigenvalues().cwiseMax(0.0).cwiseSqrt();
    return eigen.eigenvectors() * weights.asDiagonal();
}

IntegerMatrix gram(const Eigen::MatrixXd& g, double scale) {
    const Eigen::Index n = g.rows();
    std::vector<mpz_class> rounded(static_cast<std::size_t>(g.size()));
    for (Eigen::Index r = 0; r < n; ++r)
        for (Eigen::Index c = 0; c < g.cols(); ++c)
            rounded[static_cast<std::size_t>(r * g.cols() + c)] = static_cast<long>(std::nearbyint(g(r, c) * scale));
    IntegerMatrix y(static_cast<std::size_t>(n * n));
    for (Eigen::Index i = 0; i < n; ++i)
        for (Eigen::Index j = 0; j <= i; ++j) {
            mpz_class sum = 0;
            for (Eigen::Index c = 0; c < g.cols(); ++c)
                mpz_addmul(sum.get_mpz_t(), rounded[static_cast<std::size_t>(i * g.cols() + c)].get_mpz_t(),
                           rounded[static_cast<std::size_t>(j * g.cols() + c)].get_mpz_t());
            y[static_cast<std::size_t>(i * n + j)] = sum;
            y[static_cast<std::size_t>(j * n + i)] = sum;
        }
    return y;
}

}  // namespace

mpq_class certified_upper_bound(const SectorProblem& problem, const Eigen::MatrixXd& y1, const Eigen::MatrixXd& y2) {
    const Eigen::MatrixXd g1 = root(y1), g2 = root(y2);
    const double largest = std::max(g1.cwiseAbs().maxCoeff(), g2.cwiseAbs().maxCoeff());
    if (!(largest > 0)) throw std::invalid_argument("the dual pair is zero");
    // Entries of G up to 2^30: the rounding is then far below the pair's own accuracy.
    const double scale = std::ldexp(1.0, 30 - std::ilogb(largest) - 1);
    IntegerMatrix a = gram(g1, scale);
    const IntegerMatrix b = gram(g2, scale);

    const auto n = static_cast<std::size_t>(half);
    const auto at = [n](std::size_t i, std::size_t j) { return i * n + j; };
    // The shortfall of Y1 below |Y2|, added with its row sums on the diagonal.
    for (std::size_t i = 0; i < n; ++i) {
        mpz_class row = 0;
        std::vector<mpz_class> add(n);
        for (std::size_t j = 0; j < n; ++j) {
            const mpz_class gap = abs(b[at(i, j)]) - a[at(i, j)];
            if (gap > 0) add[j] = gap;
            row += add[j];
        }
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && add[j] != 0) a[at(i, j)] += add[j];
        a[at(i, i)] += row;  // S_ii plus the off-diagonal row sum of S
    }
    // The shortfall matrix is symmetric (a and b are), so the repaired Y1 is too.

    // <Qs, Y1> + <Qa, Y2>, and the budgets' best gains times 274, the cost of a unit of eta, so
    // that its gain 4·(Y1·1)_i/274 is whole.
    const auto cells = static_cast<std::size_t>(dovalin::cells);
    mpz_class quadratic = 0, budgets = 0, trace = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mpz_class row_sum = 0, best_plus, best_minus;
        for (std::size_t j = 0; j < n; ++j) {
            const long q = problem.quad[i * cells + j], mirror = problem.quad[i * cells + cells - 1 - j];
            quadratic += (q + mirror) * a[at(i, j)] + (q - mirror) * b[at(i, j)];
            row_sum += a[at(i, j)];
            const mpz_class plus = a[at(i, j)] + b[at(i, j)], minus = a[at(i, j)] - b[at(i, j)];
            if (j == 0 || plus > best_plus) best_plus = plus;
            if (j == 0 || minus > best_minus) best_minus = minus;
        }
        trace += a[at(i, i)] + b[at(i, i)];
        const mpz_class per_unit = std::max({mpz_class(0), mpz_class(2 * half * best_plus),
                                             mpz_class(2 * half * best_minus), mpz_class(4 * row_sum)});
        budgets += mpz_class(static_cast<long>(problem.fields.field_base[i])) * per_unit;
    }
    mpq_class bound(quadratic * half + budgets, trace * half);
    bound.canonicalize();
    return bound;
}

mpq_class round_up_to_billionths(const mpq_class& value) {
    mpz_class scaled = value.get_num() * 1000000000;
    mpz_class quotient;
    mpz_cdiv_q(quotient.get_mpz_t(), scaled.get_mpz_t(), value.get_den_mpz_t());
    mpq_class out(quotient, 1000000000);
    out.canonicalize();
    return out;
}

double nearest_double(const mpq_class& value) {
    mpfr_t r;
    mpfr_init2(r, 53);
    mpfr_set_q(r, value.get_mpq_t(), MPFR_RNDN);
    const double out = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    return out;
}

}  // namespace dovalin_prove
