# The attack sound missing or broken: the game plays on until the player's
# first blow, which reads the sound; that blow ends the game with a message
# naming the file, the close prompt and exit code -1. The fourth argument
# names the case: missing or corrupt.
#
# The clock is fixed, so the game's seed is known: e2e_plan_journey plays the
# same game headless and gives the keys to a first blow.
source "$(dirname "$0")/lib.sh"
CASE=$4
PLANNER="$(dirname "$CLOSE_TOOL")/e2e_plan_journey"

dir=$(copy_data)
case "$CASE" in
missing) rm "$dir/resources/attack.wav" ;;
corrupt) printf 'RIFF\x10\x00\x00\x00WAVEjunk that is not a sound' >"$dir/resources/attack.wav" ;;
*) fail "unknown case $CASE" ;;
esac

# A second of the fixed clock whose game brings an enemy soon.
plan_clock "$PLANNER" blow BLOW_KEYS 80

start_x
clock_env "$CLOCK"
start_game "$dir" "${CLOCK_ENV[@]}"
wait_window
pass_name_screens
wait_drawn map 40 40 592 400 >/dev/null
# The game may be gone before the last key's release reaches it.
# shellcheck disable=SC2086
press $KEYS 2>/dev/null || true
wait_exit 30
[ "$GAME_RC" = 255 ] || fail "exit code $GAME_RC, not -1 (255)"
grep -q -F "Can't load sound 'resources/attack.wav'" "$WORK/game.log" || fail "the message does not name resources/attack.wav"
grep -q "Press any key" "$WORK/game.log" || fail "the console showed no close prompt"
if grep -q -E 'Segmentation|Aborted|terminate called' "$WORK/game.log"; then
	fail "the game crashed"
fi
echo "PASS"
