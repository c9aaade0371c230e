#!/usr/bin/env bash
# Drives the demo app headlessly through every script command and checks its exit codes, events,
# screenshots, dump and recording. Usage: demo_driver.sh DEMO_BINARY OUTPUT_DIR
set -u
demo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
[ -x "$demo" ] || { echo "no demo binary at $1"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/demo
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_event() { grep -qF -- "$2" "$1" || fail "no event '$2' in $1"; }

# 1. The walkthrough passes, with its events, pictures, dump and a recording.
"$demo" --headless --wall-clock 1700000000 --script "$scripts/walkthrough.txt" --events events.txt \
  --record recorded.txt 2>walkthrough.err
rc=$?
[ $rc -eq 0 ] || { fail "walkthrough exited $rc"; cat walkthrough.err; }
for e in " scene first" " scene second" " alert Question|Ready?|Yes|No" " demo ask" " demo Chose Yes" \
  " demo dropped 200 150" " demo dropped 240 170" " demo Shaken" " demo Tilted left" " demo Hello, Adam" \
  " demo fetch" " demo fetched" " demo go" " demo lives 2" " demo back"; do
  expect_event events.txt "$e"
done
grep -qE '^[0-9]+ scene first$' events.txt || fail "events are not '<ms> <kind> <details>' lines"
for png in first.png second.png; do
  [ "$(head -c 4 "$png" 2>/dev/null | tail -c 3)" = "PNG" ] || fail "$png is not a PNG"
done
grep -qF '"type": "image", "name": "Bag.png", "file": "Bag.png"' first.json || fail "dump lacks the bag"
grep -qF '"text": "Secret"' first.json || fail "dump lacks the hidden text"
if command -v python3 >/dev/null; then
  python3 -m json.tool first.json >/dev/null || fail "first.json is not JSON"
fi

# 2. The recording replays to the same events.
grep -qF -- "--wall-clock 1700000000 --screen 960x640" recorded.txt || fail "recording header"
"$demo" --headless --wall-clock 1700000000 --script recorded.txt --events replayed.txt 2>replay.err
rc=$?
[ $rc -eq 0 ] || { fail "replay exited $rc"; cat replay.err; }
diff events.txt replayed.txt >replay.diff || { fail "replay gave other events"; head -20 replay.diff; }

# 3. Failed expectations are each named by line, and a failed action ends the script.
"$demo" --headless --script "$scripts/failing.txt" 2>failing.err
rc=$?
[ $rc -ne 0 ] || fail "failing script exited 0"
grep -qF 'script line 3: expect text "Nonexistent"' failing.err || fail "line 3 not named"
grep -qF 'script line 4: expect lives 3: the game has no run state yet' failing.err || fail "line 4 not named"
grep -qF 'script line 5: tap text "Nowhere": no visible text "Nowhere"' failing.err || fail "line 5 not named"
grep -qF 'script line 6' failing.err && fail "the script went on after a failed tap"

# 4. A script that does not parse names its line; so do bad options.
"$demo" --headless --script "$scripts/bad_syntax.txt" 2>bad.err
rc=$?
[ $rc -ne 0 ] || fail "bad script exited 0"
grep -qF 'line 3: missing Y' bad.err || { fail "bad line not named"; cat bad.err; }
"$demo" --headless --script missing-file.txt 2>missing.err && fail "missing script exited 0"
grep -qF 'missing-file.txt' missing.err || fail "missing script not named"
"$demo" --frobnicate 2>opt.err
[ $? -eq 2 ] || fail "unknown option did not exit 2"
grep -qF 'unknown option --frobnicate' opt.err || fail "unknown option not named"
"$demo" --help | grep -qF -- '--quit-after MS' || fail "--help lacks --quit-after"

# 5. --quit-after ends a headless run after that much virtual time; --stats reports its frames.
"$demo" --headless --quit-after 1000 --stats >stats.txt 2>stats.err || fail "quit-after run failed"
grep -qE '^frames 6[01], median [0-9.]+ ms, 99th percentile [0-9.]+ ms, max [0-9.]+ ms; work median [0-9.]+ ms, 99th percentile [0-9.]+ ms, max [0-9.]+ ms$' stats.txt || {
  fail "stats line"
  cat stats.txt
}

# 6. Another screen size shows the letterbox bands to the script and the dump.
printf 'wait 100\ndump wide.json\nexpect text "Driver demo"\n' >wide.txt
"$demo" --headless --screen 1136x640 --script wide.txt 2>wide.err || fail "wide screen run failed"
grep -qF '"width": 1136, "height": 640, "minVisibleX": -44' wide.json || fail "wide dump screen"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed; output in $out"
  exit 1
fi
echo "demo driver: all checks passed"
