#!/usr/bin/env bash
# The game's screens under Xvfb on a fixed clock (so a fixed seed), saved as
# PNGs: for comparing pictures pixel for pixel before and after a change.
# Usage: bench/screenshot.sh GAME DATA_DIR CLOSE_TOOL OUT_DIR
#   writes OUT_DIR/1-entry.png, 2-typed.png, 3-rejected.png, 4-map.png and
#   5-walked.png (after twenty steps away from the start).
source "$(dirname "$0")/../tests/e2e/lib.sh"
OUT=$4
mkdir -p "$OUT"

start_x
clock_env '@2026-03-01 12:00:00'
start_game "$DATA_DIR" "${CLOCK_ENV[@]}"
wait_window
cp "$(wait_colour entry "${ENTRY_LABEL[@]}")" "$OUT/1-entry.png"
type_text "Bench"
cp "$(settled typed)" "$OUT/2-typed.png"
press Return
wait_colour rejected 200 280 400 30 'rgb(255,0,0)' >/dev/null
cp "$(settled rejected)" "$OUT/3-rejected.png"
press space
wait_drawn map 40 40 592 400 >/dev/null
cp "$(settled map)" "$OUT/4-map.png"
for key in Right Right Right Right Right Right Down Down Down Down KP_3 KP_3 Left Left KP_1 Up KP_9 Right Right Right; do
	press "$key"
done
cp "$(settled walked)" "$OUT/5-walked.png"
close_window
wait_exit 20
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC"
ls "$OUT"/*.png
