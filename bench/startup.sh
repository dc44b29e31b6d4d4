#!/usr/bin/env bash
# Start-up as a player sees it: process start to the first frame in the
# window (the name entry screen), under a private Xvfb; median of RUNS runs.
# Usage: bench/startup.sh GAME DATA_DIR CLOSE_TOOL FIRST_FRAME_TOOL [RUNS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
FIRST_FRAME=$(realpath "$4")
RUNS=${5:-21}
start_x
cd "$DATA_DIR"
"$FIRST_FRAME" "$RUNS" 300 "$GAME" 2>/dev/null | tail -n 2
