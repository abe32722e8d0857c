#!/usr/bin/env python3
"""Compare the candidate's data evaluated in Coq (coqc's output on proofs/PrintCandidateData.v)
with dovalin's (the output of print_candidate_data). Exit 1 on any difference.

usage: compare_candidate_data.py COQ_OUTPUT DOVALIN_OUTPUT
"""
import re
import sys

CELLS = 548
SHOWN = 10  # differences listed before the count

TOKEN = re.compile(r"\s*(\[::|\]|;|\(|\)|-?\d+|true|false|%Z)")


def fail(message):
    print("compare-candidate-data: " + message, file=sys.stderr)
    sys.exit(1)


def parse_value(text):
    """A Coq value made of lists, integers and booleans, as Python lists, ints and bools."""
    tokens, pos = [], 0
    text = text.rstrip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            fail("unexpected Coq output near: " + text[pos:pos + 40])
        tokens.append(m.group(1))
        pos = m.end()
    tokens = [t for t in tokens if t not in ("(", ")", "%Z")]
    stack, top = [], None
    for t in tokens:
        if t == "[::":
            stack.append([])
        elif t == "]":
            done = stack.pop()
            if stack:
                stack[-1].append(done)
            else:
                top = done
        elif t == ";":
            continue
        else:
            value = {"true": True, "false": False}.get(t, None)
            if value is None:
                value = int(t)
            if stack:
                stack[-1].append(value)
            else:
                top = value
    if stack:
        fail("unbalanced list in Coq output")
    return top


def coq_results(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    blocks = re.findall(r"^\s*= (.*?)^\s*: ", text, re.MULTILINE | re.DOTALL)
    if len(blocks) != 4:
        fail(f"expected 4 results from coqc, found {len(blocks)}:\n{text[:2000]}")
    field_ok, bases, widths, quad = (parse_value(b) for b in blocks)
    if field_ok is not True:
        fail("field_ok does not evaluate to true in Coq")
    return bases, widths, quad


def dovalin_results(path):
    lines = {"field_base": [], "field_width": [], "quad": []}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, *values = line.split()
            if name not in lines:
                fail(f"unexpected line from print_candidate_data: {line[:60]}")
            lines[name].append([int(v) for v in values])
    if len(lines["field_base"]) != 1 or len(lines["field_width"]) != 1:
        fail("print_candidate_data must print one field_base and one field_width line")
    return lines["field_base"][0], lines["field_width"][0], lines["quad"]


def main():
    if len(sys.argv) != 3:
        fail("usage: compare_candidate_data.py COQ_OUTPUT DOVALIN_OUTPUT")
    coq = coq_results(sys.argv[1])
    dovalin = dovalin_results(sys.argv[2])
    differences = []

    def compare(name, c, d):
        if len(c) != CELLS or len(d) != CELLS:
            differences.append(f"{name}: {len(c)} entries in Coq, {len(d)} in dovalin, {CELLS} expected")
            return
        differences.extend(f"{name}[{u}]: Coq {c[u]}, dovalin {d[u]}" for u in range(CELLS) if c[u] != d[u])

    compare("field_base", coq[0], dovalin[0])
    compare("field_width", coq[1], dovalin[1])
    if len(coq[2]) != CELLS or len(dovalin[2]) != CELLS:
        differences.append(f"quad: {len(coq[2])} rows in Coq, {len(dovalin[2])} in dovalin, {CELLS} expected")
    else:
        for a in range(CELLS):
            compare(f"quad[{a}]", coq[2][a], dovalin[2][a])
    if differences:
        for line in differences[:SHOWN]:
            print("compare-candidate-data: " + line, file=sys.stderr)
        fail(f"{len(differences)} difference(s) between the Coq definitions and dovalin")
    print(f"compare-candidate-data: Coq and dovalin agree on field_base and field_width "
          f"({CELLS} cells) and quad ({CELLS}x{CELLS})")


if __name__ == "__main__":
    main()
