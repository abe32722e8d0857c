#!/bin/sh
# The main job: build the verifiers and check every shipped certificate.
set -eu
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j2 >/dev/null
status=0
for cert in certificates/ketrane/*.txt; do
  echo "== ketrane $cert"
  build/release/bin/ketrane "$cert" || status=1
done
if [ -x build/release/bin/dovalin ]; then
  for cert in certificates/dovalin/*.txt; do
    [ -e "$cert" ] || continue
    echo "== dovalin $cert"
    build/release/bin/dovalin "$cert" || status=1
  done
fi
exit $status
