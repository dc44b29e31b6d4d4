#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# tests, the end-to-end scenarios under Xvfb, the unit tests once more
# under AddressSanitizer, and a one-minute run of the resource loader's fuzz
# target.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DOSTRIVALE_TESTS=ON -DOSTRIVALE_BENCH=ON -DOSTRIVALE_ASAN=OFF >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DOSTRIVALE_ASAN=ON -DOSTRIVALE_TESTS=ON -DOSTRIVALE_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$jobs" -LE e2e

tests/fuzz/run_fuzz.sh 60
