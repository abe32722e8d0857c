#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "dovalin/field_distributions.hpp"
#include "dovalin/sector_matrices.hpp"
#include "tools/common/rejection_trap.hpp"

namespace {

using dovalin::cells;
using dovalin::cert_int;
using dovalin::count;
using dovalin::half;
using dovalin::table_size;
using tools::rejection_of;
using dovalin::ContinuumCertificate;

constexpr cert_int two_to(int power) { return static_cast<cert_int>(1) << power; }

ContinuumCertificate zero_certificate(cert_int denom) {
    ContinuumCertificate cert;
    cert.denom = denom;
    cert.factor_scale = 1;
    cert.U.assign(table_size, 0);
    cert.V.assign(table_size, 0);
    cert.NA.assign(table_size, 0);
    cert.NB.assign(table_size, 0);
    cert.eta.assign(half, 0);
    cert.factor_sym.assign(table_size, 0);
    cert.factor_anti.assign(table_size, 0);
    return cert;
}

struct BuiltIn {
    dovalin::FieldDistributions fields;
    dovalin::QuadMatrix quad;
    BuiltIn() {
        const dovalin::Candidate candidate(dovalin::candidate_colouring);
        fields = dovalin::field_distributions(candidate);
        quad = dovalin::quadratic_matrix(candidate.signs(), fields.field_width);
    }
    std::string verdict(const ContinuumCertificate& cert) const {
        return rejection_of([&] { dovalin::sector_matrices(cert, fields.field_base, quad); });
    }
};

count at(count i, count j) { return i * half + j; }

TEST(SectorMatrices, RowBudgetsAgainstTheirLimits) {
    const BuiltIn built;
    const cert_int d = 1000;
    const auto limit = [&](count i) { return static_cast<std::int64_t>(built.fields.field_base[i] * d); };
    ASSERT_EQ(built.fields.field_base[27], 0);
    struct Case {
        const char* name;
        std::function<void(ContinuumCertificate&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"all zero", [](ContinuumCertificate&) {}, "(accepted)"},
        {"U at the limit", [&](ContinuumCertificate& c) { c.U[at(5, 7)] = limit(5); }, "(accepted)"},
        {"U one above", [&](ContinuumCertificate& c) { c.U[at(5, 7)] = limit(5) + 1; }, "row budget 5"},
        {"V one above", [&](ContinuumCertificate& c) { c.V[at(5, 273)] = limit(5) + 1; }, "row budget 5"},
        {"eta counts 274 times",
         [&](ContinuumCertificate& c) {
             c.eta[5] = 1;
             c.U[at(5, 7)] = limit(5) - 274;
         },
         "(accepted)"},
        {"eta one above",
         [&](ContinuumCertificate& c) {
             c.eta[5] = 1;
             c.U[at(5, 7)] = limit(5) - 273;
         },
         "row budget 5"},
        {"U[7][5] counts for row 7, not row 5",
         [&](ContinuumCertificate& c) { c.U[at(7, 5)] = limit(5) + limit(7) + 1; }, "row budget 7"},
        {"first row", [&](ContinuumCertificate& c) { c.eta[0] = 1000000; }, "row budget 0"},
        {"a row of base 0 takes nothing", [](ContinuumCertificate& c) { c.V[at(27, 0)] = 1; }, "row budget 27"},
        {"the earlier row wins",
         [&](ContinuumCertificate& c) {
             c.V[at(27, 0)] = 1;
             c.U[at(5, 7)] = limit(5) + 1;
         },
         "row budget 5"},
    };
    for (const Case& c : cases) {
        ContinuumCertificate cert = zero_certificate(d);
        c.change(cert);
        EXPECT_EQ(built.verdict(cert), c.expected) << c.name;
    }
}

TEST(SectorMatrices, EntriesFollowTheClosedForm) {
    const BuiltIn built;
    ContinuumCertificate cert = zero_certificate(1000000000);
    std::mt19937_64 random(548);
    std::uniform_int_distribution<long long> small(0, 1000), large(0, 1000000000000000);
    for (count i = 0; i < half; ++i) {
        // Every row with a positive base can take a little of U, V and eta.
        if (built.fields.field_base[i] == 0) continue;
        cert.eta[i] = small(random);
        for (count k = 0; k < half; ++k) {
            cert.U[at(i, k)] = small(random);
            cert.V[at(i, k)] = small(random);
        }
    }
    for (count i = 0; i < half; ++i) {
        for (count j = 0; j <= i; ++j) {
            cert.NA[at(i, j)] = cert.NA[at(j, i)] = large(random);
            cert.NB[at(i, j)] = cert.NB[at(j, i)] = large(random);
        }
    }
    const auto sectors = dovalin::sector_matrices(cert, built.fields.field_base, built.quad);
    for (count i = 0; i < half; ++i) {
        for (count j = 0; j < half; ++j) {
            const cert_int q = built.quad[i * cells + j];
            const cert_int q_mirror = built.quad[i * cells + (cells - 1 - j)];
            const cert_int u = cert.U[at(i, j)] + cert.U[at(j, i)];
            const cert_int v = cert.V[at(i, j)] + cert.V[at(j, i)];
            const cert_int sym = cert.denom * (q + q_mirror) - 2 * (cert.NA[at(i, j)] + cert.NB[at(i, j)]) + u + v +
                                 2 * (cert.eta[i] + cert.eta[j]);
            const cert_int anti = cert.denom * (q - q_mirror) - 2 * (cert.NA[at(i, j)] - cert.NB[at(i, j)]) + u - v;
            ASSERT_EQ(sectors.p_sym[at(i, j)], sym) << i << ", " << j;
            ASSERT_EQ(sectors.p_anti[at(i, j)], anti) << i << ", " << j;
        }
    }
}

// Values beyond the certificate's ranges, fed to the assembly directly, to reach each
// overflow label that 64-bit tables can still reach: only through D, since the sums and
// doublings of 64-bit tables stay below 2^66 ("budget", "U sym", "V sym", "UV" and "RLT sym"
// cannot fire). Every row has base 0 and the quad is zero unless a case says otherwise, so a
// budget passes when its running sum ends at or below 0.
TEST(SectorMatrices, OverflowLabelsInTheirOrder) {
    struct Case {
        const char* name;
        cert_int denom;
        cert_int base;
        std::function<void(ContinuumCertificate&, dovalin::QuadMatrix&)> change;
        const char* expected;
    };
    using Quad = dovalin::QuadMatrix;
    const cert_int max = core::cert_int_max;
    const Case cases[] = {
        {"base·D", two_to(126), 2, [](ContinuumCertificate&, Quad&) {}, "overflow budget limit"},
        {"base sym", two_to(126), 0, [](ContinuumCertificate&, Quad& q) { q[0] = 2; }, "overflow base sym"},
        {"N sym", max, 0,
         [](ContinuumCertificate& c, Quad& q) {
             q[0] = 1;
             c.NA[at(0, 0)] = -1;
         },
         "overflow N sym"},
        {"P sym", max, 0,
         [](ContinuumCertificate& c, Quad& q) {
             q[0] = 1;
             c.U[at(0, 0)] = 1;
             c.U[at(0, 273)] = -1;
         },
         "overflow P sym"},
        {"P sym beyond 64 bits", two_to(70), 0, [](ContinuumCertificate&, Quad& q) { q[0] = 1; }, "overflow P sym"},
        {"base anti", two_to(126), 0,
         [](ContinuumCertificate&, Quad& q) {
             q[0] = 1;
             q[cells - 1] = -1;
         },
         "overflow base anti"},
        {"N anti", two_to(126) - 1, 0,
         [](ContinuumCertificate& c, Quad& q) {
             q[0] = 1;
             q[cells - 1] = -1;
             c.NB[at(0, 0)] = 1;
         },
         "overflow N anti"},
        {"P anti", two_to(126) - 1, 0,
         [](ContinuumCertificate& c, Quad& q) {
             q[0] = 1;
             q[cells - 1] = -1;
             c.U[at(0, 0)] = 1;
             c.U[at(0, 273)] = -1;
         },
         "overflow P anti"},
        {"P anti beyond 64 bits", two_to(70), 0,
         [](ContinuumCertificate&, Quad& q) {
             q[0] = 1;
             q[cells - 1] = -1;
         },
         "overflow P anti"},
        {"nonsymmetric sum", 1, 0, [](ContinuumCertificate&, Quad& q) { q[1] = 1; }, "sector nonsymmetric"},
        {"nonsymmetric difference only", 1, 0,
         [](ContinuumCertificate&, Quad& q) {
             q[1] = q[cells - 2] = 1;
             q[cells + 0] = 2;
         },
         "sector nonsymmetric"},
    };
    for (const Case& c : cases) {
        ContinuumCertificate cert = zero_certificate(c.denom);
        Quad quad(cells * cells, 0);
        c.change(cert, quad);
        std::array<cert_int, cells> base;
        base.fill(c.base);
        EXPECT_EQ(rejection_of([&] { dovalin::sector_matrices(cert, base, quad); }), c.expected) << c.name;
    }
}

}  // namespace
