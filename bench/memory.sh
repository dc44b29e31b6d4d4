#!/usr/bin/env bash
# Memory: the whole game's peak resident set under Xvfb through both name
# screens to the map; its heap (heaptrack: every allocation of the process,
# SDL and drivers included, so an upper bound of the game's own) at its peak
# and at the end; and the heap of 10,000 turns played headless.
# Usage: bench/memory.sh GAME DATA_DIR CLOSE_TOOL TURN_BENCH [TURNS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
TURN_BENCH=$(realpath "$4")
TURNS=${5:-10000}
command -v heaptrack >/dev/null || fail "heaptrack is not installed (apt-get install heaptrack)"

heap_figures() {
	heaptrack_print "$1" 2>/dev/null | awk '/^peak heap memory consumption/ { print "  peak heap: " $5 } /^total memory leaked/ { print "  heap still held at the end: " $4 }'
}

start_x
start_game "$DATA_DIR" heaptrack -o "$WORK/game"
wait_window
pass_name_screens
wait_drawn map 40 40 592 400 >/dev/null
sleep 1
close_window
wait_exit 60
echo "game through both name screens to the map:"
heap_figures "$WORK"/game*.zst

(cd "$DATA_DIR" && exec "$GAME" </dev/null >"$WORK/plain.log" 2>&1) &
GAME_PID=$!
wait_window
pass_name_screens
wait_drawn map 40 40 592 400 >/dev/null
sleep 1
awk '/VmHWM/ { printf "game peak resident set: %.1f MB\n", $2 / 1024 }' "/proc/$GAME_PID/status"
close_window
wait_exit 20

heaptrack -o "$WORK/turns" "$TURN_BENCH" "$TURNS" >/dev/null 2>&1 || fail "the turn benchmark failed"
echo "$TURNS turns played headless:"
heap_figures "$WORK"/turns*.zst
