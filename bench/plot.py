#!/usr/bin/env python3
"""Draw docs/bench-time-vs-size.svg: each verifier's time against file size, beside its floor.

Reads the results.csv that bench_run writes (one line per certificate: the least CPU time of the
runs, and the reading floor and the arithmetic floor measured the same way in the same run) and
writes the SVG by hand, no plotting library needed. Both axes are logarithmic. The scaling rows (the same record shape at 1, 10 and
100 MB) are joined by lines: time linear in size shows as a line of slope 1.

    python3 bench/plot.py [build/bench/bench-data/results.csv] [docs/bench-time-vs-size.svg]

bench/run.sh runs it after every benchmark.
"""
import csv
import math
import sys

KETRANE, DOVALIN, FLOOR = "#15c", "#2a7", "#888"


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bench-data/results.csv"
    output = sys.argv[2] if len(sys.argv) > 2 else "docs/bench-time-vs-size.svg"
    with open(source, newline="") as f:
        rows = list(csv.DictReader(f))
    points = []
    for row in rows:
        megabytes = float(row["bytes"]) / 1e6
        floor = float(row["read_floor_cpu_least_ms"]) + float(row["arithmetic_floor_cpu_least_ms"])
        points.append((row["label"], row["program"], megabytes, float(row["cpu_least_ms"]), floor))

    width, height = 760, 500
    left, right, top, bottom = 80, 30, 40, 110
    x_lo = math.floor(math.log10(min(p[2] for p in points)))
    x_hi = math.ceil(math.log10(max(p[2] for p in points)))
    y_lo = math.floor(math.log10(min(min(p[3], p[4]) for p in points)))
    y_hi = math.ceil(math.log10(max(max(p[3], p[4]) for p in points)))

    def px(megabytes):
        return left + (math.log10(megabytes) - x_lo) / (x_hi - x_lo) * (width - left - right)

    def py(ms):
        return top + (y_hi - math.log10(ms)) / (y_hi - y_lo) * (height - top - bottom)

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{width / 2}" y="22" text-anchor="middle" font-size="15">'
           'Verifier time against certificate size, beside the floor of the same file (bench/run.sh)</text>']
    for exponent in range(y_lo, y_hi + 1):
        y = py(10 ** exponent)
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#eee"/>')
        out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{10.0 ** exponent:g} ms</text>')
    for exponent in range(x_lo, x_hi + 1):
        x = px(10 ** exponent)
        out.append(f'<line x1="{x:.1f}" y1="{top}" x2="{x:.1f}" y2="{height - bottom}" stroke="#eee"/>')
        out.append(f'<text x="{x:.1f}" y="{height - bottom + 18}" text-anchor="middle">{10.0 ** exponent:g} MB</text>')
    out.append(f'<text x="{(left + width - right) / 2}" y="{height - bottom + 40}" text-anchor="middle">'
               'file size (log scale); time is CPU time (user + system), the least of the runs (log scale)</text>')
    out.append(f'<rect x="{left}" y="{top}" width="{width - left - right}" height="{height - top - bottom}" '
               'fill="none" stroke="black"/>')

    scaling = sorted((p for p in points if p[0].startswith("aligned records")), key=lambda p: p[2])
    if len(scaling) > 1:
        for index, colour in ((3, KETRANE), (4, FLOOR)):
            path = " ".join(f"{px(p[2]):.1f},{py(p[index]):.1f}" for p in scaling)
            out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="1.5"/>')
        middle = scaling[len(scaling) // 2]
        out.append(f'<text x="{px(middle[2]):.1f}" y="{py(middle[3]) + 20:.1f}" text-anchor="middle" '
                   f'fill="{KETRANE}">the same records at 1, 10 and 100 MB</text>')
    for label, program, megabytes, cpu, floor in points:
        x = px(megabytes)
        out.append(f'<circle cx="{x:.1f}" cy="{py(floor):.1f}" r="5" fill="none" stroke="{FLOOR}" stroke-width="1.5">'
                   f'<title>floor of {label}: {floor:.1f} ms</title></circle>')
        colour = KETRANE if program == "ketrane" else DOVALIN
        out.append(f'<circle cx="{x:.1f}" cy="{py(cpu):.1f}" r="3.5" fill="{colour}">'
                   f'<title>{program}, {label}: {megabytes:.2f} MB, {cpu:.1f} ms, {cpu / floor:.2f} x floor</title>'
                   '</circle>')

    legend_y = height - 40
    items = ((KETRANE, "ketrane", True), (DOVALIN, "dovalin", True), (FLOOR, "floor of the same file", False))
    x = left
    for colour, text, filled in items:
        fill = f'fill="{colour}"' if filled else f'fill="none" stroke="{colour}" stroke-width="1.5"'
        out.append(f'<circle cx="{x + 5}" cy="{legend_y - 4}" r="4.5" {fill}/>')
        out.append(f'<text x="{x + 14}" y="{legend_y}">{text}</text>')
        x += 14 + 7.2 * len(text) + 18
    out.append(f'<text x="{left}" y="{legend_y + 20}" fill="#555">floor: read the file whole and count its tokens, '
               'plus the exact P·Pᵀ where the program multiplies</text>')
    out.append("</svg>")
    with open(output, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
