#!/usr/bin/env bash
# Questions 21 to 25 through the interactive driver: answered rightly in normal mode, mirrored and
# on a 4:3 screen, the word of Question 8 carried to Question 22 (once every question between
# them is built), and a run of wrong actions down to the bomb of 23 and the second chance.
# Screenshots of every scene land in the output folder, one folder a run.
set -u
source "$(dirname "$0")/lib.bash" "$@"

modes=(right mirror tall word wrong)
pids=()
for mode in "${modes[@]}"; do
  python3 "$here/questions_21_to_25.py" "$bin" "$out/$mode" "$mode" >"$out/$mode.log" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { fail "${modes[$i]} run"; cat "$out/${modes[$i]}.log"; }
done
cat "$out"/*.log

for f in q21 q22 q23 q23-dots q23-coffin q24 q25; do
  png "$out/right/$f.png"
  png "$out/mirror/$f-mirror.png"
  png "$out/tall/$f-tall.png" 1024x768
done
for f in wrong-q22 wrong-q23-bomb wrong-q25; do png "$out/wrong/$f.png"; done
# The last driver of each right run plays 23 to 25 in turn and asks for 26.
for mode in right mirror tall wrong; do
  scenes=$(awk '$2 == "scene" && $3 ~ /^Question/ { print $3 }' "$out/$mode/events.txt" | uniq | head -3 | tr '\n' ' ')
  [ "$scenes" = "Question23 Question24 Question25 " ] || fail "$mode scenes: $scenes"
  grep -Eq " scene Question26$|no scene named Question26" "$out/$mode/events.txt" || fail "$mode: no Question26"
done

finish questions_21_to_25
