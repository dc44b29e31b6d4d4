#!/usr/bin/env bash
# Builds the resource loader's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz and runs it for
# the given number of seconds (default 60), seeded with the shipped
# data/ostrivale.xml. Fails on a crash, a hang (an input taking over 10 s), an
# input using over 2 GiB, a leak or a sanitizer report; the input at fault is
# left in build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
cxx=$(command -v clang++-14 || command -v clang++)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" -DOSTRIVALE_FUZZ=ON \
	-DOSTRIVALE_TESTS=OFF -DOSTRIVALE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_resources

corpus=build-fuzz/corpus
mkdir -p "$corpus" build-fuzz/findings
cp data/ostrivale.xml "$corpus/seed-ostrivale.xml"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
build-fuzz/tests/fuzz/fuzz_resources -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
	-dict=tests/fuzz/resources.dict -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 "$corpus" 2>build-fuzz/fuzz.log ||
	{
		tail -n 60 build-fuzz/fuzz.log >&2
		echo "FAIL: the resource loader's fuzz target found a fault (input in build-fuzz/findings)" >&2
		exit 1
	}
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' build-fuzz/fuzz.log
echo "fuzz: no fault in $seconds s"
