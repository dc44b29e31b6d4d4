#!/bin/sh
# Fails when the committed pictures, sound or resource file differ from what
# tools/make_assets.py makes now (someone edited one without the other).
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
exit $status
