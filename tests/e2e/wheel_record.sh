#!/usr/bin/env bash
# The mouse wheel goes through the one input door: a session that turns it over the answer sheet
# is recorded with its wheel lines, and the recording replays to the same place on the sheet.
# Headless first; then the real window under a virtual X server, turned by xdotool.
# Usage: wheel_record.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

# The top of the first block of answers in a dump, as shown.
sheet_top() { python3 "$here/dumps.py" bounds "$1" "answers 1" | awk '{ print $2 }'; }
# near A B WANT: A - B is WANT, to a millionth.
near() { awk -v a="$1" -v b="$2" -v w="$3" 'BEGIN { d = a - b - w; exit !(d < 1e-6 && d > -1e-6) }'; }

# replay DIR RECORDING: plays the recording headless, then dumps the tree into DIR/replayed.json.
replay() {
  local dir=$1 rec=$2
  mkdir -p "$dir"
  { cat "$rec"; echo "dump replayed.json"; } >"$dir/replay.txt"
  (cd "$dir" && "$bin" --headless --wall-clock 1700000000 --data-dir data --scene answersscreen \
    --script replay.txt --promo-server http://127.0.0.1:9 2>replay.err) || fail "the replay in $dir failed"
}

mkdir -p "$out/headless"
cat >"$out/headless/turn.txt" <<'TXT'
wait 800
dump before.json
wheel 240 200 0 -2
wait 100
wheel 240 200 0 -1.5
wait 100
dump after.json
TXT
(cd "$out/headless" && "$bin" --headless --wall-clock 1700000000 --data-dir data --scene answersscreen \
  --script turn.txt --record recorded.txt --promo-server http://127.0.0.1:9 2>turn.err) ||
  fail "the headless wheel session failed"
grep -q "^wheel 240 200 0 -2$" "$out/headless/recorded.txt" || fail "the recording has no wheel line"
before=$(sheet_top "$out/headless/before.json")
after=$(sheet_top "$out/headless/after.json")
near "$before" "$after" 140 ||
  fail "3.5 notches down moved the sheet from $before to $after"
replay "$out/headless" "$out/headless/recorded.txt"
[ "$(sheet_top "$out/headless/replayed.json")" = "$after" ] ||
  fail "the replay left the sheet at $(sheet_top "$out/headless/replayed.json"), not $after"

if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  unset SDL_VIDEODRIVER
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
  mkdir -p "$out/window"
  # Three notches down over the sheet, once the scene is up; the game ends by itself.
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" --data-dir "$2/data" --scene answersscreen --drawing cpu --quit-after 4000 \
      --promo-server http://127.0.0.1:9 --record "$2/recorded.txt" 2>"$2/stderr.txt" &
    game=$!
    # A game that died at start would leave the search waiting for ever.
    win=$(timeout 30 xdotool search --sync --onlyvisible --name "The Noggintrap Halloween" | head -n1)
    [ -n "$win" ] || { kill $game 2>/dev/null; exit 1; }
    sleep 1.5
    xdotool mousemove --window "$win" 480 400 click --repeat 3 --delay 120 5
    wait $game' _ "$bin" "$out/window" || fail "the window session failed"
  n=$(grep -c "^wheel " "$out/window/recorded.txt" || true)
  [ "$n" -ge 1 ] || fail "the window's recording has no wheel line"
  replay "$out/window" "$out/window/recorded.txt"
  # Whatever the window's event grouping, three notches down in all.
  replayed=$(sheet_top "$out/window/replayed.json")
  near "$before" "$replayed" 120 || fail "the window's three notches replayed as a move from $before to $replayed"
else
  echo "xvfb-run or xdotool is missing; the window part is skipped"
fi

finish wheel_record
