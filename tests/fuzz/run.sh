#!/bin/sh
# Builds the fuzz targets with clang in build/fuzz and runs each for SECONDS (default 60), one
# after the other; fails when any target has a finding (a crash, a sanitizer report, a leak, a
# verdict no run may show, a time-out or running out of memory).
#
#   tests/fuzz/run.sh [SECONDS [TARGET...]]      e.g. tests/fuzz/run.sh 1800 dovalin_edit_fuzz
#
# Each target first replays its committed regressions (tests/fuzz/regressions/NAME/), then
# fuzzes from its committed seeds (tests/fuzz/corpus/NAME/) and the corpus it grew before
# (build/fuzz/corpus/NAME/). A finding's input lands in build/fuzz/findings/NAME/; the log of
# each run is build/fuzz/logs/NAME.log.
set -eu
cd "$(dirname "$0")/../.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-ketrane_text_fuzz ketrane_edit_fuzz dovalin_text_fuzz dovalin_edit_fuzz}
compiler=${FUZZ_CXX:-clang++-14}

cmake -S tests/fuzz -B build/fuzz -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build build/fuzz -j2 >/dev/null

failed=""
for target in $targets; do
  name=${target%_fuzz}
  corpus=build/fuzz/corpus/$name
  findings=build/fuzz/findings/$name
  log=build/fuzz/logs/$name.log
  mkdir -p "$corpus" "$findings" build/fuzz/logs

  regressions=$(find "tests/fuzz/regressions/$name" -type f 2>/dev/null | sort || true)
  if [ -n "$regressions" ]; then
    # shellcheck disable=SC2086  # one argument per regression file
    if ! nice -n 10 "build/fuzz/$target" $regressions >"$log.regressions" 2>&1; then
      echo "FINDING: $target fails a committed regression; see $log.regressions"
      failed="$failed $target"
      continue
    fi
  fi

  # The time-out per input is far above the slowest certificate (a whole continuum check).
  if nice -n 10 "build/fuzz/$target" -dict=tests/fuzz/certificate.dict -max_total_time="$seconds" \
      -timeout=120 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$corpus" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -n 's/.*\(cov: [0-9]*\).*\(ft: [0-9]*\).*/\1 \2/p')
    compared=$(sed -n 's/^recomputed verdicts compared: \([0-9]*\) of.*/\1/p' "$log" | tail -n 1)
    echo "$target: $seconds s, $runs runs, $coverage, ${compared:-0} verdicts compared with the recomputation, no finding"
  else
    echo "FINDING: $target; input in $findings/, log $log:"
    grep -E -A 12 '^(==[0-9]+==ERROR|\*\*\*|SUMMARY|.*runtime error)' "$log" | head -n 40
    failed="$failed $target"
  fi
done

if [ -n "$failed" ]; then
  echo "fuzzing failed:$failed"
  exit 1
fi
