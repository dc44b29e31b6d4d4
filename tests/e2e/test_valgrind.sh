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

# Under Valgrind everything is some thirty times slower: the harness's waits
# give up on a hang only after ten minutes.
HANG_GUARD=600

start_x
clock_env "$CLOCK"
start_game "$DATA_DIR" "${CLOCK_ENV[@]}" \
	valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
	--errors-for-leak-kinds=definite,indirect,possible --error-exitcode=99 --num-callers=40 \
	--suppressions="$SUPPRESSIONS" --gen-suppressions=all --log-file="$WORK/valgrind.log"
wait_window
type_text "Valgrind"
press Return
wait_colour names_rejected 200 280 400 30 'rgb(255,0,0)' >/dev/null
press space
# The panel's light green numbers: the game is in play.
wait_colour play 672 20 128 200 'rgb(144,238,144)' >/dev/null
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
