# Shared helpers of the end-to-end scenarios: a private Xvfb server, the real
# game started in a working directory, keys by xdotool, screenshots by
# e2e_screenshot, pictures compared by ImageMagick. Scenarios source this
# file with: GAME DATA_DIR CLOSE_TOOL; the other test tools are built beside
# CLOSE_TOOL.
set -euo pipefail

GAME=$1
DATA_DIR=$2
CLOSE_TOOL=$3
TOOLS=$(dirname "$CLOSE_TOOL")
SCREENSHOT_TOOL=$TOOLS/e2e_screenshot
IDLE_TOOL=$TOOLS/e2e_idle_wait
WORK=$(mktemp -d /tmp/ostrivale-e2e.XXXXXX)
XVFB_PID=
GAME_PID=
WINDOW=
# The game's own process, the owner of WINDOW: GAME_PID may be a wrapper
# (heaptrack's script) around it.
WINDOW_PID=
# The entry screen's label, yellow: the game's first frame.
ENTRY_LABEL=(150 250 250 40 'rgb(255,255,0)')

cleanup() {
	if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
		kill -9 "$GAME_PID" 2>/dev/null || true
	fi
	if [ -n "$XVFB_PID" ]; then
		kill "$XVFB_PID" 2>/dev/null || true
		wait "$XVFB_PID" 2>/dev/null || true
	fi
	if [ -n "${KEEP_E2E:-}" ]; then
		echo "screenshots and logs kept in $WORK"
	else
		rm -rf "$WORK"
	fi
}
trap cleanup EXIT

fail() {
	echo "FAIL: $*" >&2
	if [ -f "$WORK/game.log" ]; then
		echo "--- game output ---" >&2
		cat "$WORK/game.log" >&2
	fi
	if [ -s "$WORK/shots.log" ]; then
		echo "--- screenshot errors ---" >&2
		tail -n 5 "$WORK/shots.log" >&2
	fi
	exit 1
}

# wait_for WHAT COMMAND...: runs COMMAND until it succeeds, however long a
# busy machine takes. Only a hang ends the wait: after HANG_GUARD seconds the
# scenario fails with "WHAT". Conditions that can never come true any more
# (the game or the server gone) fail at once inside COMMAND.
# A condition may leave a word on its last failure in WAIT_DETAIL.
HANG_GUARD=${HANG_GUARD:-90}
WAIT_DETAIL=
wait_for() {
	local what=$1 deadline=$((SECONDS + HANG_GUARD))
	shift
	WAIT_DETAIL=
	until "$@"; do
		[ "$SECONDS" -lt "$deadline" ] || fail "$what (still waiting after $HANG_GUARD s${WAIT_DETAIL:+; last: $WAIT_DETAIL})"
		sleep 0.1
	done
}

display_ready() {
	local number
	number=$(head -n 1 "$WORK/display" 2>/dev/null || true)
	if [ -n "$number" ]; then
		export DISPLAY=":$number"
		return 0
	fi
	if ! kill -0 "$XVFB_PID" 2>/dev/null; then
		cat "$WORK/xvfb.log" >&2
		fail "could not start Xvfb"
	fi
	return 1
}

# Xvfb picks a free display number itself (-displayfd), so scenarios that
# run side by side never share or steal a server. An X server whose last
# client leaves resets, dropping every connection: until the game has
# connected, each xdotool call is such a last client, and a game connecting
# during the reset would find no display. -noreset keeps the server up.
start_x() {
	Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
	XVFB_PID=$!
	wait_for "Xvfb gave no display number" display_ready
}

# clock_env TIME: sets CLOCK_ENV to the environment that gives the game a
# clock of its own (libfaketime): "YYYY-MM-DD hh:mm:ss" stands still, with
# a leading @ it runs on from there; monotonic time stays real. The library
# is preloaded directly: faketime's wrapper names a semaphore after its
# process ID and leaves it behind when it is killed, and a later wrapper that
# gets the same ID then can't start.
clock_env() {
	compgen -G '/usr/lib/*/faketime/libfaketime.so.1' >/dev/null || fail "libfaketime is not installed"
	# shellcheck disable=SC2016 # $LIB is the dynamic loader's, not the shell's
	CLOCK_ENV=('LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1' "FAKETIME=$1" FAKETIME_DONT_FAKE_MONOTONIC=1)
}

# A copy of the game's data in its own directory, for scenarios that break it.
copy_data() {
	local dir="$WORK/data"
	rm -rf "$dir"
	cp -r "$DATA_DIR" "$dir"
	echo "$dir"
}

# start_game DIR [env assignments...]: the game with DIR as working directory.
start_game() {
	local dir=$1
	shift
	(cd "$dir" && exec env "$@" "$GAME" </dev/null >"$WORK/game.log" 2>&1) &
	GAME_PID=$!
}

# shot_of WINDOW FILE: what the window shows, as a PNG; fails when the
# window is gone.
shot_of() {
	"$SCREENSHOT_TOOL" "$1" "$2"
}

# A window of the game that shows the entry screen's label; sets WINDOW.
# The game draws nothing before that screen, and may replace the first window
# it opens (a renderer that needs another kind of window) until it draws: a
# window with the label in it is the one that stays. Never fails the scenario.
entry_window() {
	local found
	for found in $(xdotool search --onlyvisible --name '^Ostrivale$' 2>/dev/null || true); do
		shot_of "$found" "$WORK/first_frame.png" 2>>"$WORK/shots.log" || continue
		if has_colour "$WORK/first_frame.png" "${ENTRY_LABEL[@]}"; then
			WINDOW=$found
			return 0
		fi
	done
	return 1
}

window_shown() {
	if ! entry_window; then
		kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared"
		return 1
	fi
	WINDOW_PID=$(xdotool getwindowpid "$WINDOW" 2>/dev/null) || return 1
	xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW" 2>/dev/null
}

# The game's window, once its first frame (the entry screen) is in it:
# scenarios go on from the entry screen without waiting for it again.
wait_window() {
	wait_for "the game window did not appear" window_shown
}

game_ended() {
	! kill -0 "$GAME_PID" 2>/dev/null
}

# Waits for the game to end and sets GAME_RC to its exit code (as the shell
# sees it: -1 is 255).
GAME_RC=
wait_exit() {
	wait_for "the game did not end" game_ended
	GAME_RC=0
	wait "$GAME_PID" || GAME_RC=$?
	GAME_PID=
}

close_window() {
	"$CLOSE_TOOL" "$WINDOW"
}

# A key that ends the game may take its window away before the key is
# released: that is no fault as long as the game has ended (wait_exit then
# checks how).
press() {
	if ! xdotool key --window "$WINDOW" --delay 60 "$@" 2>>"$WORK/keys.log"; then
		if kill -0 "$GAME_PID" 2>/dev/null && xdotool getwindowname "$WINDOW" >/dev/null 2>&1; then
			fail "xdotool could not send $*: $(tail -n 3 "$WORK/keys.log")"
		fi
	fi
}

type_text() {
	xdotool type --window "$WINDOW" --delay 60 "$1"
}

shot() {
	local file="$WORK/$1.png"
	shot_of "$WINDOW" "$file"
	echo "$file"
}

region_drawn() {
	local file
	kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before it drew"
	file=$(shot "$1" 2>>"$WORK/shots.log") || return 1
	awk -v v="$(mean_in "$file" "$2" "$3" "$4" "$5")" 'BEGIN { exit !(v > 0.02) }'
}

# The game waits for input, every key it was sent handled and drawn: its
# main thread is in the frame loop's idle wait. xdotool returns only once the
# server has answered it, and the server has passed its keys on to the game
# by then.
game_idle() {
	local call=
	if ! read -r call 2>/dev/null <"/proc/$WINDOW_PID/task/$WINDOW_PID/syscall"; then
		kill -0 "$WINDOW_PID" 2>/dev/null || fail "the game ended before its screen settled"
		fail "can't read /proc/$WINDOW_PID/task/$WINDOW_PID/syscall to tell whether the game is waiting"
	fi
	WAIT_DETAIL="the game is not waiting for input: $call"
	"$IDLE_TOOL" "$call"
}

# The game idle and two screenshots in a row alike, each taken while it was
# idle: it has drawn all it will for now, and the X server has shown it.
# Leaves the later one in NAME.png.
screen_settled() {
	local earlier="$WORK/$1.earlier.png"
	kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its screen settled"
	game_idle || return 1
	rm -f "$earlier"
	if [ -f "$WORK/$1.png" ]; then
		mv "$WORK/$1.png" "$earlier"
	fi
	shot "$1" >/dev/null 2>>"$WORK/shots.log" || return 1
	[ -f "$earlier" ] || return 1
	WAIT_DETAIL=$(compare -metric AE "$earlier" "$WORK/$1.png" null: 2>&1 || true)
	[ "$WAIT_DETAIL" = 0 ]
}

# wait_drawn NAME X Y W H: screenshots until the region is no longer black
# (a busy machine may take a while for the first frame), then until the
# screen settles; prints the file of the settled screen.
wait_drawn() {
	wait_for "nothing was drawn at $4x$5+$2+$3" region_drawn "$@"
	settled "$1"
}

# mean_in FILE X Y W H: mean brightness (0..1) of a region.
mean_in() {
	convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -format '%[fx:mean]' info:
}

# share_of FILE X Y W H COLOUR [FUZZ%]: share (0..1) of the region's pixels that are COLOUR.
share_of() {
	convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz "${7:-8}%" -fill white -opaque "$6" \
		-fill black +opaque white -colorspace gray -format '%[fx:mean]' info:
}

# box_of FILE X Y W H COLOUR: the bounding box "W H X Y" of the region's
# pixels of that colour, in window coordinates.
box_of() {
	convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz 20% -fill white -opaque "$6" -fill black +opaque white \
		-format '%@' info: | awk -F'[x+]' -v ox="$2" -v oy="$3" '{ print $1, $2, $3 + ox, $4 + oy }'
}

# at_least VALUE LIMIT WHAT: fails unless VALUE >= LIMIT.
at_least() {
	awk -v v="$1" -v l="$2" 'BEGIN { exit !(v >= l) }' || fail "$3: $1 is below $2"
}

at_most() {
	awk -v v="$1" -v l="$2" 'BEGIN { exit !(v <= l) }' || fail "$3: $1 is above $2"
}

# has_colour FILE X Y W H COLOUR: the region shows some of that colour.
has_colour() {
	awk -v v="$(share_of "$@" 4)" 'BEGIN { exit !(v > 0.001) }'
}

region_shows() {
	local file
	kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before $6 appeared"
	file=$(shot "$1" 2>>"$WORK/shots.log") || return 1
	has_colour "$file" "$2" "$3" "$4" "$5" "$6"
}

# wait_colour NAME X Y W H COLOUR: screenshots until the region shows that
# colour (a screen that has changed); prints the file.
wait_colour() {
	wait_for "no $6 appeared at $4x$5+$2+$3" region_shows "$@"
	echo "$WORK/$1.png"
}

# Through both name screens from the entry screen: Enter, then any key.
pass_name_screens() {
	press Return
	wait_colour names_rejected 200 280 400 30 'rgb(255,0,0)' >/dev/null
	press space
}

# settled NAME: screenshots until the game has handled and drawn every key
# sent; prints the file.
settled() {
	rm -f "$WORK/$1.png"
	wait_for "the screen did not settle for $1" screen_settled "$1"
	echo "$WORK/$1.png"
}

# differing FILE1 FILE2 X Y W H: share (0..1) of the region's pixels that differ.
differing() {
	local ae
	convert "$1" -crop "$5x$6+$3+$4" +repage "$WORK/differ.1.png"
	convert "$2" -crop "$5x$6+$3+$4" +repage "$WORK/differ.2.png"
	ae=$(compare -metric AE "$WORK/differ.1.png" "$WORK/differ.2.png" null: 2>&1 || true)
	awk -v ae="$ae" -v n="$(($5 * $6))" 'BEGIN { printf "%.4f\n", ae / n }'
}

# plan_clock PLANNER JOURNEY KEYS_VARIABLE LIMIT: the first second of a fixed
# clock (12:00:01 to 12:00:10 on 1 March 2026) whose game the planner can play
# through the journey within LIMIT keys; sets CLOCK and KEYS.
plan_clock() {
	local second candidate plan
	CLOCK= KEYS=
	for second in 01 02 03 04 05 06 07 08 09 10; do
		candidate="2026-03-01 12:00:$second"
		if plan=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$1" "$DATA_DIR" "$(date -d "$candidate" +%s)" "$2" 2>/dev/null) &&
			eval "$plan" && [ "$(wc -w <<<"${!3}")" -le "$4" ]; then
			CLOCK=$candidate KEYS=${!3}
			return 0
		fi
	done
	fail "no clock second in ten gives the $2 journey within $4 keys"
}
