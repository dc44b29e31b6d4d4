#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DOSTRIVALE_TESTS=OFF -DOSTRIVALE_BENCH=OFF >/dev/null
cmake --build build --target ostrivale -j "$(nproc)"
cd data && exec ../build/ostrivale "$@"
