#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need,
# asking apt only when something is missing.
set -euo pipefail

packages=(
	cmake g++ make
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
	libpugixml-dev libfontconfig-dev libasound2-dev libx11-dev fonts-liberation
	libgtest-dev libbenchmark-dev
)
if [ "${1:-}" = test ]; then
	packages+=(xvfb xauth xdotool imagemagick sox libfaketime libx11-dev python3 clang-14 libclang-rt-14-dev valgrind libxdamage-dev libgl1-mesa-dri heaptrack libpng-dev)
fi

missing=()
for p in "${packages[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
		missing+=("$p")
	fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
