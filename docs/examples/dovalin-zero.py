#!/usr/bin/env python3
"""Write a complete dovalin certificate whose every table entry is 0 to standard output."""
import sys

HALF = 274  # rows of every table: half of the 548 cells

out = sys.stdout
out.write("AP_DOVALIN_V1\nL 548\ndenom 1\nfactor_scale 1\n")
for keyword in ("U", "V"):  # square tables, row by row
    out.write(keyword + "\n")
    for _ in range(HALF):
        out.write(" ".join(["0"] * HALF) + "\n")
for keyword in ("NA", "NB"):  # symmetric: lower triangle with the diagonal, by rows
    out.write(keyword + "\n")
    for i in range(HALF):
        out.write(" ".join(["0"] * (i + 1)) + "\n")
out.write("eta\n" + " ".join(["0"] * HALF) + "\n")
for keyword in ("factor_sym", "factor_anti"):  # lower-triangular factors, by rows
    out.write(keyword + "\n")
    for i in range(HALF):
        out.write(" ".join(["0"] * (i + 1)) + "\n")
