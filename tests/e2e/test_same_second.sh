# The clock in seconds is the only seed: two starts in the same second build
# the same world and name the player alike, so their first map frames match.
source "$(dirname "$0")/lib.sh"

start_x
frames=()
# A clock that stands still: a slow start-up never crosses into the next second.
clock_env '2026-03-01 12:00:00'
for run in 1 2; do
	start_game "$DATA_DIR" "${CLOCK_ENV[@]}"
	wait_window
	pass_name_screens
	frames+=("$(wait_drawn "start$run" 40 40 592 400)")
	close_window
	wait_exit
	[ "$GAME_RC" = 0 ] || fail "run $run ended with exit code $GAME_RC"
done

differ=$(compare -metric AE "${frames[0]}" "${frames[1]}" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the two first frames differ in $differ pixels"
echo "PASS"
