// The rounding writes only what the verifier accepts: a small search is rounded, its residual
// passes the verifier's own check, and every way it could fail is refused instead.
#include "tools/ketrane-prove/exact_certificate.hpp"

#include <gtest/gtest.h>

#include "core/tokens.hpp"
#include "ketrane/box_sos_certificate.hpp"
#include "ketrane/multiplier_sum.hpp"
#include "ketrane/residual.hpp"
#include "ketrane/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"
#include "tools/ketrane-prove/multiplier_search.hpp"

namespace ketrane_prove {
namespace {

const auto rejection_of = tools::trap(ketrane::texts);

Multipliers small_search(int size) {
    SearchSettings s;
    s.size = size;
    s.cut_budget = 400;
    s.cuts_per_round = 150;
    s.rounds = 4;
    s.iterations_per_round = 40;
    return search_multipliers(s);
}

// L = 16 with cuts: below PRS08, so only the final comparison may reject it.
TEST(Rounding, SmallCertificatePassesEveryCheckBeforeThePrs08Comparison) {
    const Multipliers found = small_search(16);
    ASSERT_FALSE(found.triangles.empty());
    RoundingSettings settings;
    settings.require_improvement = false;
    const ExactCertificate cert = round_certificate(16, found.y, found.triangles, found.mu, settings);
    EXPECT_FALSE(cert.triangles.empty());
    EXPECT_GT(cert.min_margin, 0);

    const std::string text = certificate_text(cert);
    ketrane::BoxSosCertificate read;
    EXPECT_EQ(rejection_of([&] {
                  core::T tokens(text);
                  read = ketrane::read_box_sos(tokens);
                  ketrane::check_multiplier_sum(read.diag, read.target.lambda_sum, read.claimed_sum);
                  EXPECT_EQ(ketrane::check_residual(read.size, read.denom, read.factor_scale, read.target.entries,
                                                    read.factor),
                            cert.min_margin);
              }),
              "(accepted)");
    const ketrane::ClaimedBounds claims{read.q_numerator, read.q_denominator, read.bound_numerator,
                                        read.bound_denominator};
    EXPECT_EQ(rejection_of([&] { ketrane::check_bounds(16, read.denom, read.claimed_sum, claims); }),
              "does not improve PRS08");
}

TEST(Rounding, RefusesABoundThatDoesNotImprovePrs08) {
    const Multipliers found = small_search(16);
    try {
        round_certificate(16, found.y, found.triangles, found.mu);
        FAIL() << "a bound below PRS08 was rounded";
    } catch (const RoundingRefused& e) {
        EXPECT_NE(std::string(e.what()).find("does not improve PRS08"), std::string::npos) << e.what();
    }
}

// y = 0 and no triangles leave Z = A, which has negative eigenvalues: without the diagonal
// lift no factor can cover it, and the rounding says so instead of writing a certificate.
TEST(Rounding, RefusesATargetThatIsNotPositiveDefinite) {
    RoundingSettings settings;
    settings.lift_diagonal = false;
    EXPECT_THROW(round_certificate(16, Eigen::VectorXd::Zero(16), {}, Eigen::VectorXd(0), settings), RoundingRefused);
}

TEST(Rounding, RefusesMultipliersOutsideTheCertificateRange) {
    EXPECT_THROW(round_certificate(16, Eigen::VectorXd::Constant(16, -1.0), {}, Eigen::VectorXd(0)), RoundingRefused);
    EXPECT_THROW(round_certificate(16, Eigen::VectorXd::Constant(16, 2e6), {}, Eigen::VectorXd(0)), RoundingRefused);
}

}  // namespace
}  // namespace ketrane_prove
