// Rounding floating-point multipliers to an exact box-SOS certificate that passes.
//
// 1. D = 10^9: diag = round(D·y), lambda = round(D·mu) (records rounding to 0 are left out);
//    H is then built exactly by the verifier's own assembly.
// 2. Z = H/(2D). If its smallest eigenvalue is below twice the factor margin eps, every diag
//    value is raised by the deficit (this costs L times the raise in S, small against S).
// 3. R as large as the factor range allows (|P| <= 10^12, up to 10^9); P = the Cholesky
//    factor of R²·(Z − eps·I), rounded to integers. The residual R²H − 2D·PPᵀ is then
//    2D·(eps·R²·I − rounding error), which is diagonally dominant once eps·R² exceeds the
//    error's row sums (about 0.5·L·R·sqrt(max Z_kk)).
// 4. The residual is checked exactly by the verifier's own code; a failing row makes eps four
//    times larger and the rounding starts again, a few times at most.
// 5. The claims are derived exactly, and a bound that does not beat 1675/32768 is refused.
// Whatever is refused is never written: the caller gets `RoundingRefused` and no certificate.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "ketrane/claimed_bounds.hpp"
#include "ketrane/target_matrix.hpp"
#include "tools/ketrane-prove/reflection_relaxation.hpp"

namespace ketrane_prove {

using ketrane::cert_int;

struct RoundingRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ExactCertificate {
    ketrane::count size = 0;
    cert_int denom = 0, factor_scale = 0;
    std::vector<cert_int> diag;
    std::vector<ketrane::TriangleRecord> triangles;
    std::vector<std::int64_t> factor;  // L×L row-major, zero above the diagonal
    cert_int multiplier_sum = 0;
    ketrane::ClaimedBounds claims{};
    cert_int min_margin = 0;           // as the verifier's residual check reports it
};

struct RoundingSettings {
    int attempts = 6;                  // factor margins tried, each four times the last
    bool lift_diagonal = true;         // off: refuse when Z is not safely positive definite
    bool require_improvement = true;   // off: claims that do not beat PRS08 are still derived
};

ExactCertificate round_certificate(int size, const Eigen::VectorXd& y, const std::vector<Triangle>& triangles,
                                   const Eigen::VectorXd& mu, const RoundingSettings& settings = {},
                                   std::FILE* progress = nullptr);

// The certificate in the verifier's layout: one header value per line, diag on one line,
// one triangle record per line, one factor row per line.
std::string certificate_text(const ExactCertificate& certificate);


std::string decimal(cert_int value);

}  // namespace ketrane_prove
