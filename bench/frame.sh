#!/usr/bin/env bash
# One changed frame of the map, drawn and presented without pacing, under a
# private Xvfb: median and 90th percentile.
# Usage: bench/frame.sh GAME DATA_DIR CLOSE_TOOL FRAME_BENCH [FRAMES]
source "$(dirname "$0")/../tests/e2e/lib.sh"
FRAME_BENCH=$(realpath "$4")
FRAMES=${5:-600}
start_x
"$FRAME_BENCH" "$FRAMES"
