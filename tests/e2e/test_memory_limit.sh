# The game under an address-space limit (the fourth argument, in MB): it
# either plays (both name screens, the map, Escape) or ends with a message on
# its console and exit code -1. It is never ended by a signal: no abort from
# a thread that can't be made, no crash inside a library short of memory.
source "$(dirname "$0")/lib.sh"
LIMIT=$4

# The entry screen is up, or the game has ended.
entry_or_end() {
	game_ended || entry_window
}

start_x
(cd "$DATA_DIR" && exec prlimit --as=$((LIMIT * 1024 * 1024)) "$GAME" </dev/null >"$WORK/game.log" 2>&1) &
GAME_PID=$!
wait_for "neither the name screen nor an end" entry_or_end
if ! game_ended; then
	xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
	# Each key may be the last the game takes: a failure on the way ends it.
	for key in Return space Escape; do
		game_ended && break
		press "$key"
	done
fi
wait_exit
if grep -q -E 'Segmentation|Aborted|terminate called|Killed' "$WORK/game.log"; then
	fail "the game crashed or aborted under a $LIMIT MB limit"
fi
case "$GAME_RC" in
0) ;;
255)
	grep -q '[A-Za-z]' "$WORK/game.log" || fail "exit code -1 under a $LIMIT MB limit with no message"
	;;
*)
	fail "status $GAME_RC under a $LIMIT MB limit: neither 0 nor -1 (255)"
	;;
esac
echo "PASS ($LIMIT MB: exit code $GAME_RC)"
