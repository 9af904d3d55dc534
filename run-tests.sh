#!/usr/bin/env bash
# Installs what is missing, builds trambello with its tests and runs them all:
# unit tests, widget tests on the offscreen platform and the end-to-end tests
# of the real program under a virtual X server. After each run it lists the
# tests that were skipped, with the reasons they gave.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --test

# run_tests BUILD_DIR [ENV...]: runs one build's tests, then lists the skips.
# A tree with no tests in it fails, and so does a skip for a reason that is
# not one of a build kind's (tests/skips.py).
run_tests() {
  local build=$1 status=0
  shift
  env "$@" ctest --test-dir "$build" --output-on-failure -j2 --no-tests=error \
    --output-junit "$PWD/$build/ctest-results.xml" || status=$?
  tests/skips.py "$build/ctest-results.xml" || status=1
  return $status
}

cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests
run_tests build-tests

# The whole suite once more under AddressSanitizer, with leak checks, and
# UndefinedBehaviorSanitizer; any report fails the run.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMBELLO_SANITIZE=ON
cmake --build build-asan
run_tests build-asan ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
