"""Exact model of the continuum argument behind a dovalin PASS.

Everything here is exact (integers and fractions.Fraction) and written from the mathematical
definitions in docs/soundness.md, not from the verifier's code: the candidate's run table, the
density M of monochromatic pairs of a step colouring, the integral of the candidate's field, the
per-cell field distributions and the quadratic matrix of the cell model. The checks that use it
are in check_argument.py; the search for a colouring below the candidate is search_colourings.py.

Conventions. A step colouring at resolution n is a list of n signs (+1/-1), value k on the cell
[k/n, (k+1)/n). The candidate has 548 cells of width h = 1/548; at resolution 548*r each of its
cells is split into r fine cells.
"""

import bisect
import math
import operator
from fractions import Fraction

CELLS = 548
HALF = CELLS // 2

# The candidate, run by run from cell 0: (length, sign).
RUNS = [(28, 1), (6, -1), (28, 1), (37, -1), (59, 1), (116, -1),
        (116, 1), (59, -1), (37, 1), (28, -1), (6, 1), (28, -1)]


def candidate():
    signs = []
    for length, sign in RUNS:
        signs += [sign] * length
    assert len(signs) == CELLS and sum(signs) == 0
    return signs


def refine(signs, r):
    """The same colouring at r times the resolution."""
    return [s for s in signs for _ in range(r)]


# ---------------------------------------------------------------------------------------------
# M(f) for a step colouring, by the midpoint rule: for x in cell a and y in cell b the midpoint
# lies in cell (a+b)/2 when a+b is even, and in each of the cells (a+b-1)/2, (a+b+1)/2 with
# probability 1/2 when a+b is odd. So M(f) = score / (2 n^2) with the integer score below.

def _self_convolution(indicator):
    """c[t] = #{(a, b) : a + b = t, indicator[a] = indicator[b] = 1}, by one big-integer square."""
    # Four bytes a slot: every count is at most n < 2^32, so no slot carries into the next.
    n = len(indicator)
    packed = bytearray(4 * n)
    packed[::4] = bytes(1 if x else 0 for x in indicator)
    square = int.from_bytes(packed, "little") ** 2
    return memoryview(square.to_bytes(8 * n, "little")).cast("I")[: 2 * n - 1].tolist()


def score(signs):
    """Sum over ordered cell pairs (a, b) of equal colour of 2 * P(midpoint has that colour)."""
    n = len(signs)
    total = 0
    for colour in (1, -1):
        pairs = _self_convolution([s == colour for s in signs])
        for t in range(2 * n - 1):
            if not pairs[t]:
                continue
            if t % 2 == 0:
                weight = 2 * (signs[t // 2] == colour)
            else:
                weight = (signs[(t - 1) // 2] == colour) + (signs[(t + 1) // 2] == colour)
            total += pairs[t] * weight
    return total


def density_M(signs):
    n = len(signs)
    return Fraction(score(signs), 2 * n * n)


def J(values):
    """J(v) = double integral of v(x) v((x+y)/2) over [0,1]^2 for a step function v (any values).

    By the midpoint rule J = (1/n^2) sum_t (sum_{a+b=t} v_a) * mid_t, where mid_t is v at cell
    t/2 for t even and the mean of the cells (t-1)/2 and (t+1)/2 for t odd.
    """
    n = len(values)
    prefix = [0]
    for v in values:
        prefix.append(prefix[-1] + v)
    total = Fraction(0)
    for t in range(2 * n - 1):
        lo, hi = max(0, t - n + 1), min(t, n - 1)
        ends = prefix[hi + 1] - prefix[lo]
        if t % 2 == 0:
            mid = Fraction(values[t // 2])
        else:
            mid = Fraction(values[(t - 1) // 2] + values[(t + 1) // 2], 2)
        total += ends * mid
    return total / (n * n)


# ---------------------------------------------------------------------------------------------
# The candidate's field. C(x) is the integral of c from 0 to x, with x clamped to [0, 1]; the raw
# field at t is -2192 * (integral of c over [t/2, (t+1)/2] + integral over [2t-1, 2t] cut to
# [0, 1]), and the field is c(t) times it.

class Field:
    def __init__(self, signs=None):
        self.signs = signs or candidate()
        self.prefix = [0]
        for s in self.signs:
            self.prefix.append(self.prefix[-1] + s)

    def C(self, x):
        x = min(max(x, Fraction(0)), Fraction(1))
        scaled = x * CELLS
        cell = int(scaled)  # floor, x >= 0
        if cell == CELLS:
            return Fraction(self.prefix[CELLS], CELLS)
        return (self.prefix[cell] + (scaled - cell) * self.signs[cell]) / CELLS

    def raw(self, t):
        C = self.C
        return -4 * CELLS * ((C((t + 1) / 2) - C(t / 2)) + (C(2 * t) - C(2 * t - 1)))

    def integral(self, lo, hi):
        """Integral of the field over [lo, hi], an interval inside one candidate cell.

        The raw field is linear between consecutive multiples of 1/1096 (half cells), so the
        trapezoid rule on those pieces is exact.
        """
        cell = int(lo * CELLS)
        assert Fraction(cell, CELLS) <= lo < hi <= Fraction(cell + 1, CELLS)
        points = [lo]
        half = Fraction(1, 2 * CELLS)
        p = (int(lo / half) + 1) * half
        while p < hi:
            points.append(p)
            p += half
        points.append(hi)
        total = Fraction(0)
        for a, b in zip(points, points[1:]):
            total += (b - a) * (self.raw(a) + self.raw(b)) / 2
        return self.signs[cell] * total

    def distribution(self, u):
        """(base, width, shape) of cell u: the field's values over the cell, divided by 4."""
        s = self.signs[u]
        g0, g1, g2 = (s * self.raw(Fraction(4 * u + q, 4 * CELLS)) for q in (0, 2, 4))
        if g0 + g2 == 2 * g1:
            shape = "linear"
        elif g0 == g2:
            shape = "mirror"
        else:
            shape = None
        low, high = min(g0, g1, g2), max(g0, g1, g2)
        return low / 4, (high - low) / 4, shape


# ---------------------------------------------------------------------------------------------
# The cell model: quad[a][b] = band[a][b] + band[b][a] + [a = b] * width[a], with the band of
# the progression region in (m, x) cell coordinates, m in cell a, x in cell b, t = 2a - b:
# 2 s_a s_b for pairs wholly inside (1 <= t <= 546), 2 min(0, s_a s_b) for the four partial
# offsets t in {-1, 0, 547, 548}, 0 outside.

def band(signs):
    n = len(signs)
    out = [[0] * n for _ in range(n)]
    for a in range(n):
        for b in range(n):
            t = 2 * a - b
            if 1 <= t <= n - 2:
                out[a][b] = 2 * signs[a] * signs[b]
            elif t in (-1, 0, n - 1, n):
                out[a][b] = 2 * min(0, signs[a] * signs[b])
    return out


def quad(signs, widths):
    n = len(signs)
    b = band(signs)
    q = [[b[i][j] + b[j][i] for j in range(n)] for i in range(n)]
    for i in range(n):
        q[i][i] += widths[i]
    return q


def quadratic_form(matrix, e):
    """e^T matrix e, exactly, for a vector of fractions (computed on a common denominator)."""
    den = math.lcm(*(Fraction(x).denominator for x in e))
    ints = [int(x * den) for x in e]
    support = [i for i, x in enumerate(ints) if x]
    total = sum(ints[i] * sum(matrix[i][j] * ints[j] for j in support) for i in support)
    return Fraction(total, den * den)


# ---------------------------------------------------------------------------------------------
# A continuum certificate and the two sector matrices it makes with the candidate's quad.

def read_certificate(path):
    """The certificate's numbers: D, R, U, V (274 x 274), NA, NB (symmetric), eta, and the two
    lower-triangular factors (274 x 274, zero above the diagonal)."""
    tokens = open(path, encoding="utf-8").read().split()
    pos = 0

    def keyword(word):
        nonlocal pos
        if tokens[pos] != word:
            raise ValueError(f"certificate: expected {word}, got {tokens[pos]}")
        pos += 1

    def ints(count):
        nonlocal pos
        out = [int(t) for t in tokens[pos:pos + count]]
        pos += count
        return out

    def square():
        values = ints(HALF * HALF)
        return [values[i * HALF:(i + 1) * HALF] for i in range(HALF)]

    def triangle(symmetric):
        m = [[0] * HALF for _ in range(HALF)]
        values = iter(ints(HALF * (HALF + 1) // 2))
        for i in range(HALF):
            for j in range(i + 1):
                m[i][j] = next(values)
                if symmetric:
                    m[j][i] = m[i][j]
        return m

    cert = {}
    keyword("AP_DOVALIN_V1")
    keyword("L")
    ints(1)
    keyword("denom")
    cert["D"] = ints(1)[0]
    keyword("factor_scale")
    cert["R"] = ints(1)[0]
    for name in ("U", "V"):
        keyword(name)
        cert[name] = square()
    for name in ("NA", "NB"):
        keyword(name)
        cert[name] = triangle(True)
    keyword("eta")
    cert["eta"] = ints(HALF)
    for name in ("factor_sym", "factor_anti"):
        keyword(name)
        cert[name] = triangle(False)
    if pos != len(tokens):
        raise ValueError("certificate: trailing tokens")
    return cert


def sectors(cert, q):
    """p_sym and p_anti: the blocks of Z = D quad - 2N + W on the vectors e_i +- e_(547-i)."""
    D, U, V, NA, NB, eta = (cert[k] for k in ("D", "U", "V", "NA", "NB", "eta"))
    mirror = lambda k: CELLS - 1 - k  # noqa: E731
    p_sym = [[D * (q[i][j] + q[i][mirror(j)]) - 2 * (NA[i][j] + NB[i][j])
              + U[i][j] + U[j][i] + V[i][j] + V[j][i] + 2 * (eta[i] + eta[j]) for j in range(HALF)]
             for i in range(HALF)]
    p_anti = [[D * (q[i][j] - q[i][mirror(j)]) - 2 * (NA[i][j] - NB[i][j])
               + U[i][j] + U[j][i] - V[i][j] - V[j][i] for j in range(HALF)]
              for i in range(HALF)]
    return p_sym, p_anti


def residual_margins(cert, p, factor):
    """Row slacks of R^2 P - 2D F F^T: diagonal minus the sum of the other entries' magnitudes."""
    R2, twoD = cert["R"] ** 2, 2 * cert["D"]
    rows = [row[:i + 1] for i, row in enumerate(factor)]  # F is zero above its diagonal
    margins = []
    for a in range(HALF):
        radius, diagonal = 0, None
        for b in range(HALF):
            k = min(a, b) + 1
            entry = R2 * p[a][b] - twoD * sum(map(operator.mul, rows[a][:k], rows[b][:k]))
            if a == b:
                diagonal = entry
            else:
                radius += abs(entry)
        margins.append(diagonal - radius)
    return margins


# ---------------------------------------------------------------------------------------------
# M for a step function with arbitrary breakpoints. Positions are integers in units of 1/scale,
# every one even (and scale even), so that the halves x/2 and (x+1)/2 below are whole units.
# With V the integral of v from 0 and W the integral of V,
#     J(v) = 2 * integral of v(x) (V((x+1)/2) - V(x/2)) dx
#          = 4 * sum over pieces [a, b) of v * (W((b+1)/2) - W((a+1)/2) - W(b/2) + W(a/2)),
# and on a piece W is quadratic, so everything is exact in integers (2W is integral in units).

class Steps:
    def __init__(self, positions, values, scale):
        assert positions[0] == 0 and positions[-1] == scale and scale % 2 == 0
        assert all(p % 2 == 0 for p in positions) and len(values) == len(positions) - 1
        self.positions, self.values, self.scale = positions, values, scale
        self.V, self.W2 = [0], [0]  # at the breakpoints; W2 = 2 W, in units
        for a, b, v in zip(positions, positions[1:], values):
            d = b - a
            self.W2.append(self.W2[-1] + 2 * self.V[-1] * d + v * d * d)
            self.V.append(self.V[-1] + v * d)

    def _W2(self, y):
        j = min(bisect.bisect_right(self.positions, y) - 1, len(self.values) - 1)
        d = y - self.positions[j]
        return self.W2[j] + 2 * self.V[j] * d + self.values[j] * d * d

    def integral(self):
        return Fraction(self.V[-1], self.scale)

    def J(self):
        half = self.scale // 2
        total = 0
        for a, b, v in zip(self.positions, self.positions[1:], self.values):
            if v:
                total += v * (self._W2(b // 2 + half) - self._W2(a // 2 + half) - self._W2(b // 2) + self._W2(a // 2))
        return Fraction(2 * total, self.scale * self.scale)

    def density_M(self):
        """M = (1 + 2 J + (integral)^2) / 4, identity (1); meaningful for values +-1."""
        return (1 + 2 * self.J() + self.integral() ** 2) / 4
