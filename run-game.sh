#!/usr/bin/env bash
# Installs what is missing, builds trambello and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAMBELLO_BUILD_TESTS=OFF
cmake --build build --target trambello
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "trambello is built at build/app/trambello, but there is no display here."
  echo "Run it from a desktop session, or under a virtual X server:"
  echo "  xvfb-run -s '-screen 0 1280x1024x24' build/app/trambello"
  exit 1
fi
exec build/app/trambello
