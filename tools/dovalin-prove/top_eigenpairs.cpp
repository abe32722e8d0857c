#include "tools/dovalin-prove/top_eigenpairs.hpp"

#include <stdexcept>
#include <string>

extern "C" {
// LAPACK (reference, Fortran calling convention: every argument by address).
void dsterf_(const int* n, double* d, double* e, int* info);
void dstein_(const int* n, const double* d, const double* e, const int* m, const double* w, const int* iblock,
             const int* isplit, double* z, const int* ldz, double* work, int* iwork, int* ifail, int* info);
}

namespace dovalin_prove {

namespace {

// The sizes of dstein's work arrays: 5n reals and n integers.
constexpr Eigen::Index real_work_per_row = 5;
constexpr Eigen::Index integer_work_per_row = 1;

int as_int(Eigen::Index value) { return static_cast<int>(value); }

void check(int info, const char* routine) {
    if (info != 0) throw std::runtime_error(std::string("LAPACK ") + routine + " failed, info " + std::to_string(info));
}

}  // namespace

TopEigenpairs::TopEigenpairs(Eigen::Index size)
    : tridiagonal_(size),
      diagonal_(size),
      off_diagonal_(size),
      eigenvalues_(size),
      work_(real_work_per_row * size),
      scratch_off_diagonal_(size),
      tridiagonal_vectors_(size, size),
      integer_work_(static_cast<std::size_t>(integer_work_per_row * size)),
      failed_(static_cast<std::size_t>(size)),
      block_(static_cast<std::size_t>(size), 1) {}

void TopEigenpairs::compute(const Eigen::MatrixXd& matrix) {
    const Eigen::Index n = matrix.rows();
    tridiagonal_.compute(matrix);
    diagonal_ = tridiagonal_.diagonal();
    off_diagonal_.head(n - 1) = tridiagonal_.subDiagonal();
    off_diagonal_(n - 1) = 0.0;
    eigenvalues_ = diagonal_;
    scratch_off_diagonal_ = off_diagonal_;
    int info = 0;
    const int size = as_int(n);
    dsterf_(&size, eigenvalues_.data(), scratch_off_diagonal_.data(), &info);
    check(info, "dsterf");
}

void TopEigenpairs::top(Eigen::Index count, Eigen::VectorXd& values, Eigen::MatrixXd& vectors) {
    const Eigen::Index n = diagonal_.size();
    values = eigenvalues_.tail(count);
    if (count <= 0) {
        vectors.resize(n, 0);
        return;
    }
    // T is treated as one block (dstein's splitting points: the whole matrix), which is sound
    // whatever its off-diagonal holds; a zero there only makes the eigenvectors easier to find.
    const int size = as_int(n), wanted = as_int(count);
    int info = 0;
    dstein_(&size, diagonal_.data(), off_diagonal_.data(), &wanted, values.data(), block_.data(), &size,
            tridiagonal_vectors_.data(), &size, work_.data(), integer_work_.data(), failed_.data(), &info);
    check(info, "dstein");
    vectors = tridiagonal_.matrixQ() * tridiagonal_vectors_.leftCols(count);
}

}  // namespace dovalin_prove
