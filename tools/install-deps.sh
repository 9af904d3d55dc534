#!/usr/bin/env bash
# Installs the Debian packages that building and playing need; with --test
# also those of the test command, with --bench those of the benchmarks, with
# --package those of the package checks run by hand (autopkgtest, piuparts,
# dist/check-reproducible.sh). The options combine. Only what is missing is
# installed; apt-get runs as root, or through sudo.
set -euo pipefail

# Building and playing.
packages=(
  cmake ninja-build g++ pkgconf qt6-base-dev qt6-wayland
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  fonts-dejavu-core fonts-dejavu-extra
)

# The tests: GoogleTest; the end-to-end tests' X server, window manager,
# Wayland compositor, sound server, input, screenshots and accessibility; the
# fuzzer's clang; the install, package and hardening checks.
test_packages=(
  libgtest-dev
  xvfb xdotool x11-utils xclip openbox wmctrl imagemagick
  weston pulseaudio pulseaudio-utils
  dbus at-spi2-core python3-pyatspi
  clang libclang-rt-dev
  build-essential debhelper lintian devscripts man-db git
  desktop-file-utils appstream
  qt6ct
  orca speech-dispatcher
)
bench_packages=(libbenchmark-dev xvfb)
# Building the package (its build dependencies, GoogleTest among them), and
# testing it as installed.
package_packages=(build-essential debhelper libgtest-dev git lintian autopkgtest piuparts)
for option in "$@"; do
  case "$option" in
    --test) packages+=("${test_packages[@]}") ;;
    --bench) packages+=("${bench_packages[@]}") ;;
    --package) packages+=("${package_packages[@]}") ;;
    *) echo "usage: $0 [--test] [--bench] [--package]" >&2; exit 2 ;;
  esac
done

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
