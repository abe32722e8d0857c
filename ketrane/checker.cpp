/*
 * Runs a box-SOS certificate through reading, the multiplier sum, residual dominance and the
 * claimed bounds, in that order. Any failure ends the run. On success it returns the PASS text,
 * and verify hands this routine to the core together with ketrane's texts.
 */
#include "ketrane/checker.hpp"

#include "ketrane/program_texts.hpp"

#include "ketrane/box_sos_certificate.hpp"
#include "ketrane/claimed_bounds.hpp"
#include "ketrane/multiplier_sum.hpp"
#include "ketrane/report.hpp"
#include "ketrane/residual.hpp"

namespace ketrane {

std::string check_box_sos(core::T& tokens) {
    const BoxSosCertificate cert = read_box_sos(tokens);
    // This runs first, so S already equals the recomputed sum when the bounds use it.
    check_multiplier_sum(cert.diag, cert.target.lambda_sum, cert.claimed_sum);
    const cert_int min_margin =
        check_residual(cert.size, cert.denom, cert.factor_scale, cert.target.entries, cert.factor);
    const ClaimedBounds claims{cert.q_numerator, cert.q_denominator, cert.bound_numerator, cert.bound_denominator};
    check_bounds(cert.size, cert.denom, cert.claimed_sum, claims);
    return pass_report(cert.size, cert.triangle_count, min_margin, claims);
}

core::Verdict verify(const char* path) { return core::verify(path, check_box_sos, texts); }

}  // namespace ketrane
