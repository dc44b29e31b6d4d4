# A whole game under Valgrind memcheck: a name typed, both name screens,
# walking, a fight, a building with its stairs up and down, out again and
# Escape. The game must end normally with no invalid read or write and no
# leak of its own; suppressions (tests/valgrind.supp) are for system
# libraries only. The clock is fixed so that e2e_plan_journey can find the keys of
# the tour by playing the same game headless.
source "$(dirname "$0")/lib.sh"
PLANNER="$(dirname "$CLOSE_TOOL")/e2e_plan_journey"
SUPPRESSIONS="$(cd "$(dirname "$0")/.." && pwd)/valgrind.supp"
command -v valgrind >/dev/null || fail "valgrind is not installed"

plan_clock "$PLANNER" tour TOUR_KEYS 150

# Under Valgrind everything is some thirty times slower: longer waits.
wait_window_slow() {
	local i
	for i in $(seq 1 600); do
		WINDOW=$(xdotool search --onlyvisible --name '^Ostrivale$' 2>/dev/null | head -n 1 || true)
		if [ -n "$WINDOW" ]; then
			xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW" || true
			return 0
		fi
		kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared"
		sleep 0.2
	done
	fail "the game window did not appear"
}
# The window is looked up again before each screenshot (SDL may replace its
# first window while it starts), and a screenshot that hangs is given up.
shot() {
	local file="$WORK/$1.png" found
	found=$(xdotool search --onlyvisible --name '^Ostrivale$' 2>/dev/null | tail -n 1 || true)
	[ -n "$found" ] && WINDOW=$found
	timeout 20 import -window "$WINDOW" "$file" 2>/dev/null || true
	echo "$file"
}
wait_colour_slow() {
	local i file
	for i in $(seq 1 300); do
		file=$(shot "$1")
		[ -s "$file" ] || { sleep 0.5; continue; }
		if awk -v v="$(share_of "$file" "$2" "$3" "$4" "$5" "$6" 4)" 'BEGIN { exit !(v > 0.001) }'; then
			return 0
		fi
		kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on the way to $1"
		sleep 0.5
	done
	fail "no $6 appeared at $4x$5+$2+$3"
}

start_x
start_game "$DATA_DIR" FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "$CLOCK" \
	valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
	--errors-for-leak-kinds=definite,indirect,possible --error-exitcode=99 --num-callers=40 \
	--suppressions="$SUPPRESSIONS" --gen-suppressions=all --log-file="$WORK/valgrind.log"
wait_window_slow
wait_colour_slow names_entry 150 250 250 40 'rgb(255,255,0)'
type_text "Valgrind"
press Return
wait_colour_slow names_rejected 200 280 400 30 'rgb(255,0,0)'
press space
# The panel's light green numbers: the game is in play.
wait_colour_slow play 672 20 128 200 'rgb(144,238,144)'
# The game may be gone before the last key's release reaches it.
# shellcheck disable=SC2086
xdotool key --window "$WINDOW" --delay 100 $KEYS 2>/dev/null || true
wait_exit 600
if [ "$GAME_RC" != 0 ]; then
	echo "--- valgrind ---" >&2
	cat "$WORK/valgrind.log" >&2
	fail "exit code $GAME_RC, not 0 (99: Valgrind found errors)"
fi
grep -q "ERROR SUMMARY: 0 errors" "$WORK/valgrind.log" || {
	cat "$WORK/valgrind.log" >&2
	fail "Valgrind reported errors"
}
grep -E "definitely lost|indirectly lost|possibly lost|ERROR SUMMARY" "$WORK/valgrind.log" | sed 's/^==[0-9]*== *//'
echo "PASS"
