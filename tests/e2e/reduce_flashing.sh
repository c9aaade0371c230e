#!/usr/bin/env bash
# "Reduce flashing" through the driver: off on a fresh store, turned on from the sound choice or by
# --reduce-flashing and still on at the next launch; the lost-life flash darkens the screen at once
# as designed, and with the setting on fades in and does not flash again for a second; the bomb of
# question 18 flashes white or only glows, the lantern room flickers or only drifts. Screenshots of
# each in both settings.
set -u
source "$(dirname "$0")/lib.bash" "$@"

run "$out/switch" data reduce_flashing_switch.txt
has "$out/switch/events.txt" "setting REDUCEFLASHING 1"
run "$out/switch" data reduce_flashing_remembered.txt
png "$out/switch/switch_off.png"
png "$out/switch/switch_on.png"

# The same two wrong answers, as designed (a fresh store) and gently (the store turned on above).
cp -r "$out/switch/data" "$out/gentle-data"
run "$out/designed" data reduce_flashing_lost_life.txt --run-from 1
run "$out/gentle" ../gentle-data reduce_flashing_lost_life.txt --run-from 1
# flashes DUMP: the lost-life flashes on the Stage, one alpha a line (to three places).
flashes() { python3 "$here/dumps.py" alphas "lost-life flash" "$1" | awk '{ printf "%g\n", int($1 * 1000 + 0.5) / 1000 }'; }
# holds EXPR [NAME=VALUE...]: the awk condition EXPR holds for the numbers given.
holds() {
  local expr=$1
  shift
  awk "$@" "BEGIN { exit !($expr) }"
}
[ "$(flashes "$out/designed/first.json")" = "0.25" ] || fail "as designed the flash darkens at once: $(flashes "$out/designed/first.json")"
[ "$(flashes "$out/designed/second.json" | wc -l)" = 2 ] || fail "as designed each lost life flashes"
first=$(flashes "$out/gentle/first.json")
holds "v != \"\" && 0 <= v && v < 0.1" -v v="$first" || fail "gently the flash fades in: $first"
[ "$(flashes "$out/gentle/second.json" | wc -l)" = 1 ] || fail "gently a second flash within a second is left out"
for f in designed/first designed/second gentle/first gentle/second; do png "$out/$f.png"; done

# --reduce-flashing on a fresh store: the same gentle flash, and the setting is stored.
run "$out/option" data reduce_flashing_lost_life.txt --run-from 1 --reduce-flashing
has "$out/option/events.txt" "setting REDUCEFLASHING 1"
[ "$(flashes "$out/option/second.json" | wc -l)" = 1 ] || fail "with --reduce-flashing the second flash is left out"
run "$out/option" data reduce_flashing_remembered.txt
# The bomb's explosion (question 18) and the lantern room (question 17), in both settings.
# alphas NAME FILE...: the alpha of every object called NAME in the dumps, one a line.
alphas() { python3 "$here/dumps.py" alphas "$@"; }
# range LINES: "lowest highest" of numbers read from standard input.
span() { sort -g | sed -n '1p;$p' | tr '\n' ' '; }
for mode in designed gentle; do
  data=data
  [ $mode = gentle ] && data=../gentle-data
  run "$out/$mode-bomb" $data reduce_flashing_bomb.txt --run-from 18
  run "$out/$mode-room" $data reduce_flashing_lantern.txt --run-from 17
  png "$out/$mode-bomb/bomb.png"
  png "$out/$mode-room/room.png"
  read -r blo bhi <<<"$(alphas "bomb flash" "$out/$mode-bomb"/bomb*.json | span)"
  read -r rlo rhi <<<"$(alphas "darkness" "$out/$mode-room"/room*.json | span)"
  echo "$mode: bomb flash alpha ${blo:-none}..${bhi:-none}, darkness ${rlo:-none}..${rhi:-none}"
  if [ $mode = designed ]; then
    holds "hi > 0.9" -v hi="${bhi:-0}" || fail "as designed the bomb flashes at full strength"
    holds "hi - lo > 0.1" -v hi="${rhi:-0}" -v lo="${rlo:-0}" || fail "as designed the room flickers"
  else
    holds "0 < hi && hi <= 0.3" -v hi="${bhi:-0}" || fail "gently the bomb only glows"
    holds "0.175 - 1e-9 <= lo && hi <= 0.225 + 1e-9" -v lo="${rlo:-0}" -v hi="${rhi:-1}" ||
      fail "gently the room stays near its resting darkness"
  fi
done
finish reduce_flashing
