#!/bin/sh
# The candidate's field_base, field_width and quad evaluated from the Coq definitions
# (proofs/PrintCandidateData.v) against what dovalin builds (print_candidate_data), entry by
# entry. Run after scripts/check-proofs.sh has built the proofs and with BUILD_DIR holding a
# CMake build (e.g. build/release). Exits 1 on any difference.
set -eu
if [ $# -ne 1 ]; then
  echo "usage: sh tests/coq/compare-candidate-data.sh BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
printer="$build/bin/print_candidate_data"
if [ ! -x "$printer" ]; then
  echo "compare-candidate-data: $printer not found; build the project first" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$root/proofs" && coqc -Q . Delta3 -w -notation-overridden,-ambiguous-paths -noglob \
  -o "$out/PrintCandidateData.vo" PrintCandidateData.v) \
  > "$out/coq.txt"
"$printer" > "$out/dovalin.txt"
python3 "$root/tests/coq/compare_candidate_data.py" "$out/coq.txt" "$out/dovalin.txt"
