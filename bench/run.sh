#!/bin/sh
# Benchmark both verifiers against their floors and print one table.
#
#   sh bench/run.sh [BUILD_DIR] [RUNS]      (defaults: build/bench, 7 runs per file)
#
# Builds the Release programs in BUILD_DIR, writes the benchmark certificates (about 640 MB,
# deterministic) to BUILD_DIR/bench-data once, then times every file and draws the times
# against file size into docs/bench-time-vs-size.svg (bench/plot.py). Takes a few minutes.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${2:-7}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDELTA3_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target ketrane dovalin bench_generate bench_read_floor bench_split_floor bench_run >/dev/null
data="$build/bench-data"
# A passing L = 512 certificate, when the project ships one (possibly compressed), becomes the
# full-path benchmark once it is filled up with records of multiplier 0.
passing=$(ls certificates/ketrane/*L512*.txt certificates/ketrane/*L512*.txt.gz 2>/dev/null | head -n 1 || true)
stamp="$data/.generated-by-$(cat bench/generate.cpp bench/run.sh certificates/ketrane/*.gz 2>/dev/null | cksum | cut -d' ' -f1)"
if [ ! -e "$stamp" ]; then
  rm -rf "$data"
  mkdir -p "$data/shipped"
  echo "writing benchmark certificates to $data ..."
  for packed in certificates/ketrane/*.txt.gz; do
    [ -e "$packed" ] || continue
    name=$(basename "$packed" .gz)
    gzip -dc "$packed" > "$data/shipped/$name"
    if [ "$packed" = "$passing" ]; then passing="$data/shipped/$name"; fi
  done
  "$build/bin/bench_generate" "$data" $passing
  touch "$stamp"
fi
status=0
"$build/bin/bench_run" "$data" "$runs" || status=$?
python3 bench/plot.py "$data/results.csv" docs/bench-time-vs-size.svg
exit $status
