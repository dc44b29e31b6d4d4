#!/usr/bin/env bash
# CPU time a program spends waiting with no key pressed, as a share of one
# core over a span of seconds, under a private Xvfb.
# Usage: bench/idle_cpu.sh GAME DATA_DIR CLOSE_TOOL [SECONDS] [screen...]
#   screen: map (type a name, Enter, a key: the map) or name (the first name
#   screen) or reject (the second); default: every screen the game has.
# GAME may be "crawl" for the peer (crawl-tiles, straight onto its map).
source "$(dirname "$0")/../tests/e2e/lib.sh"
SECONDS_SPAN=${4:-10}
shift 4 2>/dev/null || shift $#
SCREENS=("$@")
[ ${#SCREENS[@]} -gt 0 ] || SCREENS=(map)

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
	name) sleep 1 ;;
	reject) type_text "Bench"; press Return; sleep 1 ;;
	map) sleep 1; press Return; sleep 0.3; press Return; sleep 0.3; press space; sleep 1 ;;
	crawl-map) ;;
	esac
	before=$(ticks "$GAME_PID")
	sleep "$SECONDS_SPAN"
	after=$(ticks "$GAME_PID")
	awk -v s="$screen" -v t=$((after - before)) -v hz="$HZ" -v span="$SECONDS_SPAN" \
		'BEGIN { printf "%s: %.2f %% of one core over %s s\n", s, 100 * t / hz / span, span }'
done
kill "$GAME_PID" 2>/dev/null || true
