#!/usr/bin/env bash
# Builds the benchmarks in Release, in build-bench, and runs them.
#
#   bench/run.sh                 every group
#   bench/run.sh conversion      only the groups named
#
# Each group is a function bench_<name> that builds what it needs and runs it;
# to add one, write the function and add its name to `groups`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
groups=(conversion startup steps colour turn)

configure() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTRAMBELLO_BUILD_TESTS=OFF -DTRAMBELLO_BUILD_BENCH=ON >/dev/null
}

# StrToInt against std::from_chars, time per call and ratio.
bench_conversion() {
  cmake --build "$build" -j2 --target conversion_bench
  # Short repetitions in random order, so that load from elsewhere on the
  # machine falls on both sides alike; the ratio uses the medians.
  "$build/bench/conversion_bench" --benchmark_repetitions=20 --benchmark_min_time=0.1 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
}

# Runs a command on a private Xvfb with a private session bus, as on a desktop.
on_private_desktop() {
  dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -br -nolisten tcp" "$@"
}

# Exec to first painted frame, and peak resident memory, of the game against
# its stock-widget peer, its content painted by a plain widget and the least
# Qt program with a window of its size, on a private Xvfb and session bus;
# 30 interleaved rounds.
bench_startup() {
  cmake --build "$build" -j2 --target trambello peer_window painted_window bare_window startup_driver
  "$build/bench/startup_driver" 30 TRAMBELLO "$PWD/$build/app/trambello" \
    peer_window "$PWD/$build/bench/peer_window" painted_window "$PWD/$build/bench/painted_window" \
    bare_window "$PWD/$build/bench/bare_window"
}

# Start-up split into steps inside fresh processes: what each part costs.
bench_steps() {
  cmake --build "$build" -j2 --target startup_steps
  on_private_desktop "$build/bench/startup_steps" 20 app,bare,show app,painted,show app,peer,show \
    app,icon-own,a11y,form,show app,icon-qt,a11y,form,show \
    app,fonts,definition,picture-own,form,show app,picture-qt,picture-own
}

# From a colour change to its frame on the X server, for the three windows.
bench_colour() {
  cmake --build "$build" -j2 --target color_change_bench
  on_private_desktop "$build/bench/color_change_bench" 40
}

# A guess turn without its dialogs on the real window, repaint included,
# against a full repaint of a bare window of the same size. The bell goes
# to a sound server that is not there, so no sound is started or waited for.
bench_turn() {
  cmake --build "$build" -j2 --target turn_bench
  QT_QPA_PLATFORM=offscreen PULSE_SERVER=unix:/nonexistent/trambello-bench "$build/bench/turn_bench" --benchmark_repetitions=20 --benchmark_min_time=0.1 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
}

for group in "${@:-${groups[@]}}"; do
  declare -F "bench_$group" >/dev/null || { echo "unknown benchmark group: $group" >&2; exit 2; }
done
configure
for group in "${@:-${groups[@]}}"; do
  echo "== $group"
  "bench_$group"
done
