#!/usr/bin/env bash
# CPU time a program spends waiting with no key pressed, as a share of one
# core over a span of seconds, under a private Xvfb.
# Usage: bench/idle_cpu.sh GAME DATA_DIR CLOSE_TOOL [SECONDS]
#   measures the name entry screen, the name rejection screen and the map in
#   turn, each after it has been drawn.
source "$(dirname "$0")/../tests/e2e/lib.sh"
SECONDS_SPAN=${4:-10}
SCREENS=(entry rejection map)

ticks() {
	# utime + stime of the process and its threads, in clock ticks
	awk '{ print $14 + $15 }' "/proc/$1/stat"
}

start_x
HZ=$(getconf CLK_TCK)
start_game "$DATA_DIR"
wait_window

for screen in "${SCREENS[@]}"; do
	case "$screen" in
	entry) ;; # up since wait_window
	rejection)
		type_text "Bench"
		press Return
		wait_colour rejected 200 280 400 30 'rgb(255,0,0)' >/dev/null
		;;
	map)
		press space
		wait_drawn map 40 40 592 400 >/dev/null
		;;
	esac
	sleep 2
	before=$(ticks "$GAME_PID")
	sleep "$SECONDS_SPAN"
	after=$(ticks "$GAME_PID")
	awk -v s="$screen" -v t=$((after - before)) -v hz="$HZ" -v span="$SECONDS_SPAN" \
		'BEGIN { printf "%s: %.2f %% of one core over %s s\n", s, 100 * t / hz / span, span }'
done
awk '/VmHWM/ { printf "peak resident set: %.1f MB\n", $2 / 1024 }' "/proc/$GAME_PID/status"
close_window
wait_exit 20
