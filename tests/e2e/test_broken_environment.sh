# A window or renderer that can't be made, an X protocol error, a driver
# that crashes, an image too large to become a texture: a clear console
# message naming what is at fault and exit code -1, never a raw X error, a
# crash or a picture drawn wrong in silence. The fourth argument names the case.
source "$(dirname "$0")/lib.sh"
CASE=$4

dir=$(copy_data)
env_vars=()
driver=
case "$CASE" in
renderer_refused)
	# An OpenGL renderer whose driver asks the X server for what it refuses,
	# as a driver short of memory does when it falls back to indirect
	# rendering: the stand-in library (broken_gl.cpp) makes that happen.
	driver=$TOOLS/libe2e_gl_refuse.so
	expect="refused a request while making the window's renderer"
	;;
renderer_crashed)
	# An OpenGL driver that crashes making the context.
	driver=$TOOLS/libe2e_gl_crash.so
	expect="Can't make the window's renderer: the graphics driver crashed (renderer opengl)"
	;;
huge_image | huge_image_opengl)
	# Wider than any renderer's largest texture, yet a small file.
	python3 - "$dir/images/player.png" <<'PY'
import struct, sys, zlib
w, h = 16385, 2
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
rows = b"".join(b"\0" + b"\xff\x00\x00\xff" * w for _ in range(h))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
	[ "$CASE" = huge_image_opengl ] && env_vars=(SDL_RENDER_DRIVER=opengl)
	expect="Image 'images/player.png' (16385 x 2) can't become a texture"
	;;
*)
	fail "unknown case $CASE"
	;;
esac

start_x
if [ -n "$driver" ]; then
	[ -f "$driver" ] || fail "the stand-in OpenGL library $driver is not built"
	start_game "$dir" SDL_RENDER_DRIVER=opengl SDL_OPENGL_LIBRARY="$driver"
else
	# The player's picture is first drawn on the map, past the name screens.
	start_game "$dir" "${env_vars[@]}"
	wait_window
	pass_name_screens
fi
wait_exit 60
[ "$GAME_RC" = 255 ] || fail "exit code $GAME_RC, not -1 (255)"
grep -q -F -- "$expect" "$WORK/game.log" || fail "the console message does not say '$expect'"
if grep -q -E 'Segmentation|Aborted|terminate called|X Error of failed request' "$WORK/game.log"; then
	fail "the game crashed or Xlib ended it"
fi
echo "PASS"
