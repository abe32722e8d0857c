// The spectrum of a symmetric matrix and the eigenvectors of its largest eigenvalues only.
//
// The solver projects onto the set of semidefinite matrices of trace 1 at every iteration, and
// that projection keeps only the eigenvalues above a level found from the whole spectrum of both
// sectors: about 40 of 274 per sector once the iterates settle. A full eigendecomposition spends
// most of its time accumulating the eigenvectors nobody keeps, so the work is split:
//   1. Householder tridiagonalization A = Q T Qᵀ (Eigen);
//   2. all eigenvalues of T (LAPACK dsterf);
//   3. the eigenvectors of T for the largest `count` of those eigenvalues (LAPACK dstein: inverse
//      iteration, reorthogonalized within clusters of close eigenvalues), then back to A's
//      coordinates through Q.
// LAPACK is the reference implementation linked statically, so no other BLAS or LAPACK a machine
// selects at run time can change a result: the prover's output depends on its command line alone.
#pragma once

#include <vector>

#include <Eigen/Dense>

namespace dovalin_prove {

class TopEigenpairs {
public:
    explicit TopEigenpairs(Eigen::Index size);

    // Steps 1 and 2 for a symmetric matrix (its lower triangle is read).
    void compute(const Eigen::MatrixXd& matrix);

    // All eigenvalues, ascending.
    const Eigen::VectorXd& eigenvalues() const { return eigenvalues_; }

    // Step 3: the `count` largest eigenvalues of step 2, ascending, in `values`, and their
    // eigenvectors as the columns of `vectors` (orthonormal).
    void top(Eigen::Index count, Eigen::VectorXd& values, Eigen::MatrixXd& vectors);

private:
    Eigen::Tridiagonalization<Eigen::MatrixXd> tridiagonal_;
    Eigen::VectorXd diagonal_, off_diagonal_, eigenvalues_;
    Eigen::VectorXd work_, scratch_off_diagonal_;
    Eigen::MatrixXd tridiagonal_vectors_;
    std::vector<int> integer_work_, failed_, block_;
};

}  // namespace dovalin_prove
