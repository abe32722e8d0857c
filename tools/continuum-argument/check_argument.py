#!/usr/bin/env python3
"""Check, exactly and step by step, the argument that a dovalin PASS proves delta_3 = 117/2192.

This checks the mathematics of docs/soundness.md section 2, not the verifier's code. For step
colourings f at resolution 548*r it flips the candidate c on a set E of fine cells and checks,
in exact rational arithmetic:

  step 1  M(f) - M(c) = (2/2192) * integral over E of the field + 2 J(g) + (integral of g)^2,
          with g = c * 1_E;
  step 2  (2/2192) * integral over E of the field >= h^2 * sum_u (2 base_u e_u + width_u e_u^2),
          e_u = |E within cell u| / h;
  step 3  2 J(g) >= h^2 * e^T (quad - Diag(width)) e;
  step 5  when sum_u e_u <= 274: 2 base.e + e^T quad e >= 0 and M(f) >= M(c).

With a continuum certificate it also checks the algebra of step 5: the 548 x 548 matrix
Z = D quad - 2N + W built from the certificate has the two sector blocks that dovalin assembles,
and for admissible e: e^T N e >= 0, e^T W e <= 2D base.e. And it checks the link with the finite
problem: for colourings chi of {0, ..., n-1}, the number of monochromatic progressions is
n^2 delta(f_chi) + (E - O)^2/16 + err with -5n/8 <= err <= -3n/8 + 1/16.

Usage: check_argument.py [--quick] [--resolutions 1,2,...] [--trials N] [--seed S]
                         [--certificate FILE]
Exit status 0 when every check holds, 1 with the first failure otherwise.
"""

import argparse
import os
import random
import sys
import time
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import continuum as cm  # noqa: E402

CELLS, HALF = cm.CELLS, cm.HALF
H2 = Fraction(1, CELLS * CELLS)


class Failure(Exception):
    pass


def require(condition, what):
    if not condition:
        raise Failure(what)


class Model:
    """The candidate's field distributions and quadratic matrix, computed from the definitions."""

    def __init__(self):
        self.signs = cm.candidate()
        self.field = cm.Field(self.signs)
        dist = [self.field.distribution(u) for u in range(CELLS)]
        for u, (base, width, shape) in enumerate(dist):
            # The field is linear on each half cell; with one of these two shapes its values are
            # spread evenly over [4 base, 4 (base + width)].
            require(shape is not None, f"cell {u}: field neither linear nor mirror-symmetric")
            require(base.denominator == 1 and width.denominator == 1 and base >= 0 and width in (1, 2, 3),
                    f"cell {u}: distribution {base}, {width}")
        self.base = [int(d[0]) for d in dist]
        self.width = [int(d[1]) for d in dist]
        self.quad = cm.quad(self.signs, self.width)
        self.M = cm.density_M(self.signs)
        require(self.M == Fraction(117, 548), f"M(c) = {self.M}")
        require((1 + 2 * cm.J(self.signs)) / 4 == self.M, "identity (1) at the candidate")

    def Q(self, e):
        """2 base.e + e^T quad e."""
        return 2 * sum(b * x for b, x in zip(self.base, e)) + cm.quadratic_form(self.quad, e)


def field_integrals(model, r):
    n = CELLS * r
    return [model.field.integral(Fraction(v, n), Fraction(v + 1, n)) for v in range(n)]


def flip_sets(rng, r, integrals, count):
    """Random, structured and adversarial sets of fine cells at resolution 548 r."""
    n = CELLS * r
    by_field = {}
    for v in range(n):
        by_field.setdefault(v // r, []).append(v)
    for cells in by_field.values():
        cells.sort(key=lambda v: integrals[v])
    sets = []
    for k in range(count):
        kind = k % 5
        if kind == 0:  # independent fine cells
            p = rng.choice([0.002, 0.02, 0.1, 0.3, 0.5])
            sets.append(("random", {v for v in range(n) if rng.random() < p}))
        elif kind == 1:  # a few intervals
            E = set()
            for _ in range(rng.randint(1, 4)):
                a = rng.randrange(n)
                E.update(range(a, min(n, a + rng.randint(1, n // 4))))
            sets.append(("intervals", E))
        elif kind == 2:  # bathtub-tight: in chosen cells, the fine cells of smallest field
            E = set()
            for u in rng.sample(range(CELLS), rng.randint(1, 60)):
                E.update(by_field[u][: rng.randint(1, r)])
            sets.append(("lowest field", E))
        elif kind == 3:  # whole cells where the field reaches 0, at the run edges
            zero = [u for u in range(CELLS) if model_base[u] == 0]
            E = set()
            for u in rng.sample(zero, rng.randint(1, len(zero))):
                E.update(range(u * r, (u + 1) * r))
            sets.append(("zero-field cells", E))
        else:  # move run edges by a few fine cells
            E = set()
            edges = [sum(length for length, _ in cm.RUNS[:i]) * r for i in range(1, len(cm.RUNS))]
            for edge in rng.sample(edges, rng.randint(1, len(edges))):
                width = rng.randint(1, 3 * r)
                E.update(range(edge, edge + width) if rng.random() < 0.5 else range(edge - width, edge))
            sets.append(("run edges", E))
    return sets


model_base = None


def check_flips(model, r, trials, rng, log):
    n = CELLS * r
    fine_c = cm.refine(model.signs, r)
    integrals = field_integrals(model, r)
    tightest = {}
    for kind, E in flip_sets(rng, r, integrals, trials):
        f = [-s if v in E else s for v, s in enumerate(fine_c)]
        g = [s if v in E else 0 for v, s in enumerate(fine_c)]
        change = cm.density_M(f) - model.M
        linear = Fraction(2, 4 * CELLS) * sum(integrals[v] for v in E)
        quadratic = 2 * cm.J(g) + Fraction(sum(g), n) ** 2
        require(change == linear + quadratic, f"step 1 at r={r} ({kind}): {change} != {linear} + {quadratic}")
        e = [Fraction(0)] * CELLS
        for v in E:
            e[v // r] += Fraction(1, r)
        cell_linear = H2 * sum(2 * b * x + w * x * x for b, w, x in zip(model.base, model.width, e))
        require(linear >= cell_linear, f"step 2 at r={r} ({kind}): {linear} < {cell_linear}")
        off_diagonal = cm.quadratic_form(model.quad, e) - sum(w * x * x for w, x in zip(model.width, e))
        require(2 * cm.J(g) >= H2 * off_diagonal, f"step 3 at r={r} ({kind})")
        bound = H2 * model.Q(e)
        require(change >= bound, f"steps 1-3 at r={r} ({kind}): {change} < {bound}")
        if sum(e) <= HALF:
            require(model.Q(e) >= 0, f"step 5 at r={r} ({kind}): Q(e) = {model.Q(e)} < 0")
            require(change >= 0, f"M(f) < M(c) at r={r} ({kind})")
        if change > 0:
            slack = (change - bound) / change
            tightest[kind] = min(tightest.get(kind, 1), slack)
    log(f"  r={r}: {trials} flip sets, steps 1, 2, 3, 5 hold; least relative slack of the "
        f"cell-model bound: " + ", ".join(f"{k} {float(v):.3g}" for k, v in sorted(tightest.items())))


def read_certificate(path):
    tokens = open(path, encoding="utf-8").read().split()
    pos = 0

    def keyword(word):
        nonlocal pos
        require(tokens[pos] == word, f"certificate: expected {word}")
        pos += 1

    def ints(count):
        nonlocal pos
        out = [int(t) for t in tokens[pos:pos + count]]
        pos += count
        return out

    def triangle():
        m = [[0] * HALF for _ in range(HALF)]
        values = iter(ints(HALF * (HALF + 1) // 2))
        for i in range(HALF):
            for j in range(i + 1):
                m[i][j] = m[j][i] = next(values)
        return m

    keyword("AP_DOVALIN_V1")
    keyword("L"), ints(1)
    keyword("denom")
    D = ints(1)[0]
    keyword("factor_scale"), ints(1)
    keyword("U")
    U = ints(HALF * HALF)
    keyword("V")
    V = ints(HALF * HALF)
    keyword("NA")
    NA = triangle()
    keyword("NB")
    NB = triangle()
    keyword("eta")
    eta = ints(HALF)
    U = [U[i * HALF:(i + 1) * HALF] for i in range(HALF)]
    V = [V[i * HALF:(i + 1) * HALF] for i in range(HALF)]
    return D, U, V, NA, NB, eta


def check_certificate(model, path, trials, rng, log):
    """Step 5's algebra on a real certificate: Z = D quad - 2N + W, its sectors, and the budgets."""
    D, U, V, NA, NB, eta = read_certificate(path)
    q = model.quad
    mirror = lambda k: CELLS - 1 - k  # noqa: E731
    N = [[0] * CELLS for _ in range(CELLS)]
    W = [[0] * CELLS for _ in range(CELLS)]
    for i in range(HALF):
        for j in range(HALF):
            within = U[i][j] + U[j][i] + eta[i] + eta[j]
            across = V[i][j] + V[j][i] + eta[i] + eta[j]
            for a, b, n_value, w_value in ((i, j, NA[i][j], within), (i, mirror(j), NB[i][j], across),
                                           (mirror(i), j, NB[i][j], across),
                                           (mirror(i), mirror(j), NA[i][j], within)):
                N[a][b], W[a][b] = n_value, w_value
    Z = [[D * q[a][b] - 2 * N[a][b] + W[a][b] for b in range(CELLS)] for a in range(CELLS)]
    for i in range(HALF):
        for j in range(HALF):
            p_sym = (D * (q[i][j] + q[i][mirror(j)]) - 2 * (NA[i][j] + NB[i][j])
                     + U[i][j] + U[j][i] + V[i][j] + V[j][i] + 2 * (eta[i] + eta[j]))
            p_anti = (D * (q[i][j] - q[i][mirror(j)]) - 2 * (NA[i][j] - NB[i][j])
                      + U[i][j] + U[j][i] - V[i][j] - V[j][i])
            require(Z[i][j] + Z[i][mirror(j)] == p_sym, f"symmetric sector ({i}, {j})")
            require(Z[i][j] - Z[i][mirror(j)] == p_anti, f"antisymmetric sector ({i}, {j})")
            require(Z[i][j] == Z[mirror(i)][mirror(j)] and Z[i][j] == Z[j][i], "Z symmetric and reflected")
    for i in range(HALF):
        require(HALF * eta[i] + sum(U[i]) + sum(V[i]) <= model.base[i] * D, f"row budget {i}")
        require(model.base[i] == model.base[mirror(i)], f"base reflection {i}")
    least = None
    for k in range(trials):
        kind = k % 3
        if kind == 0:  # random point of the admissible set
            e = [Fraction(rng.randint(0, 1000), 1000) for _ in range(CELLS)]
            total = sum(e)
            if total > HALF:
                e = [x * HALF / total for x in e]
        elif kind == 1:  # random vertex with exactly 274 ones
            e = [Fraction(0)] * CELLS
            for u in rng.sample(range(CELLS), HALF):
                e[u] = Fraction(1)
        else:  # sparse: cells of small base
            e = [Fraction(0)] * CELLS
            for u in rng.sample([u for u in range(CELLS) if model.base[u] <= 10], rng.randint(1, 40)):
                e[u] = Fraction(rng.randint(1, 8), 8)
        eN, eW, eZ = (cm.quadratic_form(m, e) for m in (N, W, Z))
        b_e = sum(b * x for b, x in zip(model.base, e))
        require(eN >= 0, "e^T N e < 0")
        require(eW <= 2 * D * b_e, f"e^T W e = {eW} > 2D base.e = {2 * D * b_e}")
        require(eZ == D * cm.quadratic_form(q, e) - 2 * eN + eW, "e^T Z e expansion")
        require(eZ >= 0, "e^T Z e < 0 at an admissible point")
        require(model.Q(e) >= 0, "2 base.e + e^T quad e < 0 at an admissible point")
        ratio = model.Q(e) / max(sum(e), 1)
        least = ratio if least is None else min(least, ratio)
    log(f"  certificate {os.path.basename(path)}: sectors of Z = D quad - 2N + W match, budgets hold; "
        f"{trials} admissible points: e^T N e >= 0, e^T W e <= 2D base.e, e^T Z e >= 0; "
        f"least (2 base.e + e^T quad e)/sum(e) = {float(least):.4g}")


def monochromatic_progressions(chi):
    n = len(chi)
    return sum(1 for x in range(n) for d in range(1, (n - 1 - x) // 2 + 1) if chi[x] == chi[x + d] == chi[x + 2 * d])


def check_finite(rng, sizes, trials, log):
    """count(chi) = n^2 delta(f_chi) + (E - O)^2/16 + err, -5n/8 <= err <= -3n/8 + 1/16."""
    signs = cm.candidate()
    worst_low = worst_high = None
    for n in sizes:
        samples = [[signs[min(CELLS - 1, ((2 * v + 1) * CELLS) // (2 * n))] for v in range(n)]]
        samples += [[rng.choice((1, -1)) for _ in range(n)] for _ in range(trials)]
        for k, chi in enumerate(samples):
            count = monochromatic_progressions(chi)
            delta = cm.density_M(chi) / 4
            parity = sum(chi[0::2]) - sum(chi[1::2])
            err = count - n * n * delta - Fraction(parity * parity, 16)
            require(Fraction(-5 * n, 8) <= err <= Fraction(-3 * n, 8) + Fraction(1, 16), f"finite link n={n}: err {err}")
            if k == 0:  # the candidate sampled at the cell midpoints of {0, ..., n-1}
                gap = count - Fraction(117 * n * n, 2192)
                require(Fraction(-5 * n, 8) <= gap <= 11 * n + 10, f"candidate sampled at n={n}: gap {gap}")
                worst_low = gap / n if worst_low is None else min(worst_low, gap / n)
                worst_high = gap / n if worst_high is None else max(worst_high, gap / n)
    log(f"  finite link at n in {sizes[0]}..{sizes[-1]} ({len(sizes)} sizes, {trials} random colourings "
        f"each): identity holds; candidate samples: (count - 117 n^2/2192)/n in "
        f"[{float(worst_low):.3f}, {float(worst_high):.3f}]")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_cert = os.path.join(here, "..", "..", "certificates", "dovalin", "made-by-dovalin-prove.txt")
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quick", action="store_true", help="a small instance for the test suite")
    parser.add_argument("--resolutions", default="1,2,3,4,5,6,7,8")
    parser.add_argument("--trials", type=int, default=40)
    parser.add_argument("--seed", type=int, default=2192)
    parser.add_argument("--certificate", default=default_cert)
    args = parser.parse_args()
    if args.quick:
        args.resolutions, args.trials = "1,2,3", 10
    rng = random.Random(args.seed)
    start = time.time()
    log = lambda text: print(text, flush=True)  # noqa: E731
    try:
        global model_base
        model = Model()
        model_base = model.base
        log("candidate: M(c) = 117/548, delta(c) = 117/2192; 544 linear and 4 mirror-symmetric cells; "
            f"2 base.e + e^T quad e at e = 1: {model.Q([1] * CELLS)} (so step 4 is needed)")
        require(model.Q([1] * CELLS) < 0, "the all-ones e should violate the bound")
        for r in (int(x) for x in args.resolutions.split(",")):
            check_flips(model, r, args.trials, rng, log)
        check_certificate(model, args.certificate, args.trials, rng, log)
        sizes = list(range(2, 40)) + [97, 200, 548] if args.quick else list(range(2, 120)) + [548, 1096]
        check_finite(rng, sizes, 2 if args.quick else 5, log)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    log(f"all checks hold ({time.time() - start:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
