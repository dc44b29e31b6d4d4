# The game starts in a real window on its name screens, then draws the map
# view with its border, the side panel and an empty log, and ends with exit
# code 0 on a close request.
source "$(dirname "$0")/lib.sh"

start_x
start_game "$DATA_DIR"
wait_window

# The entry screen: the label in yellow ends at x 390; what is typed stands
# in green from x 410.
entry=$(wait_colour names_entry "${ENTRY_LABEL[@]}")
read -r w h x y <<<"$(box_of "$entry" 0 250 800 40 'rgb(255,255,0)')"
# The colon sits in the middle of its cell: its ink ends a few pixels early.
[ $((x + w)) -ge 382 ] && [ $((x + w)) -le 390 ] || fail "the label ends at x $((x + w)), not 390"
type_text "Hero"
typed=$(settled typed)
read -r w h x y <<<"$(box_of "$typed" 395 250 405 40 'rgb(0,128,0)')"
[ "$x" -ge 410 ] && [ "$x" -le 413 ] && [ "$w" -ge 40 ] || fail "the typed name stands at x $x, $w wide"

# The rejection screen: the generated name in red, centred on x 400.
press Return
rejected=$(wait_colour names_rejected 200 280 400 30 'rgb(255,0,0)')
read -r w h x y <<<"$(box_of "$rejected" 0 270 800 40 'rgb(255,0,0)')"
centre2=$((2 * x + w))
[ "$centre2" -ge 796 ] && [ "$centre2" -le 804 ] || fail "the name is centred on $((centre2 / 2)), not 400"
at_least "$(share_of "$rejected" 0 190 800 60 'rgb(255,255,0)' 4)" 0.01 "yellow lines above the name"

# Any key goes on to the map.
press space
frame=$(wait_drawn frame 40 40 592 400)

geometry=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ { print $2 }')
[ "$geometry" = "800x600" ] || fail "window size is $geometry, not 800x600"

# The map view is drawn, not left black.
at_least "$(mean_in "$frame" 40 40 592 400)" 0.08 "brightness of the map view"
# The player's name and three numbers stand light green on the panel.
at_least "$(share_of "$frame" 672 20 128 200 'rgb(144,238,144)' 20)" 0.004 "light green text on the panel"
# Each panel text is centred on x 736; the numbers (no descenders) stand on
# their baselines.
for baseline in 45 100 155 210; do
	read -r w h x y <<<"$(box_of "$frame" 672 $((baseline - 30)) 128 40 'rgb(144,238,144)')"
	centre2=$((2 * x + w))
	[ "$centre2" -ge 1469 ] && [ "$centre2" -le 1475 ] || fail "panel text at y $baseline is centred on $((centre2 / 2)), not 736"
	if [ "$baseline" != 45 ] && { [ $((y + h)) -lt $((baseline - 1)) ] || [ $((y + h)) -gt $((baseline + 1)) ]; }; then
		fail "panel text at y $baseline ends at row $((y + h)), not on its baseline"
	fi
done
# Nothing has been logged yet: the log area under the map is black.
at_most "$(mean_in "$frame" 0 484 800 116)" 0.01 "brightness of the empty log"

close_window
wait_exit
[ "$GAME_RC" = 0 ] || fail "exit code $GAME_RC after a close request, not 0"
# A normal end closes the console without its close prompt.
if grep -q "Press any key" "$WORK/game.log"; then
	fail "the console showed its close prompt after a normal end"
fi
echo "PASS"
