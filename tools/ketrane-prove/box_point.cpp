#include "tools/ketrane-prove/box_point.hpp"

#include <algorithm>
#include <stdexcept>

#include "ketrane/claimed_bounds.hpp"
#include "ketrane/target_matrix.hpp"

namespace ketrane_prove {

namespace {

// The reflection pattern as small integers, row-major.
std::vector<std::int8_t> pattern_of(std::size_t size) {
    std::vector<std::int8_t> a(size * size);
    const auto n = static_cast<ketrane::count>(size);
    for (std::size_t r = 0; r < size; ++r)
        for (std::size_t c = 0; c < size; ++c)
            a[r * size + c] = static_cast<std::int8_t>(
                ketrane::reflection_pattern(n, static_cast<ketrane::count>(r), static_cast<ketrane::count>(c)));
    return a;
}

std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::vector<std::int64_t> signs_of(const Eigen::VectorXd& u) {
    std::vector<std::int64_t> v(static_cast<std::size_t>(u.size()));
    for (Eigen::Index k = 0; k < u.size(); ++k) v[static_cast<std::size_t>(k)] = u(k) < 0 ? -box_point_scale : box_point_scale;
    return v;
}

Fraction lowest_terms(cert_int numerator, cert_int denominator) {
    const auto magnitude = static_cast<ketrane::cert_uint>(numerator < 0 ? -numerator : numerator);
    const auto g = static_cast<cert_int>(ketrane::gcd(magnitude, static_cast<ketrane::cert_uint>(denominator)));
    return {numerator / g, denominator / g};
}

// The same point with a short denominator, when one is as low: the descent stops within a
// lattice step or so of a minimiser with the boundary coordinates held, and that minimiser
// solves a small linear system, so its coordinates are fractions with a small denominator
// (−1494/5 is xᵀAx at L = 64). Each denominator q up to `largest_snap` is tried in turn: every
// coordinate rounded to the nearest multiple of 1/q, kept at the first q whose value is no
// higher. The value only ever goes down; the fraction printed gets short.
constexpr std::int64_t largest_snap = 64;

BoxPoint snapped(const BoxPoint& p) {
    const auto k = static_cast<cert_int>(p.scale);
    for (std::int64_t q = 1; q <= largest_snap; ++q) {
        std::vector<std::int64_t> v(p.v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // round(v_i·q/K), halves away from zero; |v_i·q| <= 2^26.
            const cert_int twice = 2 * static_cast<cert_int>(p.v[i]) * q;
            v[i] = static_cast<std::int64_t>((twice + (twice < 0 ? -k : k)) / (2 * k));
        }
        const cert_int form = box_form(v);
        // form/q² <= p.form/K², both sides below 2^100.
        if (form * k * k <= p.form * q * q) return {std::move(v), q, form};
    }
    return p;
}

}  // namespace

cert_int box_form(const std::vector<std::int64_t>& v) {
    const std::size_t n = v.size();
    const std::vector<std::int8_t> a = pattern_of(n);
    cert_int form = 0;
    for (std::size_t r = 0; r < n; ++r) {
        cert_int row = 0;
        for (std::size_t c = 0; c < n; ++c) row += static_cast<cert_int>(a[r * n + c]) * v[c];
        form += row * v[r];
    }
    return form;
}

BoxPoint descend(std::vector<std::int64_t> v) {
    const std::size_t n = v.size();
    const std::vector<std::int8_t> a = pattern_of(n);
    // w = A·v, kept up to date; |w_i| <= 3L·K, far inside 64 bits.
    std::vector<std::int64_t> w(n, 0);
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < n; ++c) w[r] += a[r * n + c] * v[c];
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            // vᵀAv = 2·v_i² + 2·b·v_i + (terms without v_i): least at v_i = −b/2.
            const std::int64_t b = w[i] - 2 * v[i];
            // The lattice point nearest −b/2 (of two equally near, the one towards zero).
            std::int64_t t = -b / 2;
            t = std::clamp<std::int64_t>(t, -box_point_scale, box_point_scale);
            const cert_int change = 2 * (static_cast<cert_int>(t) * t - static_cast<cert_int>(v[i]) * v[i]) +
                                    2 * static_cast<cert_int>(b) * (t - v[i]);
            if (change >= 0) continue;
            const std::int64_t d = t - v[i];
            for (std::size_t r = 0; r < n; ++r) w[r] += a[r * n + i] * d;
            v[i] = t;
            moved = true;
        }
    }
    BoxPoint out;
    out.form = 0;
    for (std::size_t k = 0; k < n; ++k) out.form += static_cast<cert_int>(v[k]) * w[k];
    out.v = std::move(v);
    return out;
}

BoxPoint best_box_point(const Eigen::MatrixXd& primal, int hyperplanes, std::uint64_t seed) {
    const Eigen::Index n = primal.rows();
    BoxPoint best;
    bool have = false;
    const auto consider = [&](const Eigen::VectorXd& direction) {
        BoxPoint p = descend(signs_of(direction));
        if (!have || p.form < best.form) {
            best = std::move(p);
            have = true;
        }
    };
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(primal);
    for (Eigen::Index k = 0; k < std::min<Eigen::Index>(4, n); ++k) consider(eigen.eigenvectors().col(n - 1 - k));
    // X = U·Λ·Uᵀ, a square root U·Λ^(1/2); the clamp guards against tiny negative rounding.
    const Eigen::MatrixXd root =
        eigen.eigenvectors() * eigen.eigenvalues().cwiseMax(0.0).cwiseSqrt().asDiagonal();
    std::uint64_t state = seed;
    for (int h = 0; h < hyperplanes; ++h) {
        Eigen::VectorXd g(n);
        // Uniform in [−1, 1) from 53 random bits: exact, no libm call.
        for (Eigen::Index k = 0; k < n; ++k)
            g(k) = static_cast<double>(splitmix(state) >> 11) * 0x1.0p-52 - 1.0;
        consider(root * g);
    }
    if (!have) throw std::invalid_argument("no point of the box: empty matrix");
    return snapped(best);
}

Fraction best_possible_bound(const BoxPoint& point) {
    const auto l = static_cast<cert_int>(point.v.size());
    const cert_int k2 = static_cast<cert_int>(point.scale) * point.scale;
    return lowest_terms(l * (l - 2) * k2 + 2 * point.form, 16 * l * l * k2);
}

Fraction box_value(const BoxPoint& point) {
    return lowest_terms(point.form, static_cast<cert_int>(point.scale) * point.scale);
}

}  // namespace ketrane_prove
