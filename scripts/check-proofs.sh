#!/bin/sh
# Build every Coq file in proofs/ and print the assumptions of each main theorem.
# Installs nothing: scripts/install-deps.sh installs Coq and Mathematical Components.
#
# Fails unless
# - no file in proofs/ uses a command that assumes or leaves out a proof (Admitted, admit,
#   Axiom, Parameter, Hypothesis, Conjecture and their plurals);
# - each main theorem has the type of its statement in Statement.v
#   (`Check (name : name_statement).` beside its `Print Assumptions` in Assumptions.v);
# - each main theorem about {0, ..., n-1} and step colourings (Assumptions.v) is closed under
#   the global context, and each one about measurable colourings (AssumptionsMeasurable.v)
#   rests on nothing but the three classical axioms of mathcomp's boolp:
#   propositional_extensionality, functional_extensionality_dep and
#   constructive_indefinite_description.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/proofs"

fail() { echo "check-proofs: $*" >&2; exit 1; }

forbidden="$(grep -nwE 'Admitted|admit|Axioms?|Parameters?|Hypothes[ie]s|Conjectures?' ./*.v || true)"
[ -z "$forbidden" ] || fail "assumed or unfinished proofs:
$forbidden"

# The shipped certificate's numbers as a Coq file. The conversion is not trusted: the checker,
# proven sound, recomputes every check, so a wrong number makes the build fail.
python3 "$root/tools/cert-to-coq/cert_to_coq.py" "$root/certificates/dovalin/made-by-dovalin-prove.txt" shipped \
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

# AssumptionsMeasurable.v checks every type first, so everything from the first assumption
# list on is the output of its `Print Assumptions` commands: one header per theorem
# ("Axioms:" or "Closed under the global context"), then one line per axiom, whose type may
# continue on indented lines.
checked_names AssumptionsMeasurable.v
out="$(run_coq AssumptionsMeasurable.v)"
printf '%s\n' "$out"
lists="$(printf '%s\n' "$out" | sed -n '/^\(Axioms:\|Closed under the global context\)$/,$p')"
expected="$(grep -c '^Print Assumptions' AssumptionsMeasurable.v)"
headers="$(printf '%s\n' "$lists" | grep -cE '^(Axioms:|Closed under the global context)$' || true)"
[ "$headers" = "$expected" ] ||
  fail "AssumptionsMeasurable.v printed $headers assumption lists for $expected theorems"
allowed='^(Axioms:|Closed under the global context|(mathcomp\.classical\.)?(boolp\.)?(propositional_extensionality|functional_extensionality_dep|constructive_indefinite_description)( :.*)?)$'
others="$(printf '%s\n' "$lists" | grep -v '^[[:space:]]' | grep -vE "$allowed" || true)"
[ -z "$others" ] || fail "a measurable theorem assumes more than boolp's three axioms:
$others"

echo "check-proofs: every main theorem has its statement's type; the finite ones are closed under the global context, the measurable ones assume at most boolp's three axioms"
