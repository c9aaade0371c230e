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
# flashes DUMP: the lost-life flashes on the Stage, one alpha a line.
flashes() {
  python3 -c '
import json, sys
def walk(o):
    if o.get("name") == "lost-life flash":
        print(round(o["alpha"], 3))
    for c in o.get("children", []):
        walk(c)
walk(json.load(open(sys.argv[1]))["stage"])' "$1"
}
[ "$(flashes "$out/designed/first.json")" = "0.25" ] || fail "as designed the flash darkens at once: $(flashes "$out/designed/first.json")"
[ "$(flashes "$out/designed/second.json" | wc -l)" = 2 ] || fail "as designed each lost life flashes"
first=$(flashes "$out/gentle/first.json")
python3 -c "import sys; sys.exit(0 if 0 <= float('$first') < 0.1 else 1)" || fail "gently the flash fades in: $first"
[ "$(flashes "$out/gentle/second.json" | wc -l)" = 1 ] || fail "gently a second flash within a second is left out"
for f in designed/first designed/second gentle/first gentle/second; do png "$out/$f.png"; done

# --reduce-flashing on a fresh store: the same gentle flash, and the setting is stored.
run "$out/option" data reduce_flashing_lost_life.txt --run-from 1 --reduce-flashing
has "$out/option/events.txt" "setting REDUCEFLASHING 1"
[ "$(flashes "$out/option/second.json" | wc -l)" = 1 ] || fail "with --reduce-flashing the second flash is left out"
run "$out/option" data reduce_flashing_remembered.txt
# The bomb's explosion (question 18) and the lantern room (question 17), in both settings.
# alphas NAME FILE...: the alpha of every object called NAME in the dumps, one a line.
alphas() {
  local name=$1
  shift
  python3 -c '
import json, sys
def walk(o):
    if o.get("name") == sys.argv[1]:
        print(o["alpha"])
    for c in o.get("children", []):
        walk(c)
for f in sys.argv[2:]:
    walk(json.load(open(f))["stage"])' "$name" "$@"
}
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
    python3 -c "import sys; sys.exit(0 if float('${bhi:-0}') > 0.9 else 1)" || fail "as designed the bomb flashes at full strength"
    python3 -c "import sys; sys.exit(0 if float('${rhi:-0}') - float('${rlo:-0}') > 0.1 else 1)" || fail "as designed the room flickers"
  else
    python3 -c "import sys; sys.exit(0 if 0 < float('${bhi:-0}') <= 0.3 else 1)" || fail "gently the bomb only glows"
    python3 -c "import sys; sys.exit(0 if 0.175 - 1e-9 <= float('${rlo:-0}') and float('${rhi:-1}') <= 0.225 + 1e-9 else 1)" ||
      fail "gently the room stays near its resting darkness"
  fi
done
finish reduce_flashing
