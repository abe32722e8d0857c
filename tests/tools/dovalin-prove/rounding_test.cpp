// Rounding: known good multipliers (the shipped candidate certificate's, divided by D) round to
// a certificate the verifier accepts; anything that would not pass is refused, never returned.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_program.hpp"
#include "dovalin/checker.hpp"
#include "tools/dovalin-prove/rounding.hpp"
#include "tools/dovalin-prove/warm_start.hpp"

namespace dovalin_prove {
namespace {

const SectorProblem& problem() {
    static const SectorProblem built = build_sector_problem();
    return built;
}

// The multipliers of the shipped candidate certificate, in real numbers.
const Multipliers& shipped_multipliers() {
    static const Multipliers m = read_start(SHIPPED_CANDIDATE);
    return m;
}

std::string refusal_of(const Multipliers& m, const RoundingOptions& options) {
    try {
        round_certificate(problem(), m, options);
    } catch (const RoundingRefused& refused) {
        return refused.what();
    }
    return "(made)";
}

TEST(Rounding, GoodMultipliersGiveACertificateTheVerifierAccepts) {
    EXPECT_NEAR(proven_t(problem(), shipped_multipliers()), 0.4435, 1e-4);
    const MadeCertificate made = round_certificate(problem(), shipped_multipliers(), {});
    EXPECT_EQ(made.shift_fraction, 0.999999);
    // The margin is at most R^2 D lambda; the largest shift brings it within 10^-5 of that: the
    // factor's rounding noise is far smaller.
    for (const auto& [margin, lambda] : {std::pair{made.margin_sym, made.lambda_sym}, {made.margin_anti, made.lambda_anti}}) {
        EXPECT_LT(static_cast<double>(margin), 1e27 * lambda);
        EXPECT_GT(static_cast<double>(margin), 0.99999 * 1e27 * lambda);
    }
    // Every row budget is spent exactly.
    for (std::size_t i = 0; i < 274; ++i) {
        core::cert_int spent = 274 * made.cert.eta[i];
        for (std::size_t k = 0; k < 274; ++k) spent += made.cert.U[274 * i + k] + made.cert.V[274 * i + k];
        EXPECT_EQ(spent, problem().fields.field_base[i] * made.cert.denom) << "row " << i;
    }
    const std::string path = testing_support::write_temporary_file("rounded.txt", certificate_text(made.cert));
    const core::Verdict verdict = dovalin::verify(path.c_str());
    EXPECT_TRUE(verdict.passed);
    EXPECT_EQ(verdict.text, "PASS: all 548 field distributions and RLT row budgets exact\n"
                      "PASS: symmetric/antisymmetric PSD residual margins " + decimal(made.margin_sym) + ", " +
                      decimal(made.margin_anti) + "\n"
                      "PASS: continuum lower bound equals candidate; delta_3 = 117/2192\n");
}

TEST(Rounding, RefusesWhatWouldNotPass) {
    RoundingOptions coarse;  // a factor scale of 1 leaves rounding noise far above the margin
    coarse.factor_scale = 1;
    RoundingOptions overshift;  // a shift past the smallest eigenvalue leaves nothing to factor
    overshift.shift_fractions = {1.5};
    Multipliers huge = shipped_multipliers();
    huge.na(3, 4) = huge.na(4, 3) = 2e6;
    const struct {
        const char* name;
        const Multipliers& m;
        RoundingOptions options;
        const char* refusal;
    } cases[] = {
        {"no multipliers", Multipliers::zero(), {}, "a sector is not positive definite"},
        {"multiplier above 10^15 / D", huge, {}, "a multiplier is above 10^15 / D"},
        {"factor scale 1", shipped_multipliers(), coarse, "no factor passes the residual check: PSD residual row 0"},
        {"shift past lambda", shipped_multipliers(), overshift, "no factor passes the residual check: no factor with"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal_of(c.m, c.options).rfind(c.refusal, 0), 0u) << c.name << ": " << refusal_of(c.m, c.options);
}

TEST(Rounding, VerifyRejectsATamperedCertificate) {
    const MadeCertificate made = round_certificate(problem(), shipped_multipliers(), {});
    MadeTables tampered = made.cert;
    tampered.U[0] += 1;  // row 0 is spent exactly, so one more unit overspends it
    const std::string path = testing_support::write_temporary_file("tampered.txt", certificate_text(tampered));
    const core::Verdict verdict = dovalin::verify(path.c_str());
    EXPECT_FALSE(verdict.passed);
    EXPECT_EQ(verdict.text, "row budget 0");
}

}  // namespace
}  // namespace dovalin_prove
