#!/bin/sh
# The main job: build the verifiers and check every shipped certificate.
# Certificates over about 10 MB are shipped gzip-compressed and checked through a pipe.
set -eu
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j2 --target ketrane dovalin >/dev/null
bin=build/release/bin
status=0
for cert in certificates/ketrane/*.txt certificates/ketrane/*.txt.gz certificates/dovalin/*.txt; do
  [ -e "$cert" ] || continue
  case "$cert" in
    certificates/ketrane/*) program=ketrane ;;
    *) program=dovalin ;;
  esac
  echo "== $program $cert"
  case "$cert" in
    *.gz) gzip -dc "$cert" | "$bin/$program" /dev/stdin || status=1 ;;
    *) "$bin/$program" "$cert" || status=1 ;;
  esac
done
exit $status
