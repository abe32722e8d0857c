#!/bin/sh
# Build every Coq file in proofs/ and print the assumptions of each main theorem.
# Installs nothing: scripts/install-deps.sh installs Coq and Mathematical Components.
set -eu
cd "$(dirname "$0")/../proofs"
coq_makefile -f _CoqProject -o CoqMakefile >/dev/null
make -f CoqMakefile -j2
# Each main theorem must print "Closed under the global context".
coqc -Q . Delta3 -w -notation-overridden,-ambiguous-paths Assumptions.v
