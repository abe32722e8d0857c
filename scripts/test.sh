#!/bin/sh
# Build the release preset and pass every test.
set -eu
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release -j2
ctest --preset release -j2
