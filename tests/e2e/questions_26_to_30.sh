#!/usr/bin/env bash
# Questions 26 to 30 through the interactive driver: answered rightly in normal and in mirror
# mode up to the report card, a warp back from zone B to question 4 played on from there, and a
# run of wrong actions down to the second chance. Screenshots of every scene land in the output
# folder, one folder a run.
set -u
source "$(dirname "$0")/lib.bash" "$@"

pids=()
for mode in right mirror warp wrong; do
  python3 "$here/questions_26_to_30.py" "$bin" "$out/$mode" "$mode" >"$out/$mode.log" 2>&1 &
  pids+=($!)
done
modes=(right mirror warp wrong)
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { fail "${modes[$i]} run"; cat "$out/${modes[$i]}.log"; }
done
cat "$out"/*.log

for f in q26 q27 q28 q28-burst q29 q30 q30-shuffle report-card; do
  png "$out/right/$f.png"
  png "$out/mirror/$f-mirror.png"
done
png "$out/warp/warp-q4.png"
png "$out/wrong/wrong-second-chance.png"
# One change a question, in order, then the report card.
scenes=$(awk '$2 == "scene" { print $3 }' "$out/right/events.txt" | tr '\n' ' ')
[ "$scenes" = "soundsscreen Question26 Question27 Question28 Question29 Question30 gamecomplete " ] ||
  fail "right run scenes: $scenes"
# Runs begun part-way keep no record.
hasnt "$out/mirror/events.txt" "setting BESTTIME"
hasnt "$out/mirror/events.txt" "setting RANK"
hasnt "$out/right/events.txt" "setting RANK"

finish questions_26_to_30
