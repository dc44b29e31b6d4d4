# A close request while a name screen is up waits for both screens to end;
# then one map frame is drawn and the game ends with exit code 0.
source "$(dirname "$0")/lib.sh"

start_x
start_game "$DATA_DIR"
wait_window
close_window
press Return
wait_colour names_rejected 200 280 400 30 'rgb(255,0,0)' >/dev/null
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on a close request during the name screens"
press Escape
wait_exit
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC, not 0"
echo "PASS"
