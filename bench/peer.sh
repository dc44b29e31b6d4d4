#!/usr/bin/env bash
# The same figures for a peer, Dungeon Crawl Stone Soup's tiles build from
# Debian (crawl-tiles), started straight onto its map in an 800 x 600 window:
# its first frame (median of RUNS), its CPU while waiting on the map over
# SECONDS and its peak resident set. Measurement only: the package is
# installed by hand (apt-get install crawl-tiles).
# Usage: bench/peer.sh FIRST_FRAME_TOOL [RUNS] [SECONDS]
source "$(dirname "$0")/../tests/e2e/lib.sh" none none none
FIRST_FRAME=$(realpath "$1")
RUNS=${2:-7}
SPAN=${3:-10}
CRAWL=/usr/games/crawl-tiles
[ -x "$CRAWL" ] || fail "crawl-tiles is not installed (apt-get install crawl-tiles)"
crawl_args() {
	echo -dir "$WORK/crawl" -rcdir "$WORK/crawl" -name "$1" -species Mu -background Wz \
		-extra-opt-first tile_window_width=800 -extra-opt-first tile_window_height=600 \
		-extra-opt-first tile_full_screen=false
}
mkdir -p "$WORK/crawl"
start_x

# A first run builds crawl's map cache, as a player's first start does.
(cd "$WORK/crawl" && exec $CRAWL $(crawl_args Cache) </dev/null >"$WORK/game.log" 2>&1) &
GAME_PID=$!
sleep 20
kill -9 "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true

(cd "$WORK/crawl" && "$FIRST_FRAME" "$RUNS" 300 $CRAWL $(crawl_args Timed) 2>/dev/null | tail -n 2)

(cd "$WORK/crawl" && exec $CRAWL $(crawl_args Waiting) </dev/null >"$WORK/game.log" 2>&1) &
GAME_PID=$!
sleep 8
xdotool mousemove 512 384
xdotool key space  # past "press any key to start": onto the map
sleep 4
before=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat")
sleep "$SPAN"
after=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat")
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v span="$SPAN" \
	'BEGIN { printf "waiting on its map: %.2f %% of one core over %s s\n", 100 * t / hz / span, span }'
awk '/VmHWM/ { printf "peak resident set on its map: %.1f MB\n", $2 / 1024 }' "/proc/$GAME_PID/status"
kill -9 "$GAME_PID"
