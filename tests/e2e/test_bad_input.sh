# Broken data or no display: a clear console message and exit code -1, never
# a crash or a hang. The fourth argument names the case; the message must
# hold every part in expect.
source "$(dirname "$0")/lib.sh"
CASE=$4

dir=$(copy_data)
first_image() {
	grep -o 'file="[^"]*"' "$dir/ostrivale.xml" | head -n 1 | cut -d'"' -f2
}

case "$CASE" in
missing_resource_file)
	rm "$dir/ostrivale.xml"
	expect=("ostrivale.xml")
	;;
not_xml)
	printf 'this is not a resource file\n' >"$dir/ostrivale.xml"
	expect=("ostrivale.xml")
	;;
missing_sprite)
	sed -i 's/name="spr_player"/name="spr_somebody"/' "$dir/ostrivale.xml"
	expect=("Game/spr_player")
	;;
missing_image)
	image=$(first_image)
	rm "$dir/$image"
	expect=("$(basename "$image")")
	;;
grid_overflow)
	# 536870913 frames of 32 pixels wrap round to 32 pixels in int arithmetic.
	sed -i '/spr_maptiles/s/array="[^"]*"/array="536870913,1"/' "$dir/ostrivale.xml"
	grep -q 'array="536870913,1"' "$dir/ostrivale.xml" || fail "the map tiles' grid was not found"
	expect=("Game/spr_maptiles" "ostrivale.xml" "reaches past")
	;;
grid_number_too_big)
	sed -i '/spr_maptiles/s/size="[^"]*"/size="4294967328,32"/' "$dir/ostrivale.xml"
	grep -q 'size="4294967328,32"' "$dir/ostrivale.xml" || fail "the map tiles' grid was not found"
	expect=("Game/spr_maptiles" "ostrivale.xml" "bad size" "4294967328,32")
	;;
too_few_frames)
	# The start cell and the cells round it are frames 5 and 6 of the map
	# tiles: the game draws them on its first frame after the name screens.
	sed -i '/spr_maptiles/s/array="[^"]*"/array="5,1"/' "$dir/ostrivale.xml"
	grep -q 'array="5,1"' "$dir/ostrivale.xml" || fail "the map tiles' grid was not found"
	expect=("Game/spr_maptiles" "ostrivale.xml" "no frame" "5 frames (0 to 4)")
	;;
nested_sections)
	# 100,000 sections, one in the other, after the game's own.
	grep -v '</resources>' "$dir/ostrivale.xml" >"$WORK/head.xml"
	{
		cat "$WORK/head.xml"
		printf '<section name="s">%.0s' $(seq 1 100000)
		printf '</section>%.0s' $(seq 1 100000)
		echo '</resources>'
	} >"$dir/ostrivale.xml"
	expect=("ostrivale.xml" "nested deeper")
	;;
fifo_image)
	image=$(first_image)
	rm "$dir/$image"
	mkfifo "$dir/$image"
	expect=("$(basename "$image")" "not a regular file")
	;;
duplicate_id)
	sed -i 's|</section>|<sprite name="spr_player"><image file="images/border.png"/></sprite></section>|' \
		"$dir/ostrivale.xml"
	expect=("Game/spr_player" "defined twice" "ostrivale.xml")
	;;
no_display)
	expect=("display")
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
	if [ "$CASE" = too_few_frames ]; then
		wait_window
		pass_name_screens
	fi
fi

wait_exit
[ "$GAME_RC" = 255 ] || fail "exit code $GAME_RC, not -1 (255)"
for part in "${expect[@]}"; do
	grep -q -F -- "$part" "$WORK/game.log" || fail "the console message does not mention '$part'"
done
grep -q "Press any key" "$WORK/game.log" || fail "the console showed no close prompt"
if grep -q -E 'Segmentation|Aborted|terminate called' "$WORK/game.log"; then
	fail "the game crashed"
fi
echo "PASS"
