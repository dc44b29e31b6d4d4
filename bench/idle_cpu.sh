#!/usr/bin/env bash
# CPU time a program spends waiting with no key pressed, as a share of one
# core over a span of seconds, under a private Xvfb.
# Usage: bench/idle_cpu.sh GAME DATA_DIR CLOSE_TOOL [SECONDS]
#   measures the name entry screen, the name rejection screen and the map in
#   turn, each after it has been drawn.
# GAME may be "crawl" for the peer (crawl-tiles, straight onto its map).
source "$(dirname "$0")/../tests/e2e/lib.sh"
SECONDS_SPAN=${4:-10}
SCREENS=(entry rejection map)

ticks() {
	# utime + stime of the process and its threads, in clock ticks
	awk '{ print $14 + $15 }' "/proc/$1/stat"
}

start_x
HZ=$(getconf CLK_TCK)
if [ "$GAME" = crawl ]; then
	CRAWL_DIR=$WORK/crawl
	mkdir -p "$CRAWL_DIR"
	(cd "$CRAWL_DIR" && exec /usr/games/crawl-tiles -dir "$CRAWL_DIR" -rcdir "$CRAWL_DIR" -name Bench -species Mu -background Be \
		-extra-opt-first tile_window_width=800 -extra-opt-first tile_window_height=600 -extra-opt-first tile_full_screen=false \
		</dev/null >"$WORK/game.log" 2>&1) &
	GAME_PID=$!
	for i in $(seq 1 300); do
		WINDOW=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1 || true)
		[ -n "$WINDOW" ] && break
		sleep 0.1
	done
	[ -n "$WINDOW" ] || fail "crawl's window did not appear"
	sleep 3
	SCREENS=(crawl-map)
else
	start_game "$DATA_DIR"
	wait_window
fi

for screen in "${SCREENS[@]}"; do
	case "$screen" in
	entry) wait_colour entry 150 250 250 40 'rgb(255,255,0)' >/dev/null ;;
	rejection)
		type_text "Bench"
		press Return
		wait_colour rejected 200 280 400 30 'rgb(255,0,0)' >/dev/null
		;;
	map)
		press space
		wait_drawn map 40 40 592 400 >/dev/null
		;;
	crawl-map) ;;
	esac
	sleep 2
	before=$(ticks "$GAME_PID")
	sleep "$SECONDS_SPAN"
	after=$(ticks "$GAME_PID")
	awk -v s="$screen" -v t=$((after - before)) -v hz="$HZ" -v span="$SECONDS_SPAN" \
		'BEGIN { printf "%s: %.2f %% of one core over %s s\n", s, 100 * t / hz / span, span }'
done
kill "$GAME_PID" 2>/dev/null || true
