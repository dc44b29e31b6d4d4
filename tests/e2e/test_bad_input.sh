# Broken data or no display: a clear console message and exit code -1, never
# a crash or a hang. The fourth argument names the case.
source "$(dirname "$0")/lib.sh"
CASE=$4

dir=$(copy_data)
first_image() {
	grep -o 'file="[^"]*"' "$dir/ostrivale.xml" | head -n 1 | cut -d'"' -f2
}

case "$CASE" in
missing_resource_file)
	rm "$dir/ostrivale.xml"
	expect="ostrivale.xml"
	;;
not_xml)
	printf 'this is not a resource file\n' >"$dir/ostrivale.xml"
	expect="ostrivale.xml"
	;;
missing_sprite)
	sed -i 's/name="spr_player"/name="spr_somebody"/' "$dir/ostrivale.xml"
	expect="Game/spr_player"
	;;
missing_image)
	image=$(first_image)
	rm "$dir/$image"
	expect=$(basename "$image")
	;;
no_display)
	expect="display"
	;;
*)
	fail "unknown case $CASE"
	;;
esac

if [ "$CASE" = no_display ]; then
	start_game "$dir" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
else
	start_x
	start_game "$dir"
fi

wait_exit
[ "$GAME_RC" = 255 ] || fail "exit code $GAME_RC, not -1 (255)"
grep -q -F -- "$expect" "$WORK/game.log" || fail "the console message does not mention '$expect'"
if grep -q -E 'Segmentation|Aborted|terminate called' "$WORK/game.log"; then
	fail "the game crashed"
fi
echo "PASS"
