#!/usr/bin/env bash
# Builds the StrToInt fuzzer with clang and runs it for a fixed number of
# inputs, seeded, starting from a copy of the committed corpus (libFuzzer adds
# the inputs it finds to its corpus directory; the committed one stays as is).
#
#   tests/fuzz/run.sh [runs]          default 200000
#
# FUZZ_BUILD_DIR chooses the build directory (default build-fuzz at the top).
# A failing input is saved there as crash-<hash>; replay it with
#   build-fuzz/strtoint_fuzzer build-fuzz/crash-<hash>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs="${1:-200000}"
build="${FUZZ_BUILD_DIR:-$here/../../build-fuzz}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -R "$here/corpus" "$work/corpus"
"$build/strtoint_fuzzer" -seed=1 -runs="$runs" -print_final_stats=1 \
  -artifact_prefix="$build/" "$work/corpus"
