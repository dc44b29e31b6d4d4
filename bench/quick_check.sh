#!/usr/bin/env bash
# Runs every measuring script once, small, to check that each still works and
# prints its figure; the figures themselves are not judged here.
# Usage: bench/quick_check.sh GAME DATA_DIR CLOSE_TOOL BENCH_BUILD_DIR
set -euo pipefail
here=$(dirname "$0")
GAME=$1 DATA=$2 CLOSE=$3 BENCH=$4
check() {
	local what=$1 pattern=$2 out
	shift 2
	out=$("$@" 2>&1) || { echo "$out"; echo "FAIL: $what"; exit 1; }
	grep -q -E -- "$pattern" <<<"$out" || { echo "$out"; echo "FAIL: $what printed no '$pattern'"; exit 1; }
	echo "$what: $(grep -E -- "$pattern" <<<"$out" | head -n 1)"
}
check turn "median [0-9.]+ us" "$BENCH/bench_turn" 200
check world "create_whole_world" "$BENCH/bench_world" --benchmark_filter=create_whole_world --benchmark_min_time=0.01
check frame "changed frame \(software" bash "$here/frame.sh" "$GAME" "$DATA" "$CLOSE" "$BENCH/bench_frame" 20
check startup "first frame median" bash "$here/startup.sh" "$GAME" "$DATA" "$CLOSE" "$BENCH/first_frame" 1
check idle "^map: [0-9.]+ %" bash "$here/idle_cpu.sh" "$GAME" "$DATA" "$CLOSE" 1
check memory "peak heap" bash "$here/memory.sh" "$GAME" "$DATA" "$CLOSE" "$BENCH/bench_turn" 100
shots=$(mktemp -d)
check screenshots "5-walked.png" bash "$here/screenshot.sh" "$GAME" "$DATA" "$CLOSE" "$shots"
rm -rf "$shots"
echo PASS
