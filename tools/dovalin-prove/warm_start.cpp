/*
 * Turns a stored continuum certificate into solver multipliers. read_start loads and reads the
 * file with the verifier's own reader, and multipliers_of divides each integer table entry by the
 * certificate's denominator.
 */
#include "tools/dovalin-prove/warm_start.hpp"

#include <stdexcept>

#include "core/load.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace dovalin_prove {

Multipliers multipliers_of(const dovalin::ContinuumCertificate& cert) {
    const double d = static_cast<double>(cert.denom);
    Multipliers out = Multipliers::zero();
    for (Eigen::Index i = 0; i < half; ++i) {
        out.eta(i) = static_cast<double>(cert.eta[static_cast<std::size_t>(i)]) / d;
        for (Eigen::Index j = 0; j < half; ++j) {
            // Each table is stored row-major, half by half, so entry (i, j) is at i * half + j.
            const auto k = static_cast<std::size_t>(i * half + j);
            out.u(i, j) = static_cast<double>(cert.U[k]) / d;
            out.v(i, j) = static_cast<double>(cert.V[k]) / d;
            out.na(i, j) = static_cast<double>(cert.NA[k]) / d;
            out.nb(i, j) = static_cast<double>(cert.NB[k]) / d;
        }
    }
    return out;
}

Multipliers read_start(const std::string& path) {
    Multipliers out;
    // The load and the read run inside the trap. It yields tools::accepted or the verifier's
    // rejection text, and any rejection is rethrown as invalid_argument.
    const std::string rejected = tools::rejection_of(dovalin::texts, [&] {
        const core::CertificateText text = core::load_certificate(path.c_str(), dovalin::texts.size_limit);
        core::T tokens(text.view());
        out = multipliers_of(dovalin::read_continuum(tokens));
    });
    if (rejected != tools::accepted) throw std::invalid_argument("start " + path + ": " + rejected);
    return out;
}

}  // namespace dovalin_prove
