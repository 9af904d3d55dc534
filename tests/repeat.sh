#!/usr/bin/env bash
# Runs one CTest entry many times in a row, optionally while every core is
# kept busy, and counts the runs that fail: a fault that shows once in ten
# runs is found here before CI finds it. Every run goes on whatever the one
# before did; the output of each failing run is kept.
#
#   tests/repeat.sh BUILD_DIR TEST COUNT [--load]
#   tests/repeat.sh build-tests e2e.gnome-wayland.game 200 --load
#
# TEST is a whole CTest name. --load keeps one busy loop per core running
# meanwhile, as a build beside the tests would. Ends with one line of counts;
# the status is 0 only when every run passed.
set -uo pipefail

if [ $# -lt 3 ] || { [ $# -eq 4 ] && [ "$4" != --load ]; } || [ $# -gt 4 ]; then
  echo "usage: $0 BUILD_DIR TEST COUNT [--load]" >&2
  exit 2
fi
build=$1 test=$2 count=$3 load=${4:-}
case $count in '' | *[!0-9]*) echo "repeat: COUNT must be a number" >&2; exit 2 ;; esac
# Exactly one entry, or the count means nothing.
found=$(ctest --test-dir "$build" -N -R "^${test//./\\.}\$" | grep -c "Test *#")
[ "$found" -eq 1 ] || { echo "repeat: '$test' names $found tests in $build, not one" >&2; exit 2; }

kept=$(mktemp -d "${TMPDIR:-/tmp}/repeat-$test.XXXXXX")
busy=()
stop_load() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null
}
trap stop_load EXIT
if [ -n "$load" ]; then
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    busy+=($!)
  done
fi

failed=0 skipped=0
for run in $(seq "$count"); do
  ctest --test-dir "$build" -R "^${test//./\\.}\$" --output-on-failure >"$kept/run-$run.txt" 2>&1
  if grep -q "tests passed, 0 tests failed" "$kept/run-$run.txt"; then
    if grep -q "\*\*\*Skipped" "$kept/run-$run.txt"; then
      skipped=$((skipped + 1))
    else
      rm "$kept/run-$run.txt"
    fi
    echo "repeat: $test run $run of $count passed"
  else
    failed=$((failed + 1))
    echo "repeat: $test run $run of $count FAILED; its output: $kept/run-$run.txt"
  fi
done

echo "repeat: $test: $((count - failed - skipped)) passed, $failed failed, $skipped skipped" \
  "in $count runs${load:+ under load}"
[ "$failed" -eq 0 ] && [ "$skipped" -eq 0 ] || exit 1
rmdir "$kept" 2>/dev/null || true
