#!/usr/bin/env bash
# Double-clicks on "Normal", on an answer and on the second chance's Yes, quick ones and a slow one
# (400 ms apart): the second click is dropped instead of landing on the screen that the first one
# opened. A recording of the session keeps the click counts and replays to the same events.
# Usage: double_click.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

run "$out/play" data double_click.txt --record recorded.txt
ev=$out/play/events.txt
grep -q "clicks 2" "$out/play/recorded.txt" || fail "the recording lost the click counts"

# The recording replays to the same events.
mkdir -p "$out/replay"
(cd "$out/replay" && "$bin" --headless --wall-clock 1700000000 --data-dir data --script ../play/recorded.txt \
  --events events.txt --promo-server http://127.0.0.1:9 2>replay.err) || fail "the replay failed"
cmp -s <(grep -v " http " "$ev") <(grep -v " http " "$out/replay/events.txt") ||
  fail "the replayed recording gave other events"

# The slow double-click; the picture of the moment of its second click shows question 1.
run "$out/slow" data double_click_slow.txt
png "$out/slow/slow_second_click.png"

finish double_click
