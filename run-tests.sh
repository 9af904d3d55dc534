#!/usr/bin/env bash
# Installs what is missing, builds trambello with its tests and runs them all:
# unit tests, widget tests on the offscreen platform and the end-to-end tests
# of the real program under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --test
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests
ctest --test-dir build-tests --output-on-failure -j2
