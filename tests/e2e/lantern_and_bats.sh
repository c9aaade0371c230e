#!/usr/bin/env bash
# The lantern of Question 17 calmed with the arrow keys after it has turned over (normal and
# mirrored), and the bats of Question 24 by three mouse clicks 0.3 s apart, not 1.1 s apart, and
# by three fingers at once, through the interactive driver; recorded sessions replay the same.
# The runs go in parallel, screenshots in one folder a run.
set -u
source "$(dirname "$0")/lib.bash" "$@"

modes=(lantern lantern-mirror mouse mouse-slow fingers)
pids=()
for mode in "${modes[@]}"; do
  python3 "$here/lantern_and_bats.py" "$bin" "$out/$mode" "$mode" >"$out/$mode.log" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { fail "${modes[$i]} run"; cat "$out/${modes[$i]}.log"; }
done
cat "$out"/*.log

for m in "" -mirror; do
  for f in q17 q17-over q17-calm; do png "$out/lantern$m/$f$m.png"; done
done
for m in mouse mouse-slow fingers; do png "$out/$m/q24-$m.png"; done

finish lantern_and_bats
