#!/usr/bin/env bash
# The real window under a virtual X server, drawn by the CPU into its own pixels and by OpenGL: it
# opens, runs its frames and closes by itself. The statistics leave out the first frames, and
# OpenGL on a software rasteriser under a loaded machine draws few: the count asked for is small.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out" && mkdir -p "$out"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed; skipping the window run"
  exit 0
fi
unset SDL_VIDEODRIVER
# The X client libraries and the GL driver that SDL loads keep allocations for the life of the
# process; under the sanitizers that is reported as leaks that are not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
for drawing in cpu gpu; do
  mkdir -p "$out/$drawing"
  stats=$(xvfb-run -a -s "-screen 0 1280x800x24" "$bin" --data-dir "$out/$drawing/data" --quit-after 2500 \
    --stats --drawing "$drawing" --promo-server http://127.0.0.1:9 --record "$out/$drawing/session.txt" \
    2>"$out/$drawing/stderr.txt")
  echo "$drawing: $stats"
  grep -qE "^frames [0-9]+, median" <<<"$stats"
  frames=$(sed -E 's/^frames ([0-9]+),.*/\1/' <<<"$stats")
  test "$frames" -gt 10
  test -s "$out/$drawing/session.txt"
  test -f "$out/$drawing/data/settings.db"
done
echo "window: ok"
