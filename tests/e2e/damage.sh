#!/usr/bin/env bash
# Frames redrawn by parts in a window's renderer give the pixels of full redraws (the Damage test
# of game_tests, which needs an X display) under a virtual X server.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out" && mkdir -p "$out"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed; skipping"
  exit 0
fi
tests=$(dirname "$bin")/tests/game_tests
unset SDL_VIDEODRIVER
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
xvfb-run -a -s "-screen 0 1280x800x24" "$tests" --gtest_filter='Damage.*InOpenGl' --gtest_brief=1 >"$out/log.txt" 2>&1 || {
  cat "$out/log.txt"
  exit 1
}
grep -q "SKIPPED" "$out/log.txt" && { cat "$out/log.txt"; exit 1; }
echo "damage: ok"
