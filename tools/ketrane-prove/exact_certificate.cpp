/*
 * Turns floating-point multipliers (y for the diagonal, mu for the triangles) into an exact
 * integer box-SOS certificate, and writes that certificate as text. round_certificate rounds every
 * multiplier to a count of 1/D and rebuilds the target matrix H with the verifier's builder
 * (exact_target). It then tries ever larger factor margins eps. Each attempt lifts the diagonal if
 * H/(2D) is not safely positive definite, takes an integer Cholesky factor, and lets the
 * verifier's residual check judge it. Only an accepted factor leads to the multiplier sum and the
 * two claimed fractions, reduced to lowest terms; certificate_text then lays the fields out in the
 * verifier's order.
 */
#include "tools/ketrane-prove/exact_certificate.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "ketrane/checker.hpp"
#include "ketrane/residual.hpp"
#include "ketrane/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace ketrane_prove {

namespace {

// D: every diagonal and triangle multiplier is stored as an integer number of 1/D.
constexpr cert_int denominator = 1000000000;
// Largest allowed |factor entry|; it also fixes the largest usable R below.
constexpr double factor_limit = 1e12;
// A rounded multiplier may reach 10^15 units, that is a real value of up to 10^6.
constexpr cert_int multiplier_limit = 1000000000000000;

// Returns tools::accepted when the wrapped call passes, and otherwise a text used in the refusal
// messages.
const auto rejection_of = tools::trap(ketrane::texts);

// The test !(scaled >= 0) refuses NaN and negative values alike; a tiny negative such as −1e−10
// rounds to −0, which passes and becomes 0.
cert_int round_multiplier(double value, const char* what) {
    const double scaled = std::nearbyint(value * static_cast<double>(denominator));
    if (!(scaled >= 0) || scaled > static_cast<double>(multiplier_limit))
        throw RoundingRefused(std::string(what) + " multiplier out of range: " + std::to_string(value));
    return static_cast<cert_int>(scaled);
}

// Any rejection raised by the verifier's own assembly becomes a RoundingRefused naming the target
// matrix.
ketrane::TargetMatrix exact_target(ketrane::count size, const std::vector<cert_int>& diag,
                                   const std::vector<ketrane::TriangleRecord>& triangles) {
    ketrane::TargetMatrix h;
    const std::string rejected = rejection_of([&] {
        ketrane::TargetBuilder builder(ketrane::init_target(size, denominator, diag));
        for (const auto& t : triangles) builder.add(t);
        h = std::move(builder).finish();
    });
    if (rejected != tools::accepted) throw RoundingRefused("target matrix: " + rejected);
    return h;
}

// Dense double copy of the row-major entries times factor; with factor 1/(2D) this is Z = H/(2D).
Eigen::MatrixXd scaled_target(const ketrane::TargetMatrix& h, double factor) {
    const auto n = static_cast<Eigen::Index>(h.size);
    Eigen::MatrixXd z(n, n);
    for (Eigen::Index r = 0; r < n; ++r)
        for (Eigen::Index c = 0; c < n; ++c)
            z(r, c) = static_cast<double>(h.entries[static_cast<std::size_t>(r * n + c)]) * factor;
    return z;
}

}  // namespace

// Builds the digits from the magnitude, least significant first, then reverses them: −120 collects
// "021", appends '-', and reverses to "-120".
std::string decimal(cert_int value) {
    if (value == 0) return "0";
    const bool negative = value < 0;
    core::cert_uint m = core::magnitude(value);
    std::string digits;
    while (m != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    }
    if (negative) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

ExactCertificate round_certificate(int size, const Eigen::VectorXd& y, const std::vector<Triangle>& triangles,
                                   const Eigen::VectorXd& mu, const RoundingSettings& settings,
                                   std::FILE* progress) {
    ExactCertificate cert;
    cert.size = static_cast<ketrane::count>(size);
    cert.denom = denominator;
    for (Eigen::Index k = 0; k < y.size(); ++k) cert.diag.push_back(round_multiplier(y(k), "diagonal"));
    for (std::size_t n = 0; n < triangles.size(); ++n) {
        const cert_int lambda = round_multiplier(mu(static_cast<Eigen::Index>(n)), "triangle");
        // A multiplier that rounds to zero contributes nothing, so its record is left out of the
        // file.
        if (lambda == 0) continue;
        const Triangle& t = triangles[n];
        cert.triangles.push_back({t.type, t.i, t.j, t.k, lambda});
    }
    // The verifier reads records in file order; sorted records make the file easy to compare.
    std::sort(cert.triangles.begin(), cert.triangles.end(), [](const auto& a, const auto& b) {
        return std::tie(a.i, a.j, a.k, a.type) < std::tie(b.i, b.j, b.k, b.type);
    });
    // Caps the record count in the file.
    if (cert.triangles.size() > 2000000) throw RoundingRefused("more than 2000000 triangle records");

    const double half_over_d = 0.5 / static_cast<double>(denominator);
    ketrane::TargetMatrix h = exact_target(cert.size, cert.diag, cert.triangles);
    Eigen::MatrixXd z = scaled_target(h, half_over_d);
    // R grows until R·sqrt(max Z_kk + 1) approaches 0.99·10^12, and never exceeds 10^9. Cholesky
    // diagonals near R·sqrt(Z_kk) then stay inside factor_limit. Example: max Z_kk = 3 gives
    // 4.95·10^11, which is capped to 10^9.
    const double z_max = z.diagonal().maxCoeff();
    const double scale = std::min(1e9, std::floor(0.99 * factor_limit / std::sqrt(z_max + 1.0)));
    cert.factor_scale = static_cast<cert_int>(scale);
    // Starting margin 2L·sqrt(max Z_kk + 1)/R, for example 2·64·2/10^9 = 2.56e−7 at L = 64, max
    // Z_kk = 3.
    double eps = 2.0 * size * std::sqrt(z_max + 1.0) / scale;

    // eps is multiplied by 4 after each attempt. Z is rechecked every time because a larger eps
    // can need a further lift.
    for (int attempt = 1; attempt <= settings.attempts; ++attempt, eps *= 4) {
        const double lowest = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(z, Eigen::EigenvaluesOnly).eigenvalues()(0);
        if (lowest < 2 * eps) {
            if (!settings.lift_diagonal)
                throw RoundingRefused("target matrix not safely positive definite (smallest eigenvalue " +
                                      std::to_string(lowest) + ")");
            const double raise = 2 * eps - lowest;
            // The lift is measured in diagonal units, plus one unit so the deficit is more than
            // covered; H and Z are rebuilt from the lifted diag.
            const auto step = static_cast<cert_int>(std::ceil(raise * static_cast<double>(denominator))) + 1;
            for (cert_int& d : cert.diag) {
                d += step;
                if (d > multiplier_limit) throw RoundingRefused("diagonal multiplier out of range after lifting");
            }
            h = exact_target(cert.size, cert.diag, cert.triangles);
            z = scaled_target(h, half_over_d);
            if (progress != nullptr)
                std::fprintf(progress, "rounding: smallest eigenvalue %.3e, diagonal raised by %.3e\n", lowest,
                             static_cast<double>(step) / static_cast<double>(denominator));
        }
        Eigen::MatrixXd m = z * (scale * scale);
        // m = R²(Z − eps·I): the eps·R² held back here is the room the verifier's
        // diagonal-dominance check needs against the rounding error of P.
        m.diagonal().array() -= eps * scale * scale;
        const Eigen::LLT<Eigen::MatrixXd> llt(m);
        // If the shifted matrix has no Cholesky factor, the next attempt's eigenvalue test lifts
        // the diagonal against the larger eps.
        if (llt.info() != Eigen::Success) continue;
        const Eigen::MatrixXd lower = llt.matrixL();
        cert.factor.assign(cert.size * cert.size, 0);
        for (int r = 0; r < size; ++r)
            for (int c = 0; c <= r; ++c) {
                // Only the lower triangle is filled; entries above the diagonal stay zero, as the
                // file layout expects.
                const double v = std::nearbyint(lower(r, c));
                if (std::abs(v) > factor_limit) throw RoundingRefused("factor entry out of range");
                cert.factor[static_cast<std::size_t>(r) * cert.size + static_cast<std::size_t>(c)] =
                    static_cast<std::int64_t>(v);
            }
        // The verifier's exact residual check decides, and its reported minimum margin is kept in
        // the certificate.
        const std::string rejected = rejection_of(
            [&] { cert.min_margin = ketrane::check_residual(cert.size, cert.denom, cert.factor_scale, h.entries, cert.factor); });
        if (progress != nullptr)
            std::fprintf(progress, "rounding: factor margin %.3e, R = %.0f: %s\n", eps, scale,
                         rejected == tools::accepted ? "residual diagonally dominant" : rejected.c_str());
        if (rejected != tools::accepted) continue;

        cert_int diag_sum = 0;
        for (cert_int d : cert.diag) diag_sum += d;
        // S is the sum of diagonal multipliers plus the triangle weight that the assembly of H
        // reports.
        cert.multiplier_sum = diag_sum + h.lambda_sum;
        const cert_int s = cert.multiplier_sum;
        // q = −S/D in lowest terms; for example S = 1.5·10^9 gives g = 5·10^8 and q = −3/2.
        const auto g = static_cast<cert_int>(ketrane::gcd(core::magnitude(s), static_cast<core::cert_uint>(cert.denom)));
        cert.claims.q_numerator = -(s / g);
        cert.claims.q_denominator = cert.denom / g;
        const auto l = static_cast<cert_int>(size);
        // (D·L² − 2D·L − 2S)/(16·D·L²) equals (L(L−2) − 2S/D)/(16L²); at L = 4 and S = 0 it is
        // 8D/256D, which reduces to 1/32.
        const cert_int numerator = cert.denom * l * l - 2 * cert.denom * l - 2 * s;
        const cert_int den = 16 * cert.denom * l * l;
        // Cross-multiplied comparison with 1675/32768 with no division: the bound must be strictly
        // greater, and it must be positive.
        if (numerator < 1 || (settings.require_improvement && numerator * 32768 <= den * 1675)) {
            throw RoundingRefused("certified bound " + std::to_string(static_cast<double>(numerator) / static_cast<double>(den)) +
                                  " does not improve PRS08 (1675/32768 = 0.0511169); no certificate written");
        }
        const auto g2 = static_cast<cert_int>(ketrane::gcd(core::magnitude(numerator), static_cast<core::cert_uint>(den)));
        cert.claims.bound_numerator = numerator / g2;
        cert.claims.bound_denominator = den / g2;
        return cert;
    }
    // Reached only when every margin failed the Cholesky step or the residual check.
    throw RoundingRefused("no factor passed the exact residual check after " + std::to_string(settings.attempts) +
                          " margins; no certificate written");
}

// Field order follows the layout the verifier reads. cert_int values go through decimal, and the
// factor's rows are written up to the diagonal only.
std::string certificate_text(const ExactCertificate& cert) {
    std::string out;
    out += "AP_KETRANE_V1\nL " + std::to_string(cert.size) + "\ndenom " + decimal(cert.denom) +
           "\nfactor_scale " + decimal(cert.factor_scale) + "\ndiag\n";
    for (std::size_t k = 0; k < cert.diag.size(); ++k) {
        if (k != 0) out += ' ';
        out += decimal(cert.diag[k]);
    }
    out += "\ntriangles " + std::to_string(cert.triangles.size()) + "\n";
    for (const auto& t : cert.triangles)
        out += std::to_string(t.type) + " " + std::to_string(t.i) + " " + std::to_string(t.j) + " " +
               std::to_string(t.k) + " " + decimal(t.lambda) + "\n";
    out += "factor\n";
    for (std::size_t r = 0; r < cert.size; ++r) {
        for (std::size_t c = 0; c <= r; ++c) {
            if (c != 0) out += ' ';
            out += std::to_string(cert.factor[r * cert.size + c]);
        }
        out += '\n';
    }
    out += "claimed_multiplier_sum " + decimal(cert.multiplier_sum) + "\n";
    out += "claimed_q_bound " + decimal(cert.claims.q_numerator) + " " + decimal(cert.claims.q_denominator) + "\n";
    out += "claimed_delta_bound " + decimal(cert.claims.bound_numerator) + " " +
           decimal(cert.claims.bound_denominator) + "\n";
    return out;
}

}  // namespace ketrane_prove
