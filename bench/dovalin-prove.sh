#!/bin/sh
# dovalin-prove's speed against its goal: a certificate whose t = min(margins)/(R²·D) is at least
# 0.4434 and a certified upper bound on t* within 2·10^-3 of it, in under 5 minutes of CPU.
#
#   sh bench/dovalin-prove.sh [BUILD_DIR] [ARGUMENTS...]
#
# Builds dovalin-prove (release) in BUILD_DIR (default build/release), runs
# `dovalin-prove ARGUMENTS... BUILD_DIR/bench-dovalin-prove.txt` once (default: no arguments,
# the default run; the certificate is kept there) and prints one line: the arguments, CPU time
# (user + system), the t reached, the certificate's exact t, the certified bound on t*, the gap
# and whether the goal is met. Nothing is timed in the tests;
# this is where the figures in tools/dovalin-prove/README.md come from.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ $# -gt 0 ] && shift
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j1 --target dovalin-prove >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

/usr/bin/time -f '%U %S' -o "$work/time" "$build/bin/dovalin-prove" "$@" "$build/bench-dovalin-prove.txt" \
  >"$work/stdout" 2>"$work/stderr" ||
  { tail -n 3 "$work/stderr" >&2; exit 1; }
cpu=$(awk '{ printf "%.0f", $1 + $2 }' "$work/time")
reached=$(sed -n 's/^t = \([0-9.]*\) reached.*/\1/p' "$work/stdout")
line=$(grep '^t\* <= ' "$work/stdout")
ceiling=$(echo "$line" | sed -n 's/^t\* <= [0-9/]* = \([0-9.]*\),.*/\1/p')
exact=$(echo "$line" | sed -n 's/.*(R^2 D) = \([0-9.]*\),.*/\1/p')
gap=$(echo "$line" | sed -n 's/.*, \([0-9.e+-]*\) below it$/\1/p')
goal=$(awk -v t="$exact" -v g="$gap" -v c="$cpu" 'BEGIN { print (t >= 0.4434 && g <= 0.002 && c < 300) ? "met" : "missed" }')
printf 'dovalin-prove %s: %s s CPU, t reached %s, certificate t %s, t* <= %s, gap %s, goal %s\n' \
  "${*:-(defaults)}" "$cpu" "$reached" "$exact" "$ceiling" "$gap" "$goal"
