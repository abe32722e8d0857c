#!/usr/bin/env python3
"""Draw docs/bound-vs-L.svg: the delta_3 bound each shipped box-SOS certificate claims, against L
(the line and the labels through the best bound at each L).

Reads every certificates/ketrane/*.txt and *.txt.gz, takes L, the triangle count and the
claimed_delta_bound fraction from the file itself, and writes the SVG by hand (no plotting
library needed), with the lines of PRS08 (1675/32768) and of delta_3 = 117/2192, which a dovalin
PASS proves (docs/soundness.md section 2): the box-SOS bounds approach it from below.

    python3 tools/ketrane-prove/plot_bound_vs_L.py [certificates/ketrane] [docs/bound-vs-L.svg]
"""
import glob
import gzip
import math
import os
import sys
from fractions import Fraction

PRS08 = Fraction(1675, 32768)
COLOURING = Fraction(117, 2192)


def read_claims(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt") as f:
        tokens = f.read().split()
    size = int(tokens[tokens.index("L") + 1])
    triangles = int(tokens[tokens.index("triangles") + 1])
    at = tokens.index("claimed_delta_bound")
    return size, triangles, Fraction(int(tokens[at + 1]), int(tokens[at + 2]))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "certificates/ketrane"
    output = sys.argv[2] if len(sys.argv) > 2 else "docs/bound-vs-L.svg"
    points = []
    for path in sorted(glob.glob(os.path.join(folder, "*.txt")) + glob.glob(os.path.join(folder, "*.txt.gz"))):
        size, triangles, bound = read_claims(path)
        points.append((size, triangles, bound, os.path.basename(path)))

    width, height = 720, 440
    left, right, top, bottom = 90, 30, 40, 60
    lo, hi = 0.0510, 0.0537
    sizes = [64, 128, 256, 512]
    x_lo, x_hi = math.log2(64), math.log2(512)

    def px(size):
        return left + (math.log2(size) - x_lo) / (x_hi - x_lo) * (width - left - right)

    def py(value):
        return top + (hi - float(value)) / (hi - lo) * (height - top - bottom)

    out = []
    out.append(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
               f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">')
    out.append(f'<rect width="{width}" height="{height}" fill="white"/>')
    out.append(f'<text x="{width / 2}" y="22" text-anchor="middle" font-size="15">'
               'Certified lower bound on delta_3 against L (exact box-SOS certificates)</text>')
    for k in range(0, 28, 3):
        v = lo + k * 0.0001
        y = py(v)
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#eee"/>')
        out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{v:.4f}</text>')
    for s in sizes:
        x = px(s)
        out.append(f'<line x1="{x:.1f}" y1="{top}" x2="{x:.1f}" y2="{height - bottom}" stroke="#eee"/>')
        out.append(f'<text x="{x:.1f}" y="{height - bottom + 18}" text-anchor="middle">{s}</text>')
    out.append(f'<text x="{(left + width - right) / 2}" y="{height - 18}" text-anchor="middle">L (log scale)</text>')
    out.append(f'<rect x="{left}" y="{top}" width="{width - left - right}" height="{height - top - bottom}" '
               'fill="none" stroke="black"/>')
    for value, colour, label in ((COLOURING, "#2a7", "delta_3 = 117/2192 = 0.0533759 (proved by dovalin)"),
                                 (PRS08, "#c33", "earlier bound PRS08 1675/32768 = 0.0511169")):
        y = py(value)
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="{colour}" '
                   'stroke-dasharray="6,4" stroke-width="1.5"/>')
        out.append(f'<text x="{width - right - 6}" y="{y - 6:.1f}" text-anchor="end" fill="{colour}">{label}</text>')
    for with_triangles, colour in ((False, "#888"), (True, "#15c")):
        series = sorted(p for p in points if (p[1] > 0) == with_triangles)
        # The line and the labels follow the best bound at each L; every file is still a point.
        best = {}
        for p in series:
            if p[0] not in best or p[2] > best[p[0]][2]:
                best[p[0]] = p
        if len(best) > 1:
            path = " ".join(f"{px(s):.1f},{py(b):.1f}" for s, _, b, _ in sorted(best.values()))
            out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="2"/>')
        for s, n, b, name in series:
            out.append(f'<circle cx="{px(s):.1f}" cy="{py(b):.1f}" r="4" fill="{colour}"><title>{name}: '
                       f'{b.numerator}/{b.denominator} = {float(b):.9f}, {n} triangles</title></circle>')
        for s, n, b, name in sorted(best.values()):
            out.append(f'<text x="{px(s) - 8:.1f}" y="{py(b) - 8:.1f}" text-anchor="end" fill="{colour}">'
                       f'{float(b):.6f}</text>')
    out.append(f'<circle cx="{left + 20}" cy="{top + 240}" r="4" fill="#15c"/>'
               f'<text x="{left + 30}" y="{top + 244}">with triangle inequalities (ketrane-prove)</text>')
    out.append(f'<circle cx="{left + 20}" cy="{top + 258}" r="4" fill="#888"/>'
               f'<text x="{left + 30}" y="{top + 262}">diagonal multipliers only</text>')
    out.append('</svg>')
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
