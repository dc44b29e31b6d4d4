# Journeys through the real game with real key presses, the clock fixed so
# that the world is known: the keys come from plan_journey, which plays the
# same game headless, and the screenshots show what those keys must do.
source "$(dirname "$0")/lib.sh"
PLANNER=$4
JOURNEY=$5

when='2026-03-01 12:00:00'
seed=$(date -d "$when" +%s)
plan=$(cd "$WORK" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$PLANNER" "$DATA_DIR" "$seed" "$JOURNEY") ||
	fail "no plan for the $JOURNEY journey"
eval "$plan"

start_x
# The clock stands still at that second, however long start-up takes.
clock_env "$when"
start_game "$DATA_DIR" "${CLOCK_ENV[@]}"
wait_window

# The map view, without the side panel and the log.
view() { echo 0 0 672 480; }

case "$JOURNEY" in
walk)
	pass_name_screens
	wait_drawn map 40 40 592 400 >/dev/null
	before=$(settled before)
	# shellcheck disable=SC2086
	press $WALK_KEYS
	after=$(settled walked)
	at_least "$(differing "$before" "$after" $(view))" 0.05 "share of the view that changed after two steps"
	# Two steps move the view two cells: what stood 64 pixels ahead now
	# stands where the view began (the player, the frame and enemies aside).
	width=$((672 - 64 * (WALK_DX != 0))) height=$((480 - 64 * (WALK_DY != 0)))
	convert "$before" -crop "${width}x${height}+$((WALK_DX > 0 ? 64 : 0))+$((WALK_DY > 0 ? 64 : 0))" +repage "$WORK/ahead.png"
	convert "$after" -crop "${width}x${height}+$((WALK_DX < 0 ? 64 : 0))+$((WALK_DY < 0 ? 64 : 0))" +repage "$WORK/now.png"
	at_most "$(differing "$WORK/ahead.png" "$WORK/now.png" 0 0 "$width" "$height")" 0.1 \
		"share of the moved view that differs from the view before"

	# shellcheck disable=SC2086
	press $APPROACH_KEYS
	beside=$(settled beside)
	press $BUMP_KEY
	bumped=$(settled bumped)
	[ "$(differing "$beside" "$bumped" 0 0 800 600)" = 0.0000 ] || fail "a step into an obstacle changed the screen"
	;;
building)
	pass_name_screens
	wait_drawn map 40 40 592 400 >/dev/null
	# shellcheck disable=SC2086
	press $TO_DOOR_KEYS
	outside=$(settled outside)
	press $ENTER_KEY
	floor1=$(settled floor1)
	at_least "$(differing "$outside" "$floor1" $(view))" 0.5 "share of the view that changed on entering"
	# shellcheck disable=SC2086
	press $UP_KEYS
	floor2=$(settled floor2)
	at_least "$(differing "$floor1" "$floor2" $(view))" 0.05 "share of the view that changed going up"
	# shellcheck disable=SC2086
	press $DOWN_KEYS
	floor1b=$(settled floor1b)
	at_least "$(differing "$floor2" "$floor1b" $(view))" 0.05 "share of the view that changed going down"
	# shellcheck disable=SC2086
	press $OUT_KEYS
	back=$(settled back)
	[ "$(differing "$outside" "$back" $(view))" = 0.0000 ] ||
		fail "leaving the building did not bring back the view from beside its entrance"
	;;
fight)
	pass_name_screens
	wait_drawn map 40 40 592 400 >/dev/null
	# shellcheck disable=SC2086
	press $FIGHT_KEYS
	fought=$(settled fought)
	# The experience on the panel is the kill's, as wide as its digits.
	read -r w _ <<<"$(box_of "$fought" 672 180 128 40 'rgb(144,238,144)')"
	at_most "$(( (w - EXPERIENCE_WIDTH) * (w - EXPERIENCE_WIDTH) ))" 25 "experience $EXPERIENCE drawn $w pixels wide, not about $EXPERIENCE_WIDTH"
	# Each log line as long as the one the game must have written; the hit,
	# kill and experience lines among them.
	for i in 0 1 2 3 4 5; do
		baseline=$((495 + 15 * (5 - i)))
		line_var=LOG_LINE_$i width_var=LOG_WIDTH_$i
		read -r w _ <<<"$(box_of "$fought" 0 $((baseline - 9)) 800 8 'rgb(255,255,255)')"
		at_most "$(( (w - ${!width_var}) * (w - ${!width_var}) ))" 36 "log row $i (\"${!line_var}\") drawn $w pixels wide, not about ${!width_var}"
	done
	printf '%s\n' "$LOG_LINE_0" "$LOG_LINE_1" "$LOG_LINE_2" "$LOG_LINE_3" "$LOG_LINE_4" "$LOG_LINE_5" >"$WORK/log.txt"
	grep -q '^You have hit the ' "$WORK/log.txt" || fail "no hit line in the planned log"
	grep -q '^You have killed the ' "$WORK/log.txt" || fail "no kill line in the planned log"
	grep -q "^You have gained $EXPERIENCE experience points\$" "$WORK/log.txt" || fail "no experience line in the planned log"
	press Escape
	wait_exit
	[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC after Escape, not 0"
	;;
*)
	fail "no journey $JOURNEY"
	;;
esac
echo "PASS"
