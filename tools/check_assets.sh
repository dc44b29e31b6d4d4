#!/bin/sh
# Fails when the committed pictures, sound or resource file differ from what
# tools/make_assets.py makes now (someone edited one without the other), or
# when the committed pictures break the art's rules: every map and floor
# frame fully opaque, every enemy inside a transparent one-pixel margin of its
# cell, standing out on both ground tiles and changing its outline from step
# to step, and the border leaving the map view and the panel's light green
# alone (tools/make_assets.py --check says which frame and why).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$root/tools/make_assets.py" --out "$tmp"
status=0
for f in ostrivale.xml images/player.png images/border.png images/maptiles.png \
         images/enemies.png images/bldtiles.png resources/attack.wav; do
    if ! cmp -s "$tmp/$f" "$root/data/$f"; then
        echo "data/$f is out of date: run python3 tools/make_assets.py" >&2
        status=1
    fi
done
python3 "$root/tools/make_assets.py" --check "$root/data" || status=1
exit $status
