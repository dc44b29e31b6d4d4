# The game started with standard input, output and error closed: it still
# plays and ends cleanly (its console lines must not go into the X connection,
# which would otherwise take a closed descriptor), and broken data still ends
# with exit code -1 rather than a hang or an X error. The fourth argument
# names the case.
source "$(dirname "$0")/lib.sh"
CASE=$4

# start_closed DIR: the game with DIR as working directory and descriptors
# 0, 1 and 2 closed.
start_closed() {
	(cd "$1" && exec "$GAME" <&- >&- 2>&-) &
	GAME_PID=$!
}

start_x
case "$CASE" in
play)
	start_closed "$DATA_DIR"
	wait_window
	pass_name_screens
	frame=$(wait_drawn frame 40 40 592 400)
	at_least "$(mean_in "$frame" 40 40 592 400)" 0.08 "brightness of the map view"
	close_window
	wait_exit 20
	[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC after a close request, not 0"
	;;
bad_data)
	dir=$(copy_data)
	sed -i 's/name="spr_player"/name="spr_somebody"/' "$dir/ostrivale.xml"
	start_closed "$dir"
	wait_exit 30
	[ "$GAME_RC" = 255 ] || fail "exit code $GAME_RC, not -1 (255)"
	;;
*)
	fail "unknown case $CASE"
	;;
esac
echo "PASS"
