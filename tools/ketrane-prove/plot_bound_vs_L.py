#!/usr/bin/env python3
"""Draw docs/bound-vs-L.svg: the delta_3 bound each shipped box-SOS certificate claims, against L
(the line and the labels through the best bound at each L), and the most any box-SOS
certificate at that L can prove.

Reads every certificates/ketrane/*.txt and *.txt.gz, takes L, the triangle count and the
claimed_delta_bound fraction from the file itself, and writes the SVG by hand (no plotting
library needed), with the lines of PRS08 (1675/32768) and of delta_3 = 117/2192, which a dovalin
PASS proves (docs/soundness.md section 2): the box-SOS bounds approach it from below.

The caps are the fractions `ketrane-prove L OUTPUT` prints on its last line ("best possible:
..."): a point x of [-1, 1]^L with x'Ax evaluated exactly, so no certificate at L claims more.
They sit within a few 10^-6 of the certified bounds, below what the main panel can show, so a
second panel plots the gap (cap minus the best certified bound at L) on a log scale.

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

# The last line of `ketrane-prove L OUTPUT` at each shipped L (its command in certificates/README.md).
CAPS = {
    128: Fraction(1717, 32768),
    256: Fraction(27727, 524288),
    512: Fraction(445715, 8388608),
}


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
    best_certified = {}
    for s, _, b, _ in points:
        best_certified[s] = max(b, best_certified.get(s, b))
    for s, cap in CAPS.items():
        # A cap below a certified bound would contradict that certificate: the figures are stale.
        if s in best_certified and cap < best_certified[s]:
            sys.exit(f"the cap at L={s} is below a shipped certificate's bound")

    width, height = 720, 620
    left, right, top = 90, 30, 40
    main_bottom = 380              # the bound panel: top .. main_bottom
    gap_top, gap_bottom = 440, 560  # the gap panel
    lo, hi = 0.0510, 0.0537
    gap_lo, gap_hi = -8, -5        # log10 of the gap
    sizes = [64, 128, 256, 512]
    x_lo, x_hi = math.log2(64), math.log2(512)

    def px(size):
        return left + (math.log2(size) - x_lo) / (x_hi - x_lo) * (width - left - right)

    def py(value):
        return top + (hi - float(value)) / (hi - lo) * (main_bottom - top)

    def gy(gap):
        return gap_top + (gap_hi - math.log10(gap)) / (gap_hi - gap_lo) * (gap_bottom - gap_top)

    out = []
    out.append(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
               f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">')
    out.append(f'<rect width="{width}" height="{height}" fill="white"/>')
    out.append(f'<text x="{width / 2}" y="22" text-anchor="middle" font-size="15">'
               'Certified lower bound on delta_3 against L, and the cap on any certificate at L</text>')
    for k in range(0, 28, 3):
        v = lo + k * 0.0001
        y = py(v)
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#eee"/>')
        out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{v:.4f}</text>')
    for e in range(gap_lo, gap_hi + 1):
        y = gy(10.0 ** e)
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#eee"/>')
        out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">1e{e}</text>')
    for s in sizes:
        x = px(s)
        for y1, y2 in ((top, main_bottom), (gap_top, gap_bottom)):
            out.append(f'<line x1="{x:.1f}" y1="{y1}" x2="{x:.1f}" y2="{y2}" stroke="#eee"/>')
        out.append(f'<text x="{x:.1f}" y="{main_bottom + 18}" text-anchor="middle">{s}</text>')
        out.append(f'<text x="{x:.1f}" y="{gap_bottom + 18}" text-anchor="middle">{s}</text>')
    out.append(f'<text x="{(left + width - right) / 2}" y="{height - 18}" text-anchor="middle">L (log scale)</text>')
    for y1, y2 in ((top, main_bottom), (gap_top, gap_bottom)):
        out.append(f'<rect x="{left}" y="{y1}" width="{width - left - right}" height="{y2 - y1}" '
                   'fill="none" stroke="black"/>')
    out.append(f'<text x="{left}" y="{gap_top - 8}">what a certificate at L could still gain: '
               'the cap minus the best certified bound (log scale)</text>')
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
    cap_colour = "#e70"
    gaps = []
    for s, cap in sorted(CAPS.items()):
        x, y = px(s), py(cap)
        out.append(f'<path d="M{x:.1f},{y - 7:.1f} L{x + 7:.1f},{y:.1f} L{x:.1f},{y + 7:.1f} L{x - 7:.1f},{y:.1f} Z" '
                   f'fill="none" stroke="{cap_colour}" stroke-width="1.5"><title>L={s}: no certificate proves more '
                   f'than {cap.numerator}/{cap.denominator} = {float(cap):.9f}</title></path>')
        # Above the certified label, which sits at y − 8: the two are a few 10^-6 apart.
        out.append(f'<text x="{x - 8:.1f}" y="{y - 22:.1f}" text-anchor="end" fill="{cap_colour}">'
                   f'at most {float(cap):.7f}</text>')
        if s in best_certified:
            gaps.append((s, cap - best_certified[s]))
    if len(gaps) > 1:
        path = " ".join(f"{px(s):.1f},{gy(g):.1f}" for s, g in gaps)
        out.append(f'<polyline points="{path}" fill="none" stroke="{cap_colour}" stroke-width="2"/>')
    for s, g in gaps:
        out.append(f'<circle cx="{px(s):.1f}" cy="{gy(g):.1f}" r="4" fill="{cap_colour}"/>')
        out.append(f'<text x="{px(s) - 8:.1f}" y="{gy(g) - 8:.1f}" text-anchor="end" fill="{cap_colour}">'
                   f'{float(g):.1e}</text>')
    legend = ((f'<circle cx="{left + 20}" cy="{{y}}" r="4" fill="#15c"/>', "with triangle inequalities (ketrane-prove)"),
              (f'<circle cx="{left + 20}" cy="{{y}}" r="4" fill="#888"/>', "diagonal multipliers only"),
              (f'<path d="M{left + 20},{{top}} L{left + 26},{{y}} L{left + 20},{{bottom}} L{left + 14},{{y}} Z" '
               f'fill="none" stroke="{cap_colour}" stroke-width="1.5"/>',
               "the most any box-SOS certificate at L can prove (ketrane-prove, last line)"))
    for n, (mark, text) in enumerate(legend):
        y = top + 222 + 18 * n
        out.append(mark.format(y=y, top=y - 6, bottom=y + 6))
        out.append(f'<text x="{left + 30}" y="{y + 4}">{text}</text>')
    out.append('</svg>')
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
