/*
 * Wires the continuum check together: the certificate is read in full before any candidate data
 * are built, each phase feeds the next, and the two sector margins become the report only after
 * the score check passes. verify hands check_continuum and the program texts to the shared core
 * entry.
 */
#include "dovalin/checker.hpp"

#include "dovalin/program_texts.hpp"

#include "dovalin/candidate.hpp"
#include "dovalin/candidate_score.hpp"
#include "dovalin/check_psd.hpp"
#include "dovalin/continuum_certificate.hpp"
#include "dovalin/field_distributions.hpp"
#include "dovalin/quadratic_matrix.hpp"
#include "dovalin/report.hpp"
#include "dovalin/sector_matrices.hpp"

namespace dovalin {

std::string check_continuum(core::T& tokens) {
    const ContinuumCertificate cert = read_continuum(tokens);
    const Candidate candidate(candidate_colouring);
    const FieldDistributions fields = field_distributions(candidate);
    const QuadMatrix quad = quadratic_matrix(candidate.signs(), fields.field_width);
    const SectorMatrices sectors = sector_matrices(cert, fields.field_base, quad);
    // The symmetric sector is checked first, so a certificate that fails both reports a
    // symmetric-sector row.
    const cert_int margin_sym = check_psd(sectors.p_sym, cert.factor_sym, cert.denom, cert.factor_scale);
    const cert_int margin_anti = check_psd(sectors.p_anti, cert.factor_anti, cert.denom, cert.factor_scale);
    // The score depends only on the built-in candidate, yet it is checked after both PSD tests.
    check_candidate_score(candidate.signs());
    return pass_report(margin_sym, margin_anti);
}

core::Verdict verify(const char* path) { return core::verify(path, check_continuum, texts); }

}  // namespace dovalin
