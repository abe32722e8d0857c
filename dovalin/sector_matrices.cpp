#include "dovalin/sector_matrices.hpp"

#include "core/display.hpp"
#include "core/fail.hpp"
#include "core/message.hpp"

namespace dovalin {

namespace {

void check_row_budget(const ContinuumCertificate& cert, cert_int field_base, count i) {
    cert_int budget = core::mul(static_cast<cert_int>(half), cert.eta[i], "budget");
    for (count k = 0; k < half; ++k) {
        const cert_int pair = core::add(cert.U[i * half + k], cert.V[i * half + k], "budget");
        budget = core::add(budget, pair, "budget");
    }
    const cert_int limit = core::mul(field_base, cert.denom, "budget limit");
    if (budget > limit) core::fail(core::message("row budget {}", {core::decimal(i)}));
}

}  // namespace

SectorMatrices sector_matrices(const ContinuumCertificate& cert, const std::array<cert_int, cells>& field_base,
                               const QuadMatrix& quad) {
    SectorMatrices sectors{SectorMatrix(table_size, 0), SectorMatrix(table_size, 0)};
    const cert_int d = cert.denom;
    for (count i = 0; i < half; ++i) {
        check_row_budget(cert, field_base[i], i);
        for (count j = 0; j < half; ++j) {
            const count ij = i * half + j;
            const count ji = j * half + i;
            const cert_int us = core::add(cert.U[ij], cert.U[ji], "U sym");
            const cert_int vs = core::add(cert.V[ij], cert.V[ji], "V sym");
            const cert_int uv_plus = core::add(us, vs, "UV");
            const cert_int uv_minus = core::sub(us, vs, "UV");
            // quad entries lie in −4..7, so the folded sums and differences are tiny; NA, NB
            // and eta lie in 0..10^15, so their doubled sums and differences stay below 4·10^15.
            const cert_int q = quad[i * cells + j];
            const cert_int q_mirror = quad[i * cells + (cells - 1 - j)];
            const cert_int base_sym = core::mul(d, q + q_mirror, "base sym");
            const cert_int n_sym = core::sub(base_sym, 2 * (cert.NA[ij] + cert.NB[ij]), "N sym");
            const cert_int rlt_sym = core::add(uv_plus, 2 * (cert.eta[i] + cert.eta[j]), "RLT sym");
            sectors.p_sym[ij] = core::add(n_sym, rlt_sym, "P sym");
            const cert_int base_anti = core::mul(d, q - q_mirror, "base anti");
            const cert_int n_anti = core::sub(base_anti, 2 * (cert.NA[ij] - cert.NB[ij]), "N anti");
            sectors.p_anti[ij] = core::add(n_anti, uv_minus, "P anti");
        }
    }

    for (count i = 0; i < half; ++i) {
        for (count j = 0; j < half; ++j) {
            // p_sym is compared before p_anti; both mismatches read the same.
            if (sectors.p_sym[i * half + j] != sectors.p_sym[j * half + i] ||
                sectors.p_anti[i * half + j] != sectors.p_anti[j * half + i]) {
                core::fail("sector nonsymmetric");
            }
        }
    }
    return sectors;
}

}  // namespace dovalin
