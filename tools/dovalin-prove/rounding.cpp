/*
 * Turns the solver's floating-point multipliers into an exact certificate. round_multipliers
 * scales each multiplier by D, floors it, and corrects every row budget so it lands exactly on
 * base_i·D. round_certificate then builds the exact sectors with the verifier's own
 * sector_matrices, requires both to be positive definite in floating point, and tries the shift
 * fractions in order until the verifier's check_psd accepts both rounded Cholesky factors.
 * certificate_text prints the tables in the order U, V, NA, NB, eta, factor_sym, factor_anti.
 * Every refusal is thrown as RoundingRefused.
 */
#include "tools/dovalin-prove/rounding.hpp"

#include <algorithm>
#include <cmath>

#include "dovalin/check_psd.hpp"
#include "dovalin/checker.hpp"
#include "dovalin/sector_matrices.hpp"
#include "dovalin/program_texts.hpp"
#include "tools/common/rejection_trap.hpp"

namespace dovalin_prove {

namespace {

using core::cert_int;

// Ceiling on each scaled integer multiplier; scaled_down and the diagonal top-up refuse anything
// above it.
constexpr cert_int value_bound = 1000000000000000;  // U, V, NA, NB, eta
constexpr double factor_bound = 1e12;
// Entry count of a full half × half table, stored row-major and addressed through at().
constexpr auto table = static_cast<std::size_t>(half * half);

std::size_t at(Eigen::Index i, Eigen::Index j) { return static_cast<std::size_t>(i * half + j); }

const auto rejection_of = tools::trap(dovalin::texts);

// Clamps negatives to 0 and floors, so the rounding never adds budget; for example, 1.25 with D =
// 4 gives 5. The negated comparison also refuses NaN.
std::int64_t scaled_down(double value, cert_int denom) {
    const double scaled = std::floor(std::max(0.0, value) * static_cast<double>(denom));
    if (!(scaled <= static_cast<double>(value_bound))) throw RoundingRefused("a multiplier is above 10^15 / D");
    return static_cast<std::int64_t>(scaled);
}

// Fills U, V, NA, NB and eta; every row budget ends exactly at base_i * D.
void round_multipliers(const SectorProblem& problem, const Multipliers& m, MadeTables& c) {
    c.U.assign(table, 0);
    c.V.assign(table, 0);
    c.NA.assign(table, 0);
    c.NB.assign(table, 0);
    c.eta.assign(static_cast<std::size_t>(half), 0);
    for (Eigen::Index i = 0; i < half; ++i) {
        for (Eigen::Index j = 0; j <= i; ++j) {
            // NA and NB are symmetrised by their mean and written to both mirror cells, so the
            // tables are exactly symmetric.
            c.NA[at(i, j)] = c.NA[at(j, i)] = scaled_down(0.5 * (m.na(i, j) + m.na(j, i)), c.denom);
            c.NB[at(i, j)] = c.NB[at(j, i)] = scaled_down(0.5 * (m.nb(i, j) + m.nb(j, i)), c.denom);
        }
        const cert_int limit = problem.fields.field_base[static_cast<std::size_t>(i)] * c.denom;
        // A row with zero budget keeps U, V and eta at 0; only its NA and NB entries are set.
        if (limit == 0) continue;
        std::int64_t& eta = c.eta[static_cast<std::size_t>(i)];
        eta = scaled_down(m.eta(i), c.denom);
        // Each unit of eta is charged half units of the row budget.
        cert_int spent = static_cast<cert_int>(half) * eta;
        for (Eigen::Index k = 0; k < half; ++k) {
            c.U[at(i, k)] = scaled_down(m.u(i, k), c.denom);
            c.V[at(i, k)] = scaled_down(m.v(i, k), c.denom);
            spent += c.U[at(i, k)] + c.V[at(i, k)];
        }
        // Rounding down overspends only through floating-point error in the projection; take
        // that back from eta first, then from U and V.
        while (spent > limit && eta > 0) {
            --eta;
            spent -= half;
        }
        // Any overspend still left is taken from U and then V, left to right, and never more than
        // an entry holds.
        for (dovalin::TableMatrix* table_of_row : {&c.U, &c.V})
            for (Eigen::Index k = 0; k < half && spent > limit; ++k) {
                // At most the entry itself, so it fits the table's 64 bits.
                const auto taken =
                    static_cast<std::int64_t>(std::min<cert_int>((*table_of_row)[at(i, k)], spent - limit));
                (*table_of_row)[at(i, k)] -= taken;
                spent -= taken;
            }
        // Whatever budget is still unspent goes to U's diagonal entry, making the row total
        // exactly equal to limit; for example, limit 100 and spent 97 adds 3 to U_ii.
        const cert_int topped_up = c.U[at(i, i)] + limit - spent;
        if (topped_up > value_bound) throw RoundingRefused("a multiplier is above 10^15 / D");
        c.U[at(i, i)] = static_cast<std::int64_t>(topped_up);
    }
}

// Eigen returns the eigenvalues in ascending order, so entry 0 is the smallest.
double smallest_eigenvalue(const Eigen::MatrixXd& p) {
    return Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(p, Eigen::EigenvaluesOnly).eigenvalues()(0);
}

// The exact sector divided by D.
Eigen::MatrixXd real_sector(const std::vector<std::int64_t>& p, cert_int denom) {
    Eigen::MatrixXd real(half, half);
    for (Eigen::Index i = 0; i < half; ++i)
        for (Eigen::Index j = 0; j < half; ++j)
            real(i, j) = static_cast<double>(p[at(i, j)]) / static_cast<double>(denom);
    return real;
}

// R * chol((P - s I) / 2), rounded; empty when the shifted sector is not positive definite in
// floating point or a factor entry would exceed 10^12.
dovalin::FactorMatrix factor_of(const Eigen::MatrixXd& real, double shift, cert_int scale) {
    // Cholesky of half of the shifted sector; a failed factorisation means the matrix is not
    // positive definite in floating point.
    const Eigen::LLT<Eigen::MatrixXd> cholesky(0.5 * (real - shift * Eigen::MatrixXd::Identity(half, half)));
    if (cholesky.info() != Eigen::Success) return {};
    const Eigen::MatrixXd lower = static_cast<double>(scale) * Eigen::MatrixXd(cholesky.matrixL());
    dovalin::FactorMatrix factor(table, 0);
    for (Eigen::Index i = 0; i < half; ++i)
        for (Eigen::Index j = 0; j <= i; ++j) {
            // Only the lower triangle is filled; the upper cells stay 0. The negated bound test
            // also rejects NaN and infinity.
            const double value = std::nearbyint(lower(i, j));
            if (!(std::fabs(value) <= factor_bound)) return {};
            factor[at(i, j)] = static_cast<std::int64_t>(value);
        }
    return factor;
}

}  // namespace

std::string decimal(cert_int value) {
    // Digits are built least significant first, the sign is appended last, and the string is then
    // reversed; for example, -120 becomes "021-" and then "-120".
    if (value == 0) return "0";
    std::string digits;
    core::cert_uint magnitude = core::magnitude(value);
    while (magnitude != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    if (value < 0) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

MadeCertificate round_certificate(const SectorProblem& problem, const Multipliers& m, const RoundingOptions& options) {
    MadeCertificate made;
    MadeTables& c = made.cert;
    c.denom = options.denom;
    c.factor_scale = options.factor_scale;
    round_multipliers(problem, m, c);

    dovalin::SectorMatrices sectors;
    // Runs the verifier's own assembly inside the trap, so its rejection becomes a RoundingRefused
    // instead of ending the program.
    const std::string assembly =
        rejection_of([&] { sectors = dovalin::sector_matrices(c, problem.fields.field_base, problem.quad); });
    if (assembly != tools::accepted) throw RoundingRefused("sector assembly: " + assembly);
    const Eigen::MatrixXd sym = real_sector(sectors.p_sym, c.denom), anti = real_sector(sectors.p_anti, c.denom);
    made.lambda_sym = smallest_eigenvalue(sym);
    made.lambda_anti = smallest_eigenvalue(anti);
    // Written as negated comparisons so that a NaN eigenvalue also refuses.
    if (!(made.lambda_sym > 0.0) || !(made.lambda_anti > 0.0))
        throw RoundingRefused("a sector is not positive definite (smallest eigenvalues " +
                              std::to_string(made.lambda_sym) + ", " + std::to_string(made.lambda_anti) + ")");

    // Holds the most recent failure, which becomes the final message if no fraction succeeds.
    std::string last = "no shift fraction to try";
    for (const double fraction : options.shift_fractions) {
        // The shift is the given fraction of each sector's own smallest eigenvalue.
        c.factor_sym = factor_of(sym, fraction * made.lambda_sym, c.factor_scale);
        c.factor_anti = factor_of(anti, fraction * made.lambda_anti, c.factor_scale);
        if (c.factor_sym.empty() || c.factor_anti.empty()) {
            last = "no factor with shift fraction " + std::to_string(fraction);
            continue;
        }
        // The first fraction whose two factors both pass check_psd wins, so the order of
        // options.shift_fractions decides the output; the margins are kept for the report.
        last = rejection_of([&] {
            made.margin_sym = dovalin::check_psd(sectors.p_sym, c.factor_sym, c.denom, c.factor_scale);
            made.margin_anti = dovalin::check_psd(sectors.p_anti, c.factor_anti, c.denom, c.factor_scale);
        });
        if (last == tools::accepted) {
            made.shift_fraction = fraction;
            return made;
        }
    }
    throw RoundingRefused("no factor passes the residual check: " + last);
}

std::string certificate_text(const MadeTables& cert) {
    std::string text = "AP_DOVALIN_V1\nL 548\ndenom " + decimal(cert.denom) + "\nfactor_scale " +
                       decimal(cert.factor_scale) + "\n";
    text.reserve(2000000);
    // A full table: half rows of half numbers, each row ending in a newline.
    const auto table_rows = [&](const char* keyword, const dovalin::TableMatrix& values) {
        text += keyword;
        text += '\n';
        for (Eigen::Index i = 0; i < half; ++i)
            for (Eigen::Index j = 0; j < half; ++j) {
                text += decimal(values[at(i, j)]);
                text += j + 1 == half ? '\n' : ' ';
            }
    };
    // A lower triangle: row i holds i + 1 numbers. The cast lets the same lambda print both the
    // factor matrices and the NA/NB tables.
    const auto triangle_rows = [&](const char* keyword, const auto& values) {
        text += keyword;
        text += '\n';
        for (Eigen::Index i = 0; i < half; ++i)
            for (Eigen::Index j = 0; j <= i; ++j) {
                text += decimal(static_cast<cert_int>(values[at(i, j)]));
                text += j == i ? '\n' : ' ';
            }
    };
    table_rows("U", cert.U);
    table_rows("V", cert.V);
    triangle_rows("NA", cert.NA);
    triangle_rows("NB", cert.NB);
    text += "eta\n";
    for (Eigen::Index i = 0; i < half; ++i) {
        text += decimal(cert.eta[static_cast<std::size_t>(i)]);
        text += i + 1 == half ? '\n' : ' ';
    }
    triangle_rows("factor_sym", cert.factor_sym);
    triangle_rows("factor_anti", cert.factor_anti);
    return text;
}

}  // namespace dovalin_prove
