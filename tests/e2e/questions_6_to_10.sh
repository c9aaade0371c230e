#!/usr/bin/env bash
# Questions 6 to 10 played through the interactive driver, reading the tree as a player reads the
# screen: rightly on a 3:2 and a 4:3 screen, normal and mirrored (with a screenshot of every scene),
# and a run of wrong actions down to the second chance.
set -u
source "$(dirname "$0")/lib.bash" "$@"

export PYTHONPATH="$here"
pids=()
for screen in 960x640 1024x768; do
  for mode in normal mirror; do
    python3 "$here/questions_6_to_10.py" "$bin" "$out" right "$screen" "$mode" >"$out/right-$screen-$mode.log" 2>&1 &
    pids+=($!)
  done
done
python3 "$here/questions_6_to_10.py" "$bin" "$out" wrong >"$out/wrong.log" 2>&1 &
pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || true; done

for log in "$out"/right-*.log "$out/wrong.log"; do
  grep -q ": ok$" "$log" || { fail "$(basename "$log")"; cat "$log"; }
done
for n in 6 7 8 9 10; do
  for tag in 960x640 960x640-mirror 1024x768 1024x768-mirror; do png "$out/q$n-$tag.png" "${tag%-mirror}"; done
done
finish "questions 6 to 10"
