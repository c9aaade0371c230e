#!/usr/bin/env bash
# Input from outside that the game cannot hold is refused with one line and exit 2 before it
# swells or runs on: endless script input, clock values beyond range, a recording it cannot
# write. Standard descriptors left closed take no file's lines, and a script's screen change
# gives its screenshots the new size.
set -u
source "$(dirname "$0")/lib.bash" "$@"
opts=(--headless --wall-clock 1700000000 --data-dir "$out/data" --promo-server http://127.0.0.1:9)

# refused WHY COMMAND...: COMMAND exits 2 within a minute, saying WHY on stderr.
refused() {
  local why=$1 rc
  shift
  timeout 60 "$@" >/dev/null 2>"$out/refused.err"
  rc=$?
  [ $rc -eq 2 ] || fail "exited $rc, not 2: $*"
  grep -qF -- "$why" "$out/refused.err" || { fail "did not say \"$why\": $*"; cat "$out/refused.err"; }
}

# Endless standard input: the first line over the cap ends the run; no more of it is read.
refused "script line 1 is longer than 64 KiB" "$bin" "${opts[@]}" --script - </dev/zero
{ printf 'wait 10\n# a comment\n'; tr '\0' a </dev/zero; } | timeout 60 "$bin" "${opts[@]}" --script - \
  >"$out/endless.out" 2>"$out/endless.err"
rc=${PIPESTATUS[1]}
[ "$rc" -eq 2 ] || fail "an endless line exited $rc, not 2"
grep -qx "fail script line 3 is longer than 64 KiB" "$out/endless.out" || fail "an endless line was not answered"
grep -q "^--script -: script line 3 is longer than 64 KiB" "$out/endless.err" || fail "an endless line was not named"

# Clock values the clock cannot hold.
refused "--wall-clock wants whole Unix seconds from 0 to 253402300799" \
  "$bin" --headless --wall-clock 9223372036854775807 --quit-after 100
refused "--quit-after wants a positive number of milliseconds up to a day" "$bin" "${opts[@]}" --quit-after 9e18

# A recording that cannot be written, as an events file that cannot be.
mkdir -p "$out/folder"
printf 'wait 50\n' >"$out/wait.txt"
refused "cannot write the recording $out/folder (Is a directory)" \
  "$bin" "${opts[@]}" --script "$out/wait.txt" --record "$out/folder"
refused "cannot write the recording $out/gone/session.txt (No such file or directory)" \
  "$bin" "${opts[@]}" --script "$out/wait.txt" --record "$out/gone/session.txt"
refused "cannot write the recording /dev/full (No space left on device)" \
  "$bin" "${opts[@]}" --script "$out/wait.txt" --record /dev/full

# Standard output and error closed at start: driver answers and console lines go nowhere, never
# into the events file (nor any other file the game opens).
printf 'wait 50\nexpect scene nowhere\n' | "$bin" "${opts[@]}" --script - --events "$out/closed.txt" >&- 2>&-
rc=${PIPESTATUS[1]}
[ $rc -eq 0 ] || fail "with stdout and stderr closed it exited $rc"
grep -q " scene soundsscreen$" "$out/closed.txt" || fail "no events with stdout and stderr closed"
grep -vE '^[0-9]+ [a-z]+' "$out/closed.txt" && fail "lines other than events in the events file"

# A script's screen change resizes the picture its screenshots take.
printf 'wait 50\nscreen 480 320\nwait 50\nscreenshot %s\n' "$out/small.png" >"$out/screen.txt"
"$bin" "${opts[@]}" --script "$out/screen.txt" 2>"$out/screen.err" || fail "the screen change script failed"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$out/small.png")
[ "$size" = "480x320" ] || fail "a screenshot after 'screen 480 320' is $size"
finish bounded_input
