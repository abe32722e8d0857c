#!/usr/bin/env python3
"""Check, exactly and step by step, the argument that a dovalin PASS proves delta_3 = 117/2192.

This checks the mathematics of docs/soundness.md section 2, not the verifier's code. On a grid
of n cells (n = 548 r, and grids of other sizes, whose cells straddle the candidate's) it flips
the candidate c on a set E of grid cells and checks, in exact rational arithmetic:

  step 1  M(f) - M(c) = (2/2192) * integral over E of the field + 2 J(g) + (integral of g)^2,
          with g = c * 1_E;
  step 2  (2/2192) * integral over E of the field >= h^2 * sum_u (2 base_u e_u + width_u e_u^2),
          e_u = |E within cell u| / h;
  step 3  2 J(g) >= h^2 * e^T (quad - Diag(width)) e;
  step 5  when sum_u e_u <= 274: 2 base.e + e^T quad e >= 0 and M(f) >= M(c);
  2.8     when sum_u e_u <= 274: 2 base.e + e^T quad e >= t |e|^2, and for every E
          delta(f) >= 117/2192 + (t/2192) min(|E|, 1 - |E|)^2, with t from the margins of the
          shipped candidate.txt (stability_constant.py).

M is computed for every grid from the breakpoints (continuum.Steps), and on the grids 548 r also
by the midpoint rule, and the two must agree. With a continuum certificate it also checks the
algebra of step 5: the 548 x 548 matrix Z = D quad - 2N + W built from the certificate has the
two sector blocks that dovalin assembles, and for admissible e: e^T N e >= 0,
e^T W e <= 2D base.e, e^T Z e >= t D |e|^2 with the certificate's own t. And it checks the link
with the finite problem: for colourings chi of {0, ..., n-1}, the number of monochromatic
progressions is n^2 delta(f_chi) + (E - O)^2/16 + err with -5n/8 <= err <= -3n/8 + 1/16.

Usage: check_argument.py [--quick] [--resolutions 1,2,...] [--grids 1000,...] [--trials N]
                         [--seed S] [--certificate FILE]
Exit status 0 when every check holds, 1 with the first failure otherwise.
"""

import argparse
import math
import os
import random
import sys
import time
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import continuum as cm  # noqa: E402
import stability_constant  # noqa: E402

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
        self.shapes = [d[2] for d in dist]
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


class Grid:
    """n cells on [0, 1] cut further at the candidate's cell edges into pieces, each inside one
    grid cell and one candidate cell; positions in units of 1/(4 lcm(n, 548))."""

    def __init__(self, model, n):
        self.n = n
        self.scale = 4 * math.lcm(n, CELLS)
        self.positions = sorted({v * (self.scale // n) for v in range(n + 1)}
                                | {u * (self.scale // CELLS) for u in range(CELLS + 1)})
        ends = list(zip(self.positions, self.positions[1:]))
        self.grid_cell = [a * n // self.scale for a, _ in ends]
        self.cell = [a * CELLS // self.scale for a, _ in ends]
        self.length = [Fraction(b - a, self.scale) for a, b in ends]
        self.integral = [model.field.integral(Fraction(a, self.scale), Fraction(b, self.scale)) for a, b in ends]
        self.cell_integral = [Fraction(0)] * n
        for v, x in zip(self.grid_cell, self.integral):
            self.cell_integral[v] += x

    def steps(self, values):
        return cm.Steps(self.positions, values, self.scale)


def flip_sets(model, grid, rng, count):
    """Random, structured and adversarial sets of grid cells."""
    n = grid.n
    by_cell = {}  # the grid cells starting in each candidate cell, lowest field integral first
    for v in range(n):
        by_cell.setdefault(v * CELLS // n, []).append(v)
    for cells in by_cell.values():
        cells.sort(key=lambda v: grid.cell_integral[v])
    sets = []
    for k in range(count):
        kind = k % 6
        if kind == 0:  # independent grid cells
            p = rng.choice([0.002, 0.02, 0.1, 0.3, 0.5])
            sets.append(("random", {v for v in range(n) if rng.random() < p}))
        elif kind == 1:  # a few intervals
            E = set()
            for _ in range(rng.randint(1, 4)):
                a = rng.randrange(n)
                E.update(range(a, min(n, a + rng.randint(1, n // 4))))
            sets.append(("intervals", E))
        elif kind == 2:  # bathtub-tight: in chosen cells, the grid cells of smallest field
            E = set()
            for u in rng.sample(sorted(by_cell), rng.randint(1, 60)):
                E.update(by_cell[u][: rng.randint(1, len(by_cell[u]))])
            sets.append(("lowest field", E))
        elif kind == 3:  # the grid cells meeting cells where the field reaches 0, at the run edges
            zero = [u for u in range(CELLS) if model.base[u] == 0]
            E = set()
            for u in rng.sample(zero, rng.randint(1, len(zero))):
                E.update(range(u * n // CELLS, -(-(u + 1) * n // CELLS)))
            sets.append(("zero-field cells", E))
        elif kind == 4:  # move run edges by a few grid cells
            E = set()
            edges = [sum(length for length, _ in cm.RUNS[:i]) * n // CELLS for i in range(1, len(cm.RUNS))]
            spread = max(1, 3 * n // CELLS)
            for edge in rng.sample(edges, rng.randint(1, len(edges))):
                width = rng.randint(1, spread)
                E.update(range(edge, edge + width) if rng.random() < 0.5 else range(edge - width, edge))
            sets.append(("run edges", E))
        else:  # close to the colour swap -c: all but a few cells
            p = rng.choice([0.002, 0.02, 0.1])
            sets.append(("near -c", {v for v in range(n) if rng.random() >= p}))
    return sets


def check_flips(model, n, trials, rng, t, log):
    grid = Grid(model, n)
    c_values = [model.signs[u] for u in grid.cell]
    fine_c = cm.refine(model.signs, n // CELLS) if n % CELLS == 0 else None
    tightest, stable = {}, None
    for kind, E in flip_sets(model, grid, rng, trials):
        flipped = [v in E for v in grid.grid_cell]
        f = grid.steps([-s if x else s for s, x in zip(c_values, flipped)])
        g = grid.steps([s if x else 0 for s, x in zip(c_values, flipped)])
        M_f, J_g = f.density_M(), g.J()
        if fine_c is not None:  # the midpoint rule on the grid, an independent computation
            r = n // CELLS
            f_grid = [-s if v in E else s for v, s in enumerate(fine_c)]
            require(cm.density_M(f_grid) == M_f, f"M by breakpoints and by the midpoint rule differ at n={n}")
            require(cm.J([s if v in E else 0 for v, s in enumerate(fine_c)]) == J_g, f"J(g) differs at n={n}")
        change = M_f - model.M
        linear = Fraction(2, 4 * CELLS) * sum(x for x, y in zip(grid.integral, flipped) if y)
        quadratic = 2 * J_g + g.integral() ** 2
        require(change == linear + quadratic, f"step 1 at n={n} ({kind}): {change} != {linear} + {quadratic}")
        e = [Fraction(0)] * CELLS
        for u, length, x in zip(grid.cell, grid.length, flipped):
            if x:
                e[u] += length * CELLS
        cell_linear = H2 * sum(2 * b * x + w * x * x for b, w, x in zip(model.base, model.width, e))
        require(linear >= cell_linear, f"step 2 at n={n} ({kind}): {linear} < {cell_linear}")
        off_diagonal = cm.quadratic_form(model.quad, e) - sum(w * x * x for w, x in zip(model.width, e))
        require(2 * J_g >= H2 * off_diagonal, f"step 3 at n={n} ({kind})")
        bound = H2 * model.Q(e)
        require(change >= bound, f"steps 1-3 at n={n} ({kind}): {change} < {bound}")
        if sum(e) <= HALF:
            require(model.Q(e) >= 0, f"step 5 at n={n} ({kind}): Q(e) = {model.Q(e)} < 0")
            require(change >= 0, f"M(f) < M(c) at n={n} ({kind})")
            require(model.Q(e) >= t * sum(x * x for x in e), f"Q(e) >= t |e|^2 fails at n={n} ({kind})")
        measure = Fraction(len(E), n)
        distance = min(measure, 1 - measure)
        require(M_f / 4 >= Fraction(117, 2192) + t / 2192 * distance ** 2,
                f"stability bound fails at n={n} ({kind}): delta(f) = {M_f / 4}, distance {distance}")
        if distance:
            ratio = (M_f - model.M) / (t * distance ** 2 / CELLS)
            stable = ratio if stable is None else min(stable, ratio)
        if change > 0:
            slack = (change - bound) / change
            tightest[kind] = min(tightest.get(kind, 1), slack)
    log(f"  n={n}: {trials} flip sets, steps 1, 2, 3, 5 and the stability bound hold; least "
        f"(M(f) - M(c))/(t min(|E|, 1-|E|)^2/548) = {float(stable):.4g}; least relative slack of the "
        f"cell-model bound: " + ", ".join(f"{k} {float(v):.3g}" for k, v in sorted(tightest.items())))


def check_certificate(model, path, trials, rng, log):
    """Step 5's algebra on a real certificate: Z = D quad - 2N + W, its sectors, the budgets, and
    the least eigenvalue that its margins certify (section 2.8)."""
    cert = cm.read_certificate(path)
    D, U, V, NA, NB, eta = (cert[k] for k in ("D", "U", "V", "NA", "NB", "eta"))
    q = model.quad
    _, _, t = stability_constant.constant(cert, *cm.sectors(cert, q))
    require(t > 0, "a residual of the certificate is not diagonally dominant")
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
        squares = sum(x * x for x in e)
        require(eZ >= t * D * squares, "e^T Z e < t D |e|^2")
        require(model.Q(e) >= 0, "2 base.e + e^T quad e < 0 at an admissible point")
        require(model.Q(e) >= t * squares, "2 base.e + e^T quad e < t |e|^2 at an admissible point")
        ratio = model.Q(e) / max(sum(e), 1)
        least = ratio if least is None else min(least, ratio)
    log(f"  certificate {os.path.basename(path)}: sectors of Z = D quad - 2N + W match, budgets hold; "
        f"t from its margins {float(t):.10f}; {trials} admissible points: e^T N e >= 0, "
        f"e^T W e <= 2D base.e, e^T Z e >= t D |e|^2; "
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
    parser.add_argument("--resolutions", default="1,2,3,4,5,6,7,8", help="grids of 548 r cells")
    parser.add_argument("--grids", default="1000,1097,2003", help="grids of other sizes")
    parser.add_argument("--trials", type=int, default=40)
    parser.add_argument("--seed", type=int, default=2192)
    parser.add_argument("--certificate", default=default_cert)
    args = parser.parse_args()
    if args.quick:
        args.resolutions, args.grids, args.trials = "1,2,3", "1000,1097", 10
    rng = random.Random(args.seed)
    start = time.time()
    log = lambda text: print(text, flush=True)  # noqa: E731
    try:
        model = Model()
        log(f"candidate: M(c) = 117/548, delta(c) = 117/2192; {model.shapes.count('linear')} linear and "
            f"{model.shapes.count('mirror')} mirror-symmetric cells; "
            f"2 base.e + e^T quad e at e = 1: {model.Q([1] * CELLS)} (so step 4 is needed)")
        require(model.Q([1] * CELLS) < 0, "the all-ones e should violate the bound")
        shipped = cm.read_certificate(os.path.join(here, "..", "..", "certificates", "dovalin", "candidate.txt"))
        _, _, t = stability_constant.constant(shipped, *cm.sectors(shipped, model.quad))
        log(f"stability constant t of candidate.txt: {t.numerator}/{t.denominator} = {float(t):.10f}")
        sizes = [CELLS * int(x) for x in args.resolutions.split(",")] + [int(x) for x in args.grids.split(",") if x]
        for n in sizes:
            check_flips(model, n, args.trials, rng, t, log)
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
