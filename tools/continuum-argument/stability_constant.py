#!/usr/bin/env python3
"""The constant t of the stability bound, exactly, from a continuum certificate.

A dovalin PASS certifies each sector P (p_sym, p_anti) positive semidefinite through
R^2 P = 2D F F^T + N with N diagonally dominant. Every eigenvalue of N is at least its least row
margin m (Gershgorin), and F F^T is positive semidefinite, so every eigenvalue of P is at least
m / R^2. Over both sectors, the least eigenvalue of Z = D quad - 2N + W, divided by D, is at least

    t = min(m_sym, m_anti) / (R^2 D),

the constant of docs/soundness.md section 2.8. This script recomputes, from the definitions in
continuum.py and not from the verifier's code, the two sectors, both residuals and their least
row margins (which are the numbers of dovalin's second PASS line), and prints t in lowest terms.

With --eigenvalue it also brackets the least eigenvalue of each sector divided by D, exactly:
the lower end by a second, finer certificate of the same kind for P - s D I made here (a
floating-point Cholesky factor rounded at scale 10^15, its residual checked exactly), the upper
end by the exact Rayleigh quotient of a rounded approximate eigenvector.

Usage: stability_constant.py [--eigenvalue] [CERTIFICATE]   (default: certificates/dovalin/made-by-dovalin-prove.txt)
Exit status 0, or 1 when the certificate's residuals are not diagonally dominant.
"""

import argparse
import math
import operator
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import continuum as cm  # noqa: E402

HALF = cm.HALF


def candidate_quad():
    field = cm.Field()
    widths = [int(field.distribution(u)[1]) for u in range(cm.CELLS)]
    return cm.quad(field.signs, widths)


def constant(cert, p_sym, p_anti):
    """(m_sym, m_anti, t) from the certificate's own factors."""
    m_sym = min(cm.residual_margins(cert, p_sym, cert["factor_sym"]))
    m_anti = min(cm.residual_margins(cert, p_anti, cert["factor_anti"]))
    return m_sym, m_anti, Fraction(min(m_sym, m_anti), cert["R"] ** 2 * cert["D"])


# ---------------------------------------------------------------------------------------------
# The least eigenvalue of a sector, bracketed exactly.

def cholesky(a, shift):
    """Lower factor of a - shift I in floating point, or None when a pivot is not positive."""
    n = len(a)
    low = [[0.0] * n for _ in range(n)]
    for i in range(n):
        row = low[i]
        for j in range(i + 1):
            value = a[i][j] - (shift if i == j else 0.0) - sum(map(operator.mul, row[:j], low[j][:j]))
            if i == j:
                if value <= 0.0:
                    return None
                row[i] = math.sqrt(value)
            else:
                row[j] = value / low[j][j]
    return low


def solve(low, b):
    n = len(low)
    y = [0.0] * n
    for i in range(n):
        y[i] = (b[i] - sum(map(operator.mul, low[i][:i], y[:i]))) / low[i][i]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (y[i] - sum(low[k][i] * x[k] for k in range(i + 1, n))) / low[i][i]
    return x


def certifies_lower(p, D, s, low, scale):
    """True when P - s D I = (2D/scale^2) F F^T + (diagonally dominant)/scale^2 exactly, with
    F = round(scale * low / sqrt 2): then every eigenvalue of P / D is at least s."""
    factor = [[round(scale * x / math.sqrt(2.0)) for x in row[:i + 1]] for i, row in enumerate(low)]
    num, den = s.numerator, s.denominator
    S2 = scale * scale
    for a in range(HALF):
        radius, diagonal = 0, None
        for b in range(HALF):
            k = min(a, b) + 1
            entry = den * S2 * p[a][b] - 2 * D * den * sum(map(operator.mul, factor[a][:k], factor[b][:k]))
            if a == b:
                diagonal = entry - S2 * num * D
            else:
                radius += abs(entry)
        if diagonal < radius:
            return False
    return True


def eigenvalue_bracket(p, D, start):
    """(lower, upper) as fractions with lower <= lambda_min(P)/D <= upper."""
    a = [[x / D for x in row] for row in p]
    lo, hi = float(start), min(a[i][i] for i in range(HALF))
    while hi - lo > 1e-10:  # a Cholesky factor exists exactly below the least eigenvalue
        mid = (lo + hi) / 2
        if cholesky(a, mid) is None:
            hi = mid
        else:
            lo = mid
    low = cholesky(a, lo)
    digits = 10 ** 8
    lower = Fraction(math.floor(lo * digits) - 1, digits)
    while not certifies_lower(p, D, lower, cholesky(a, float(lower + Fraction(1, 2 * digits))), 10 ** 15):
        lower -= Fraction(1, digits)
    x = [1.0] * HALF  # inverse iteration; the next eigenvalues are about 3e-5 higher
    for _ in range(8):
        x = solve(low, x)
        top = max(abs(v) for v in x)
        x = [v / top for v in x]
    v = [round(x_i * 10 ** 15) for x_i in x]
    pv = [sum(map(operator.mul, row, v)) for row in p]
    upper = Fraction(sum(map(operator.mul, v, pv)), D * sum(x_i * x_i for x_i in v))
    assert lower <= upper, "the bracket is empty"
    # The check has teeth: at the upper end P - s D I has a non-positive direction, so no
    # factor can make its residual diagonally dominant.
    assert not certifies_lower(p, D, upper, cholesky(a, lo), 10 ** 15), "a certificate above the Rayleigh quotient"
    return lower, upper


def decimal(value, rounding, digits=10):
    """value rounded by rounding (math.floor or math.ceil) to the given number of decimals."""
    scaled = rounding(value * 10 ** digits)
    return f"{'-' if scaled < 0 else ''}{abs(scaled) // 10 ** digits}.{abs(scaled) % 10 ** digits:0{digits}d}"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("certificate", nargs="?",
                        default=os.path.join(here, "..", "..", "certificates", "dovalin", "made-by-dovalin-prove.txt"))
    parser.add_argument("--eigenvalue", action="store_true",
                        help="also bracket the least eigenvalue of each sector over D exactly")
    args = parser.parse_args()
    cert = cm.read_certificate(args.certificate)
    p_sym, p_anti = cm.sectors(cert, candidate_quad())
    m_sym, m_anti, t = constant(cert, p_sym, p_anti)
    print(f"certificate {os.path.basename(args.certificate)}: D = {cert['D']}, R = {cert['R']}")
    print(f"least residual row margins (sym, anti): {m_sym}, {m_anti}")
    if t < 0:
        print("a residual is not diagonally dominant: the certificate fails", file=sys.stderr)
        return 1
    print(f"t = min margin / (R^2 D) = {t.numerator}/{t.denominator} = {float(t):.12f}")
    if args.eigenvalue:
        for name, p in (("symmetric", p_sym), ("antisymmetric", p_anti)):
            lower, upper = eigenvalue_bracket(p, cert["D"], t)
            print(f"least eigenvalue of the {name} sector / D in [{decimal(lower, math.floor)}, "
                  f"{decimal(upper, math.ceil)}]")
    return 0


if __name__ == "__main__":
    sys.exit(main())
