#!/usr/bin/env bash
# The game's first frame under Xvfb on a fixed clock (so a fixed seed), saved
# as a PNG: for comparing pictures pixel for pixel before and after a change.
# Usage: bench/screenshot.sh GAME DATA_DIR CLOSE_TOOL OUT.png [SECONDS_TO_WAIT]
source "$(dirname "$0")/../tests/e2e/lib.sh"
OUT=$4
SETTLE=${5:-1}

start_x
start_game "$DATA_DIR" FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '@2026-03-01 12:00:00'
wait_window
wait_drawn first 40 40 592 400 >/dev/null
sleep "$SETTLE"
import -window "$WINDOW" "$OUT"
close_window
wait_exit 20
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC"
echo "$OUT"
