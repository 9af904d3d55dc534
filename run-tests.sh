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

# The whole suite once more under AddressSanitizer, with leak checks, and
# UndefinedBehaviorSanitizer; any report fails the run.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMBELLO_SANITIZE=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2
