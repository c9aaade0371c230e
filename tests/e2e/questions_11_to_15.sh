#!/usr/bin/env bash
# Questions 11 to 15 through the headless driver: played rightly by a player that reads the
# display tree (questions_11_to_15.py; normally at 3:2, mirrored at 4:3), each scene photographed,
# and driver scripts of wrong actions down to the bombs and the second chance.
set -u
source "$(dirname "$0")/lib.bash" "$@"

right() {
  local name=$1
  shift
  python3 "$here/questions_11_to_15.py" "$bin" "$out/$name" "$@" >"$out/$name.log" 2>&1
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
  png "$out/mirror/$f-mirror.png" 1024x768
done
for f in wrong-11/wrong-q11-bomb wrong-12/wrong-q13-second-chance wrong-14/wrong-q14-bomb wrong-15/wrong-q15-blank; do
  png "$out/$f.png"
done
finish "questions 11 to 15"
