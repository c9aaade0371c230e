#!/usr/bin/env bash
# "Reduce flashing" through the driver: off on a fresh store, turned on from the sound choice or by
# --reduce-flashing and still on at the next launch; the lost-life flash darkens the screen at once
# as designed, and with the setting on fades in and does not flash again for a second. Screenshots
# of both.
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
finish reduce_flashing
