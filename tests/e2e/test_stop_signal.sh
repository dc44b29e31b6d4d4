# SIGINT, SIGTERM and SIGHUP end the game at once on every screen, the name
# screens and the error prompt among them, with the signal's own status (as
# the shell sees it: 128 + its number). The fourth argument names the case.
source "$(dirname "$0")/lib.sh"
CASE=$4

# A script's background job starts with SIGINT ignored, and the game keeps
# what it was started ignoring: give it the defaults a terminal's foreground
# job has.
DEFAULTS=--default-signal=INT,TERM,HUP

# stop_with SIGNAL: sends it and waits for the game to end by it.
stop_with() {
	local number
	number=$(kill -l "$1")
	kill "-$1" "$GAME_PID"
	wait_exit
	[ "$GAME_RC" = $((128 + number)) ] || fail "status $GAME_RC after SIG$1, not $((128 + number))"
}

# The game up to its entry screen.
start_at_entry() {
	start_x
	start_game "$DATA_DIR" "$DEFAULTS"
	wait_window
}

case "$CASE" in
entry_term)
	start_at_entry
	stop_with TERM
	;;
rejected_int)
	start_at_entry
	press Return
	wait_colour names_rejected 200 280 400 30 'rgb(255,0,0)' >/dev/null
	stop_with INT
	;;
map_hup)
	start_at_entry
	pass_name_screens
	wait_drawn map 0 0 672 480 >/dev/null
	stop_with HUP
	;;
prompt_int)
	# The error prompt on a pseudo-terminal, answered by Ctrl+C: the game ends
	# by SIGINT and leaves the terminal in line mode with echo.
	dir=$(copy_data)
	rm "$dir/ostrivale.xml"
	start_x
	python3 - "$GAME" "$dir" "$HANG_GUARD" >"$WORK/prompt.log" 2>&1 <<'PY' || fail "$(cat "$WORK/prompt.log")"
import os, pty, select, signal, sys, termios, time

game, workdir, guard = sys.argv[1], sys.argv[2], float(sys.argv[3])

def fail(why):
    print(why)
    sys.exit(1)

def line_mode(fd):
    flags = termios.tcgetattr(fd)[3]
    return bool(flags & termios.ICANON) and bool(flags & termios.ECHO)

pid, master = pty.fork()
if pid == 0:
    os.chdir(workdir)
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, signal.SIG_DFL)
    os.execv(game, [game])

# Deadlines only guard against a hang; no pace is checked.
deadline = time.monotonic() + guard
out = b""
while b"Press any key" not in out:
    if time.monotonic() > deadline:
        fail("no close prompt; the console showed: %r" % out)
    ready, _, _ = select.select([master], [], [], 0.5)
    if ready:
        try:
            data = os.read(master, 4096)
        except OSError:
            data = b""
        if not data:
            fail("the game ended before its close prompt; the console showed: %r" % out)
        out += data
if b"ostrivale.xml" not in out:
    fail("the console message does not name ostrivale.xml: %r" % out)
while line_mode(master):
    if time.monotonic() > deadline:
        fail("the prompt never took the terminal out of line mode")
    time.sleep(0.05)

os.write(master, b"\x03")
while True:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    if time.monotonic() > deadline:
        os.kill(pid, signal.SIGKILL)
        fail("Ctrl+C at the close prompt did not end the game")
    time.sleep(0.05)
if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signal.SIGINT:
    fail("the game did not end by SIGINT (status %d)" % status)
if not line_mode(master):
    fail("the terminal was left without line mode or echo")
PY
	;;
*)
	fail "unknown case $CASE"
	;;
esac
echo "PASS"
