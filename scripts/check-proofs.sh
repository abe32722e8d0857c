#!/bin/sh
# Build every Coq file in proofs/ and print the assumptions of each main theorem.
# Installs nothing: scripts/install-deps.sh installs Coq and Mathematical Components.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/proofs"
# The shipped certificate's numbers as a Coq file. The conversion is not trusted: the checker,
# proven sound, recomputes every check, so a wrong number makes the build fail.
python3 "$root/tools/cert-to-coq/cert_to_coq.py" "$root/certificates/dovalin/candidate.txt" shipped \
  > ShippedCert.v.new
if cmp -s ShippedCert.v.new ShippedCert.v; then rm ShippedCert.v.new; else mv ShippedCert.v.new ShippedCert.v; fi
coq_makefile -f _CoqProject -o CoqMakefile >/dev/null
make -f CoqMakefile -j2
# Each main theorem must print "Closed under the global context": one that rests on an axiom
# or on anything unproved fails the check.
out="$(coqc -Q . Delta3 -w -notation-overridden,-ambiguous-paths Assumptions.v)"
printf '%s\n' "$out"
expected="$(grep -c '^Print Assumptions' Assumptions.v)"
closed="$(printf '%s\n' "$out" | grep -c '^Closed under the global context$' || true)"
if [ "$closed" != "$expected" ]; then
  echo "check-proofs: only $closed of the $expected main theorems are closed under the global context" >&2
  exit 1
fi
