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
# Each main theorem must print "Closed under the global context".
coqc -Q . Delta3 -w -notation-overridden,-ambiguous-paths Assumptions.v
