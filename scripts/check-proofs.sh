#!/bin/sh
# Build every Coq file in proofs/ and print the assumptions of each main theorem.
# Installs nothing: scripts/install-deps.sh installs Coq and Mathematical Components.
#
# Fails unless
# - no file in proofs/ uses a command that assumes or leaves out a proof (Admitted, admit,
#   Axiom, Parameter, Hypothesis, Conjecture and their plurals);
# - each main theorem has the type of its statement in Statement.v
#   (`Check (name : name_statement).` beside its `Print Assumptions` in Assumptions.v);
# - each main theorem is closed under the global context.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/proofs"

fail() { echo "check-proofs: $*" >&2; exit 1; }

forbidden="$(grep -nwE 'Admitted|admit|Axioms?|Parameters?|Hypothes[ie]s|Conjectures?' ./*.v || true)"
[ -z "$forbidden" ] || fail "assumed or unfinished proofs:
$forbidden"

# The shipped certificate's numbers as a Coq file. The conversion is not trusted: the checker,
# proven sound, recomputes every check, so a wrong number makes the build fail.
python3 "$root/tools/cert-to-coq/cert_to_coq.py" "$root/certificates/dovalin/candidate.txt" shipped \
  > ShippedCert.v.new
if cmp -s ShippedCert.v.new ShippedCert.v; then rm ShippedCert.v.new; else mv ShippedCert.v.new ShippedCert.v; fi
coq_makefile -f _CoqProject -o CoqMakefile >/dev/null
make -f CoqMakefile -j2

# Every `Print Assumptions name.` of FILE needs `Check (name : name_statement).` in FILE.
checked_names() {
  for name in $(sed -n 's/^Print Assumptions \([A-Za-z0-9_]*\)\.$/\1/p' "$1"); do
    grep -qxF "Check ($name : ${name}_statement)." "$1" || fail "$1: $name is not checked against ${name}_statement"
  done
}

run_coq() { coqc -Q . Delta3 -w -notation-overridden,-ambiguous-paths "$1"; }

checked_names Assumptions.v
out="$(run_coq Assumptions.v)"
printf '%s\n' "$out"
expected="$(grep -c '^Print Assumptions' Assumptions.v)"
closed="$(printf '%s\n' "$out" | grep -c '^Closed under the global context$' || true)"
[ "$closed" = "$expected" ] ||
  fail "only $closed of the $expected main theorems are closed under the global context"

echo "check-proofs: every main theorem has its statement's type and is closed under the global context"
