#!/bin/sh
# Runs a short job of each prover natively and as other x86-64 processors run it, and compares
# the bytes: the certificate and standard output of every run must be those of the native run.
#
#   scripts/cross-processor-check.sh [BUILD_DIR]      (default build/release, built already)
#
# `qemu-x86_64 -cpu MODEL` (Debian's qemu-user) runs the same binary as that processor would:
# the processor reports other cache sizes (L1 32 KiB, L2 4 MiB, L3 16 MiB for both models here)
# and other instruction sets, so the C library picks other variants of its functions:
#   Nehalem-v2   SSE4.2, no AVX, no fused multiply-add;
#   Haswell-v4   AVX2 and fused multiply-add.
# The jobs are sized to take a few minutes under emulation: ketrane-prove at L = 128 with cuts
# (two rounds of two iterations; L = 128 is large enough for Eigen's blocking to follow the cache
# sizes), and dovalin-prove started from the shipped candidate certificate for ten iterations,
# then rounded and checked. Standard error is not compared: it carries times.
# Exit status 0 when every run matches the native one, 1 otherwise.
set -eu
cd "$(dirname "$0")/.."
bin=$(cd "${1:-build/release}/bin" && pwd)
root=$PWD
models="Nehalem-v2 Haswell-v4"
command -v qemu-x86_64 >/dev/null ||
  { echo "cross-processor-check: qemu-x86_64 not found (scripts/install-deps.sh installs qemu-user)" >&2; exit 1; }
for program in ketrane-prove dovalin-prove; do
  [ -x "$bin/$program" ] || { echo "cross-processor-check: $bin/$program not built" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

status=0
began=$(date +%s)

# job NAME PROGRAM ARGUMENT... : PROGRAM ARGUMENT... NAME.txt, natively and under each model.
job() {
  name=$1 program=$2
  shift 2
  for runner in native $models; do
    mkdir -p "$work/$runner"
    start=$(date +%s)
    if [ "$runner" = native ]; then
      set +e; (cd "$work/$runner" && "$bin/$program" "$@" "$name.txt" >"$name.stdout" 2>"$name.stderr"); code=$?; set -e
    else
      set +e; (cd "$work/$runner" && qemu-x86_64 -cpu "$runner" "$bin/$program" "$@" "$name.txt" >"$name.stdout" 2>"$name.stderr"); code=$?; set -e
    fi
    if [ "$code" != 0 ]; then
      verdict=failed
      tail -n 3 "$work/$runner/$name.stderr" >&2
    elif [ "$runner" = native ]; then
      verdict=made
    elif cmp -s "$work/native/$name.txt" "$work/$runner/$name.txt" &&
         cmp -s "$work/native/$name.stdout" "$work/$runner/$name.stdout"; then
      verdict=same
    else
      verdict=differs
    fi
    case "$verdict" in made|same) ;; *) status=1 ;; esac
    printf '%-8s %-11s %s %s (%d s)\n' "$verdict" "$runner" "$program" "$*" $(($(date +%s) - start))
  done
}

job ketrane ketrane-prove --rounds 2 --iterations 2 128
job dovalin dovalin-prove --start "$root/certificates/dovalin/candidate.txt" --iterations 10

echo "cross-processor-check: $(($(date +%s) - began)) s in all"
exit $status
