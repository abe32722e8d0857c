// From real multipliers to an exact certificate, checked by the verifier's own code.
//
// 1. Multipliers: scaled by D and rounded to integers, U, V and eta downwards so that no row
//    overspends; what a row's budget base_i * D has left is put on U[i][i], which only adds to
//    the diagonals of both sectors, so every budget is met with equality.
// 2. Sectors: assembled from those integers by the verifier's sector assembly.
// 3. Factors: for each sector P (integers, real value P / D) with smallest eigenvalue lambda,
//    F = round(R * chol((P / D - s I) / 2)) with the shift s = f * lambda, trying the shift
//    fractions f from the largest down. The residual R^2 P - 2 D F F' is then R^2 D s I plus
//    the rounding noise of F, so its margin is below R^2 * D * lambda (a diagonally dominant
//    residual has no eigenvalue below its margin, and the residual is at most R^2 P): the
//    margin grows with t and with the shift, up to that ceiling.
// 4. The verifier's residual check decides; a certificate that would not pass is refused with
//    the reason, never returned.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "dovalin/continuum_certificate.hpp"
#include "tools/dovalin-prove/multipliers.hpp"

namespace dovalin_prove {

struct RoundingRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Rounded tables are range-checked as they are rounded, so they have the certificate's type.
using MadeTables = dovalin::ContinuumCertificate;

struct MadeCertificate {
    MadeTables cert;
    core::cert_int margin_sym = 0;   // the verifier's residual margins
    core::cert_int margin_anti = 0;
    double lambda_sym = 0.0;         // smallest eigenvalue of each exact sector / D
    double lambda_anti = 0.0;
    double shift_fraction = 0.0;     // the f that gave the factors
};

struct RoundingOptions {
    core::cert_int denom = 1000000000;
    core::cert_int factor_scale = 1000000000;
    // Tried in this order; the first whose factors pass the residual check is kept.
    std::vector<double> shift_fractions = {0.999999, 0.9999, 0.999, 0.99, 0.9, 0.5};
};

// Throws RoundingRefused when no certificate that passes can be made from `m`.
MadeCertificate round_certificate(const SectorProblem& problem, const Multipliers& m, const RoundingOptions& options);

// The certificate in its file layout: keywords on their own lines, one table row per line.
std::string certificate_text(const MadeTables& cert);


std::string decimal(core::cert_int value);

}  // namespace dovalin_prove
