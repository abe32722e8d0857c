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

// The 64-bit sector entry of a checked 128-bit value; one outside 64 bits (not from a
// certificate within its ranges) is an overflow under the entry's label.
std::int64_t sector_entry(cert_int value, std::string_view label) {
    const auto entry = static_cast<std::int64_t>(value);
    if (entry != value) core::fail_overflow(label);
    return entry;
}

}  // namespace

SectorMatrices sector_matrices(const ContinuumCertificate& cert, const std::array<cert_int, cells>& field_base,
                               const QuadMatrix& quad) {
    SectorMatrices sectors;
    std::vector<std::int64_t>& p_sym = sectors.p_sym;
    std::vector<std::int64_t>& p_anti = sectors.p_anti;
    // Entry (i, j) is element 274·i + j and the rows are built in order: every entry is written
    // once, in order, so the room is reserved rather than zero-filled.
    p_sym.reserve(table_size);
    p_anti.reserve(table_size);
    const cert_int d = cert.denom;
    for (count i = 0; i < half; ++i) {
        check_row_budget(cert, field_base[i], i);
        for (count j = 0; j < half; ++j) {
            const count ij = i * half + j;
            const count ji = j * half + i;
            const cert_int na = cert.NA[ij];
            const cert_int nb = cert.NB[ij];
            const cert_int us = core::add(cert.U[ij], cert.U[ji], "U sym");
            const cert_int vs = core::add(cert.V[ij], cert.V[ji], "V sym");
            const cert_int uv_plus = core::add(us, vs, "UV");
            const cert_int uv_minus = core::sub(us, vs, "UV");
            // quad entries lie in −4..7, so the folded sums and differences are tiny; NA, NB
            // and eta are 64-bit, so their doubled sums and differences stay below 2^65.
            const cert_int q = quad[i * cells + j];
            const cert_int q_mirror = quad[i * cells + (cells - 1 - j)];
            const cert_int base_sym = core::mul(d, q + q_mirror, "base sym");
            const cert_int n_sym = core::sub(base_sym, 2 * (na + nb), "N sym");
            const cert_int rlt_sym = core::add(uv_plus, 2 * (static_cast<cert_int>(cert.eta[i]) + cert.eta[j]), "RLT sym");
            // At most largest_sector_entry in size for tables within their ranges.
            p_sym.push_back(sector_entry(core::add(n_sym, rlt_sym, "P sym"), "P sym"));
            const cert_int base_anti = core::mul(d, q - q_mirror, "base anti");
            const cert_int n_anti = core::sub(base_anti, 2 * (na - nb), "N anti");
            p_anti.push_back(sector_entry(core::add(n_anti, uv_minus, "P anti"), "P anti"));
        }
    }

    for (count i = 0; i < half; ++i) {
        for (count j = 0; j < half; ++j) {
            // p_sym is compared before p_anti; both mismatches read the same.
            if (p_sym[i * half + j] != p_sym[j * half + i] || p_anti[i * half + j] != p_anti[j * half + i]) {
                core::fail("sector nonsymmetric");
            }
        }
    }
    return sectors;
}

}  // namespace dovalin
