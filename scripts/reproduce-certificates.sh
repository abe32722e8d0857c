#!/bin/sh
# Remake each shipped certificate with the command certificates/README.md lists beside it, in a
# temporary folder, and compare the bytes with the shipped file (a .gz one uncompressed): one
# line per file, same or differs, with the time its command took.
#
#   scripts/reproduce-certificates.sh [--quick]
#
# --quick remakes only the certificates whose command takes under a minute; the others are
# listed as skipped. Exit status 0 when every remade file is the same, 1 when one differs or
# its command fails, 2 for a bad argument. The provers' output depends on the command line
# alone, on any x86-64 processor: a release build of the same sources with the same compiler,
# Eigen and MPFR (those scripts/install-deps.sh installs) remakes the same bytes
# (scripts/cross-processor-check.sh shows it across processor models).
set -eu
cd "$(dirname "$0")/.."

quick=no
case "${1-}" in
  --quick) quick=yes ;;
  "") ;;
  *) echo "usage: scripts/reproduce-certificates.sh [--quick]" >&2; exit 2 ;;
esac

cmake --preset release >/dev/null
cmake --build --preset release -j2 --target ketrane-prove dovalin-prove >/dev/null
bin=$PWD/build/release/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

status=0
began=$(date +%s)

# remake SHIPPED QUICK PROGRAM ARGUMENT... : the listed command is PROGRAM ARGUMENT... followed
# by the output file's name (the shipped name without .gz).
remake() {
  shipped=$1 fast=$2 program=$3
  shift 3
  name=$(basename "$shipped" .gz)
  arguments="$*"
  listed="$program${arguments:+ $arguments} $name"
  if [ "$quick" = yes ] && [ "$fast" = no ]; then
    printf 'skipped  %s (`%s` takes over a minute)\n' "$shipped" "$listed"
    return
  fi
  start=$(date +%s)
  if (cd "$work" && "$bin/$program" "$@" "$name" >"$name.stdout" 2>"$name.stderr"); then
    case "$shipped" in
      *.gz) gzip -dc "$shipped" | cmp -s - "$work/$name" && verdict=same || verdict=differs ;;
      *) cmp -s "$shipped" "$work/$name" && verdict=same || verdict=differs ;;
    esac
  else
    verdict="failed  "
    tail -n 3 "$work/$name.stderr" >&2
  fi
  [ "$verdict" = same ] || status=1
  printf '%-8s %s (`%s`, %d s)\n' "$verdict" "$shipped" "$listed" $(($(date +%s) - start))
}

remake certificates/ketrane/L128-cuts.txt yes ketrane-prove 128
remake certificates/ketrane/L256-cuts.txt no ketrane-prove 256
remake certificates/ketrane/L512-ladder.txt.gz no ketrane-prove 512
remake certificates/dovalin/made-by-dovalin-prove.txt no dovalin-prove

echo "reproduce-certificates: $(($(date +%s) - began)) s in all"
exit $status
