#!/usr/bin/env python3
"""Try to falsify delta_3 = 117/2192: search step colourings for a density M below the candidate's.

A falsification attempt beside the proof: at resolutions 548*r it runs an iterated local search
(steepest single-cell flips to a local minimum, then a random kick, kept when not worse) from the
candidate and from random colourings, computing M exactly as an integer score (M = score/(2 n^2),
by the midpoint rule of continuum.py) and updating it in O(n) per flip; a rejected kick is undone
by flipping back the cells that moved, so a kick costs O(n) per flipped cell at every resolution. It reports the least M
found per start against the candidate's M = 117/548 (delta = M/4 = 117/2192). Any colouring below
would contradict the theorem of docs/soundness.md: it is printed and the exit status is 1.

Usage: search_colourings.py [--resolutions 2,4,8] [--starts 3] [--seconds 60] [--seed S]
"""

import argparse
import os
import random
import sys
import time
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import continuum as cm  # noqa: E402


class Colouring:
    """Signs s with the score kept up to date under single flips.

    score = (n^2 + T + S^2) / 2 with S = sum s and T = s^T K s, where K[a][m] counts (with
    weight 2 for an even sum a+b, 1 for each middle cell of an odd one) the cells b for which m
    is a midpoint cell of (a, b): K[a][m] = 2[0 <= 2m-a < n] + [0 <= 2m-a+1 < n] + [0 <= 2m-a-1 < n].
    G = (K + K^T) s gives every flip's change at once.
    """

    def __init__(self, signs):
        self.s = list(signs)
        self.n = len(signs)
        self.S = sum(self.s)
        self.G = [0] * self.n
        for u in range(self.n):
            self.G[u] = sum(k * self.s[m] for m, k in self._neighbours(u))
        T = sum(self.s[u] * sum(k * self.s[m] for m, k in self._row(u)) for u in range(self.n))
        self.score = (self.n * self.n + T + self.S * self.S) // 2
        self.diagonal = [self.K(u, u) for u in range(self.n)]

    def K(self, a, m):
        n = self.n
        t = 2 * m - a
        return 2 * (0 <= t < n) + (0 <= t + 1 < n) + (0 <= t - 1 < n)

    def _row(self, a):  # (m, K[a][m]) with K[a][m] != 0: 2m - a in [-1, n]
        return ((m, self.K(a, m)) for m in range(max(0, a // 2), min(self.n, (a + self.n) // 2 + 1)))

    def _neighbours(self, u):  # (x, K[u][x] + K[x][u])
        out = {}
        for m, k in self._row(u):
            out[m] = out.get(m, 0) + k
        for a in range(max(0, 2 * u - self.n), min(self.n, 2 * u + 2)):
            k = self.K(a, u)
            if k:
                out[a] = out.get(a, 0) + k
        return out.items()

    def deltas(self):
        s, G, S, d = self.s, self.G, self.S, self.diagonal
        return [-s[u] * G[u] + 2 * d[u] - 2 * s[u] * S + 2 for u in range(self.n)]

    def flip(self, u):
        su = self.s[u]
        self.score += -su * self.G[u] + 2 * self.diagonal[u] - 2 * su * self.S + 2
        for x, k in self._neighbours(u):
            self.G[x] -= 2 * su * k
        self.S -= 2 * su
        self.s[u] = -su


def descend(col):
    while True:
        deltas = col.deltas()
        u = min(range(col.n), key=deltas.__getitem__)
        if deltas[u] >= 0:
            return
        col.flip(u)


def search(start, seconds, rng):
    """(least score, its signs, number of kicks)."""
    col = Colouring(start)
    descend(col)
    best, best_signs = col.score, list(col.s)
    deadline = time.time() + seconds
    kicks = 0
    while time.time() < deadline:
        kicks += 1
        before, saved = col.score, list(col.s)
        if rng.random() < 0.5:
            a = rng.randrange(col.n)
            kick = range(a, min(col.n, a + rng.randint(1, max(2, col.n // 100))))
        else:
            kick = rng.sample(range(col.n), rng.randint(1, 8))
        for u in kick:
            col.flip(u)
        descend(col)
        if col.score < best:
            best, best_signs = col.score, list(col.s)
        if col.score > before:  # back to the better state, one O(n) flip per cell that moved
            for u in [u for u in range(col.n) if col.s[u] != saved[u]]:
                col.flip(u)
            assert col.score == before, "undoing a kick changed the score"
    return best, best_signs, kicks


def random_runs(n, rng):
    signs, sign = [], rng.choice((1, -1))
    while len(signs) < n:
        signs += [sign] * rng.randint(1, max(1, n // 10))
        sign = -sign
    return signs[:n]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--resolutions", default="2,4,8")
    parser.add_argument("--starts", type=int, default=3, help="random starts per resolution, besides the candidate")
    parser.add_argument("--seconds", type=float, default=60, help="search time per start")
    parser.add_argument("--seed", type=int, default=117)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    target = Fraction(117, 548)
    found_below = False
    overall = None
    for r in (int(x) for x in args.resolutions.split(",")):
        n = cm.CELLS * r
        starts = [("candidate", cm.refine(cm.candidate(), r))]
        for k in range(args.starts):
            if k % 2:
                starts.append(("random runs", random_runs(n, rng)))
            else:
                starts.append(("random cells", [rng.choice((1, -1)) for _ in range(n)]))
        for name, start in starts:
            best, signs, kicks = search(start, args.seconds, rng)
            assert best == cm.score(signs), "incremental score drifted"
            M = Fraction(best, 2 * n * n)
            overall = M if overall is None else min(overall, M)
            relation = "below" if M < target else ("equal to" if M == target else "above")
            print(f"r={r} n={n} start={name}: least M = {M} (delta = {float(M / 4):.9f}), {relation} 117/548; "
                  f"{kicks} kicks", flush=True)
            if M < target:
                found_below = True
                print("COLOURING BELOW THE CANDIDATE: " + "".join("+" if s > 0 else "-" for s in signs))
    print(f"least M over all starts: {overall} (delta = {float(overall / 4):.9f}); candidate 117/548 (delta = 117/2192 = {117 / 2192:.9f})")
    return 1 if found_below else 0


if __name__ == "__main__":
    sys.exit(main())
