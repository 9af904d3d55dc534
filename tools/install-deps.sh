#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need,
# and only those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-dejavu-core fonts-dejavu-extra
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils xclip openbox wmctrl imagemagick
  dbus dbus-x11 at-spi2-core python3-pyatspi
)
if [ "${1:-}" = "--test" ]; then
  packages+=(clang libclang-rt-14-dev devscripts hyperfine desktop-file-utils appstream dpkg-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
