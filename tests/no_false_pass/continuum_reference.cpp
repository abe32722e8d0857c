// The continuum verdict recomputed: the field distributions and the quadratic matrix of the
// built-in 548-cell colouring, each row's budget against field_base·D, the two folded sector
// matrices with the certificate's multipliers, and both certified PSD by a diagonally
// dominant residual R²·P − 2D·F·Fᵀ. Within the certificate's ranges nothing overflows here.
#include <algorithm>
#include <stdexcept>

#include "tests/no_false_pass/reference.hpp"

namespace reference {

namespace {

// half is the size of each sector, 548 / 2. Every certificate matrix is half × half and stored
// row-major.
constexpr std::size_t cells = 548, half = 274;

// Thrown for any FAIL outcome and turned into "FAIL: message\n" by continuum_verdict. Other
// exceptions get past that catch, such as std::out_of_range from tokens.at on a short token list,
// value_of's std::invalid_argument, and the logic_error from fields.
struct Rejection {
    std::string message;
};

// The colouring, run by run from cell 0: lengths 28, 6, 28, 37, 59, 116 and their mirror
// image with the colours swapped, starting with +1.
std::vector<int> colouring() {
    // The twelve runs add up to 548, so there is exactly one sign per cell. The sign flips after
    // every run.
    std::vector<int> signs;
    int sign = 1;
    for (const int length : {28, 6, 28, 37, 59, 116, 116, 59, 37, 28, 6, 28}) {
        signs.insert(signs.end(), static_cast<std::size_t>(length), sign);
        sign = -sign;
    }
    return signs;
}

// Per cell: a quarter of the lowest value and a quarter of the spread of the sign-adjusted field
// over that cell.
struct Fields {
    std::vector<integer> base, width;
};

// 2192 times the integral of the colouring from 0 to y/2192, y clamped to 0..2192.
integer quarter_sum(const std::vector<int>& signs, long long y) {
    // Each cell covers four steps (q / 4), so 2192 = 4·548. Clamping makes negative arguments give
    // 0 and larger ones give the full sum. For example, y = 5 gives 4·signs[0] + signs[1].
    y = std::clamp(y, 0LL, 2192LL);
    integer total = 0;
    for (long long q = 0; q < y; ++q) total += signs[static_cast<std::size_t>(q / 4)];
    return total;
}

Fields fields(const std::vector<int>& signs) {
    // Only ever called with even x (4u, 4u+2, 4u+4), so x / 2 is exact.
    const auto raw = [&](long long x) {
        return quarter_sum(signs, x / 2) - quarter_sum(signs, x / 2 + 1096) + quarter_sum(signs, 2 * x - 2192) -
               quarter_sum(signs, 2 * x);
    };
    Fields f{std::vector<integer>(cells), std::vector<integer>(cells)};
    for (std::size_t u = 0; u < cells; ++u) {
        const auto x = static_cast<long long>(4 * u);
        // The field is sampled at the start, middle and end of cell u, each multiplied by the
        // cell's sign.
        const integer g0 = signs[u] * raw(x), g1 = signs[u] * raw(x + 2), g2 = signs[u] * raw(x + 4);
        integer low, spread;
        // Linear case: the midpoint is the average of the ends, and a constant field also lands
        // here. Example: g0 = 8, g1 = 12, g2 = 16 gives low 8 and spread 8, so base 2 and width 2.
        // Otherwise, equal ends measure the spread against the midpoint. Any other shape aborts
        // the whole computation.
        if (g0 + g2 == 2 * g1) {
            low = std::min(g0, g2), spread = g2 > g0 ? g2 - g0 : g0 - g2;
        } else if (g0 == g2) {
            low = std::min(g0, g1), spread = g0 > g1 ? g0 - g1 : g1 - g0;
        } else {
            throw std::logic_error("the built-in colouring has a field that is not uniform-linear");
        }
        // Integer division, truncating toward zero.
        f.base[u] = low / 4, f.width[u] = spread / 4;
    }
    return f;
}

// Dense 548 × 548 matrix, symmetric because each entry adds band(a, b) and band(b, a); width sits
// only on the diagonal. Example: a = b = 1 gives t = 1, so 2 + 2 + width[1]. a = b = 0 gives t =
// 0, so 0 + 0 + width[0].
std::vector<integer> quadratic(const std::vector<int>& signs, const std::vector<integer>& width) {
    const auto band = [&](std::size_t a, std::size_t b) -> integer {
        const long long t = 2 * static_cast<long long>(a) - static_cast<long long>(b);
        if (t >= 1 && t <= 546) return 2 * signs[a] * signs[b];
        // At these edge offsets the value is 0 when the two signs agree and −2 when they differ.
        if (t == -1 || t == 0 || t == 547 || t == 548) return signs[a] * signs[b] - 1;
        return 0;
    };
    std::vector<integer> quad(cells * cells);
    for (std::size_t a = 0; a < cells; ++a) {
        for (std::size_t b = 0; b < cells; ++b) quad[a * cells + b] = band(a, b) + band(b, a) + (a == b ? width[a] : 0);
    }
    return quad;
}

// Filled by read. na, nb and both factors are expanded to full half × half matrices; eta has one
// value per row.
struct Certificate {
    integer denom = 0, scale = 0;
    std::vector<integer> u, v, na, nb, eta, factor_sym, factor_anti;
};

const integer e9 = 1000000000, e12 = 1000000000000, e15 = 1000000000000000;

// Tokens are consumed in a fixed order, which puts denom at token 4 and factor_scale at token 6.
// Any mismatch, bad range or leftover token throws a Rejection.
Certificate read(const std::vector<std::string>& tokens) {
    std::size_t at = 0;
    const auto keyword = [&](const char* expected) {
        const std::string& token = tokens.at(at++);
        if (token != expected) throw Rejection{std::string("expected ") + expected + ", got " + shown_token(token)};
    };
    const auto number = [&] { return value_of(tokens.at(at++)); };
    Certificate c;
    keyword("AP_DOVALIN_V1");
    keyword("L");
    const integer size = number();
    keyword("denom");
    c.denom = number();
    keyword("factor_scale");
    c.scale = number();
    if (size != 548 || c.denom < 1 || c.denom > e9 || c.scale < 1 || c.scale > e9) throw Rejection{"parameters"};
    // Reads `count` values after the keyword, each of which must lie in 0..10^15.
    const auto table = [&](const char* name, std::size_t count, const char* range) {
        keyword(name);
        std::vector<integer> values(count);
        for (integer& value : values) {
            value = number();
            if (value < 0 || value > e15) throw Rejection{range};
        }
        return values;
    };
    // Lower triangles by rows, stored whole: symmetric, or zero above the diagonal.
    const auto triangle = [&](const char* name, bool symmetric) {
        keyword(name);
        // Each triangle takes 274·275/2 = 37675 numbers. Symmetric ones are mirrored above the
        // diagonal; factor triangles stay zero there.
        std::vector<integer> matrix(half * half, 0);
        for (std::size_t i = 0; i < half; ++i) {
            for (std::size_t j = 0; j <= i; ++j) {
                const integer value = number();
                if (symmetric && (value < 0 || value > e15)) throw Rejection{"N range"};
                // Checked before the range test, so the most negative value is reported as "abs
                // overflow", not as "factor range".
                if (!symmetric && value == most_negative) {
                    throw Rejection{"abs overflow"};
                }
                if (!symmetric && (value < -e12 || value > e12)) throw Rejection{"factor range"};
                matrix[i * half + j] = value;
                if (symmetric) matrix[j * half + i] = value;
            }
        }
        return matrix;
    };
    c.u = table("U", half * half, "matrix range");
    c.v = table("V", half * half, "matrix range");
    c.na = triangle("NA", true);
    c.nb = triangle("NB", true);
    c.eta = table("eta", half, "eta range");
    c.factor_sym = triangle("factor_sym", false);
    c.factor_anti = triangle("factor_anti", false);
    if (at != tokens.size()) throw Rejection{"trailing tokens"};
    return c;
}

// Checks that R²·P − 2D·F·Fᵀ is diagonally dominant row by row. F is lower triangular, so each dot
// product stops at min(i, j). Returns the smallest diagonal − radius, or throws at the first row
// that fails. Example: diagonal 10 with off-diagonals −3 and 4 gives radius 7 and margin 3.
integer least_margin(const std::vector<integer>& p, const std::vector<integer>& f, integer denom, integer scale) {
    integer least = 0;
    for (std::size_t i = 0; i < half; ++i) {
        integer diagonal = 0, radius = 0;
        for (std::size_t j = 0; j < half; ++j) {
            integer dot = 0;
            for (std::size_t k = 0; k <= std::min(i, j); ++k) dot += f[i * half + k] * f[j * half + k];
            const integer residual = scale * scale * p[i * half + j] - 2 * denom * dot;
            if (i == j) {
                diagonal = residual;
            } else {
                radius += residual < 0 ? -residual : residual;
            }
        }
        if (diagonal < radius) throw Rejection{"PSD residual row " + decimal(static_cast<integer>(i))};
        // Row 0 sets the first value, so the result can be negative or zero only if such a row
        // passed.
        if (i == 0 || diagonal - radius < least) least = diagonal - radius;
    }
    return least;
}

struct Derived {
    std::vector<integer> base, quad;
};

const Derived& derived() {
    // Built once, on first use, and shared by slack and pass_lines. If fields throws, construction
    // is retried on the next call.
    static const Derived d = [] {
        const std::vector<int> signs = colouring();
        const Fields f = fields(signs);
        return Derived{f.base, quadratic(signs, f.width)};
    }();
    return d;
}

// Row budget 274·eta[i] plus the row sums of U and V, measured against base[i]·D; a negative entry
// means the row is over budget. Only the bases of cells 0..273 are used. Example: eta 1, row sums
// 10 and 5, base 3, D 200 gives 600 − 289 = 311.
std::vector<integer> slack(const Certificate& c) {
    std::vector<integer> result(half);
    for (std::size_t i = 0; i < half; ++i) {
        integer budget = 274 * c.eta[i];
        for (std::size_t k = 0; k < half; ++k) budget += c.u[i * half + k] + c.v[i * half + k];
        result[i] = derived().base[i] * c.denom - budget;
    }
    return result;
}

std::string pass_lines(const std::vector<std::string>& tokens) {
    const Certificate c = read(tokens);
    const std::vector<integer>& quad = derived().quad;
    const std::vector<integer> budget_slack = slack(c);
    std::vector<integer> p_sym(half * half), p_anti(half * half);
    for (std::size_t i = 0; i < half; ++i) {
        // Rows are checked in order, so the first row over budget is the one reported.
        if (budget_slack[i] < 0) throw Rejection{"row budget " + decimal(static_cast<integer>(i))};
        for (std::size_t j = 0; j < half; ++j) {
            const std::size_t ij = i * half + j, ji = j * half + i;
            // Column j is paired with its mirror column 547 − j. Their sum feeds the symmetric
            // sector and their difference the antisymmetric one.
            const integer near = quad[i * cells + j], mirrored = quad[i * cells + (cells - 1 - j)];
            // Only the sums U[i][j] + U[j][i] and V[i][j] + V[j][i] enter, so weight moved between
            // mirrored entries leaves both sectors unchanged.
            const integer us = c.u[ij] + c.u[ji], vs = c.v[ij] + c.v[ji];
            p_sym[ij] = c.denom * (near + mirrored) - 2 * (c.na[ij] + c.nb[ij]) + us + vs + 2 * (c.eta[i] + c.eta[j]);
            p_anti[ij] = c.denom * (near - mirrored) - 2 * (c.na[ij] - c.nb[ij]) + us - vs;
        }
    }
    // The symmetric sector is checked first, so it is the one reported when both fail.
    const integer margin_sym = least_margin(p_sym, c.factor_sym, c.denom, c.scale);
    const integer margin_anti = least_margin(p_anti, c.factor_anti, c.denom, c.scale);
    return "PASS: all 548 field distributions and RLT row budgets exact\n"
           "PASS: symmetric/antisymmetric PSD residual margins " +
           decimal(margin_sym) + ", " + decimal(margin_anti) +
           "\n"
           "PASS: continuum lower bound equals candidate; delta_3 = 117/2192\n";
}

}  // namespace

std::string continuum_verdict(const std::vector<std::string>& tokens) {
    try {
        return pass_lines(tokens);
    } catch (const Rejection& rejection) {
        return "FAIL: " + rejection.message + "\n";
    }
}

// Reads and returns the per-row slacks without rejecting negative ones. A Rejection from read is
// not caught here.
std::vector<integer> continuum_budget_slack(const std::vector<std::string>& tokens) { return slack(read(tokens)); }

}  // namespace reference
