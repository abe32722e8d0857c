// The partial eigensolver the spectraplex projection uses, against Eigen's full one, on spectra
// with what makes inverse iteration hard: a repeated top eigenvalue, a tight cluster below it,
// and the top of a spectrum that is mostly negative (as Y - sigma P is).
#include "tools/dovalin-prove/top_eigenpairs.hpp"

#include <gtest/gtest.h>

namespace dovalin_prove {
namespace {

// Q diag(spectrum) Qᵀ for a fixed orthogonal Q (from a deterministic matrix's QR).
Eigen::MatrixXd with_spectrum(const Eigen::VectorXd& spectrum) {
    const Eigen::Index n = spectrum.size();
    Eigen::MatrixXd seed(n, n);
    for (Eigen::Index i = 0; i < n; ++i)
        for (Eigen::Index j = 0; j < n; ++j) seed(i, j) = static_cast<double>((i * 37 + j * 91 + i * j) % 101) - 50.0;
    const Eigen::MatrixXd q = Eigen::HouseholderQR<Eigen::MatrixXd>(seed).householderQ();
    return q * spectrum.asDiagonal() * q.transpose();
}

TEST(TopEigenpairs, AgreesWithTheFullDecompositionOnClusteredSpectra) {
    const Eigen::Index n = 274;
    struct Case {
        const char* name;
        Eigen::VectorXd spectrum;
    };
    std::vector<Case> cases;
    Eigen::VectorXd repeated = Eigen::VectorXd::LinSpaced(n, -0.5, 0.01);
    repeated.tail(5).setConstant(0.02);  // a five-fold top eigenvalue
    cases.push_back({"repeated top", repeated});
    Eigen::VectorXd clustered = Eigen::VectorXd::LinSpaced(n, -40.0, -0.001);
    for (Eigen::Index k = 0; k < 40; ++k) clustered(n - 1 - k) = 0.025 + 1e-10 * static_cast<double>(k);
    cases.push_back({"forty within 4e-9", clustered});
    for (const Case& c : cases) {
        const Eigen::MatrixXd a = with_spectrum(c.spectrum);
        TopEigenpairs pairs(n);
        pairs.compute(a);
        const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> full(a, Eigen::EigenvaluesOnly);
        EXPECT_LT((pairs.eigenvalues() - full.eigenvalues()).cwiseAbs().maxCoeff(), 1e-12) << c.name;
        for (const Eigen::Index count : {Eigen::Index{0}, Eigen::Index{3}, Eigen::Index{40}, Eigen::Index{60}}) {
            Eigen::VectorXd values;
            Eigen::MatrixXd vectors;
            pairs.top(count, values, vectors);
            ASSERT_EQ(vectors.cols(), count) << c.name;
            EXPECT_TRUE(values.isApprox(pairs.eigenvalues().tail(count))) << c.name;
            if (count == 0) continue;
            EXPECT_LT((a * vectors - vectors * values.asDiagonal()).norm(), 1e-11) << c.name << ", " << count;
            EXPECT_LT((vectors.transpose() * vectors - Eigen::MatrixXd::Identity(count, count)).norm(), 1e-11)
                << c.name << ", " << count;
        }
    }
}

}  // namespace
}  // namespace dovalin_prove
