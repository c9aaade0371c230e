#!/usr/bin/env bash
# Questions 16 to 20 played through the driver as a player would, reading the display tree between
# commands (questions_16_to_20.py): rightly in normal and in mirror mode (screenshots of every
# scene), with a wrong action in each question down to the second chance, and with the rainbow
# phrase, whose overlay stays on over the next question and the main menu. The runs go in parallel.
set -u
source "$(dirname "$0")/lib.bash" "$@"

controller() {
  python3 "$here/questions_16_to_20.py" "$bin" "$out/$1" "$1"
}

pids=()
for mode in right mirror wrong rainbow; do
  controller $mode >"$out/$mode.log" 2>&1 &
  pids+=($!)
done
modes=(right mirror wrong rainbow)
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { fail "${modes[$i]} run"; cat "$out/${modes[$i]}.log"; }
done
for n in 16 17 18 19 20; do
  png "$out/right/q$n.png"
  png "$out/mirror/q$n-mirror.png"
done
for f in rainbow-q16 rainbow-q17 rainbow-menu; do png "$out/rainbow/$f.png"; done
png "$out/wrong/second-chance.png"
finish questions_16_to_20
