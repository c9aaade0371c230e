#!/usr/bin/env bash
# Questions 11 to 15 through the headless driver: played rightly by a controller that reads the
# display tree (normally at 3:2, mirrored at 4:3), each scene photographed, and a run of wrong
# actions down to the bombs and the second chance.
set -u
source "$(dirname "$0")/lib.bash" "$@"

right() {
  local name=$1 screen=$2
  shift 2
  PYTHONPATH="$here:$here/play" python3 - "$bin" "$out/$name" "$screen" "$@" <<'PY' >"$out/$name.log" 2>&1
import importlib
import sys

from drive import Driver

binary, workdir, screen, *options = sys.argv[1:]
suffix = "-mirror" if "--mirror" in options else ""
with Driver(binary, workdir, ["--run-from", "11"] + options, screen=screen) as d:
    for n in range(11, 16):
        d.wait_scene("Question%d" % n)
        d.wait(1700 if n == 11 else 300)  # the candies are laid 1.5 s in
        d.screenshot("q%d%s.png" % (n, suffix))
        importlib.import_module("q%d" % n).play_right(d)
    assert d.send("expect lives 5")
    assert d.requested("Question16"), "question 15 asks for the sixteenth"
print("right play ok")
PY
}

right right 960x640 &
right mirror 1024x768 --mirror &
for n in 11 12 14 15; do
  run "$out/wrong-$n" data questions_11_to_15_wrong_$n.txt --run-from $n &
done
wait

for name in right mirror; do
  grep -q "right play ok" "$out/$name.log" || { fail "$name play"; cat "$out/$name.log"; }
  scenes=$(awk '$2 == "scene" { print $3 }' "$out/$name/events.txt" | grep Question | uniq | tr '\n' ' ')
  case "$scenes" in "Question11 Question12 Question13 Question14 Question15 "*) ;; *) fail "$name: scenes $scenes" ;; esac
done
for f in q11 q12 q13 q14 q15; do
  png "$out/right/$f.png"
  png "$out/mirror/$f-mirror.png"
done
for f in wrong-11/wrong-q11-bomb wrong-12/wrong-q13-second-chance wrong-14/wrong-q14-bomb wrong-15/wrong-q15-blank; do
  png "$out/$f.png"
done
finish "questions 11 to 15"
