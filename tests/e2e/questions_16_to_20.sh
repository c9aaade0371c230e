#!/usr/bin/env bash
# Questions 16 to 20 played through the driver as a player would, reading the display tree between
# commands: rightly in normal and in mirror mode (screenshots of every scene), with a wrong action
# in each question down to the second chance, and with the rainbow phrase, whose overlay stays on
# over the next question and the main menu. The three runs go in parallel.
set -u
source "$(dirname "$0")/lib.bash" "$@"

controller() {
  local mode=$1
  PYTHONPATH="$here:$here/play" python3 - "$bin" "$out/$mode" "$mode" <<'PY'
import importlib
import sys
from drive import Driver
from content import word

binary, out, mode = sys.argv[1:4]
PLAYS = {n: importlib.import_module("q%d" % n) for n in range(16, 21)}


def lives(d):
    for n in range(5, -1, -1):
        if d.send("expect lives %d" % n, check=False):
            return n


def rainbow_on(d):
    cover = d.find(name="rainbow cover")
    return cover is not None and cover.alpha > 0.2


if mode in ("right", "mirror"):
    suffix = "-mirror" if mode == "mirror" else ""
    with Driver(binary, out, ["--run-from", "16"] + (["--mirror"] if mode == "mirror" else [])) as d:
        for n in range(16, 21):
            d.wait_scene("Question%d" % n)
            d.wait(900)
            d.screenshot("q%d%s.png" % (n, suffix))
            PLAYS[n].play_right(d)
            assert d.requested("Question%d" % (n + 1)), "question %d did not lead on" % n
        assert lives(d) == 5, "a right run loses no life"
elif mode == "wrong":
    with Driver(binary, out, ["--run-from", "16"]) as d:
        d.wait_scene("Question16")
        d.wait(400)
        PLAYS[16].answer(d, " " + word("SIGN_PLACE_NAME"))  # a leading space
        assert lives(d) == 4, "a wrong answer costs a life"
        PLAYS[16].play_right(d)
        d.wait_scene("Question17")
        d.wait(400)
        d.tap(*d.find(name="lantern").centre)
        assert lives(d) == 3, "a press on the lantern costs a life"
        PLAYS[17].play_right(d)
        d.wait_scene("Question18")
        d.wait(900)
        title = d.find(name="question text").text.replace("\n", " ")
        k = next(i for i, p in enumerate(PLAYS[18].PLACES) if p in title) + 1
        d.tap(*d.find(name="balloon %d" % (k % 4 + 1)).centre)
        assert lives(d) == 2, "a wrong balloon costs a life"
        PLAYS[18].play_right(d)
        d.wait_scene("Question19")
        for _ in range(80):  # until the first pumpkin lands
            if lives(d) < 2:
                break
            d.wait(50)
        assert lives(d) == 1, "a landed pumpkin costs a life"
        PLAYS[19].play_right(d)
        d.wait_scene("Question20")
        d.wait(400)
        d.tap(*d.find(name="chocolate bar").centre)
        assert lives(d) == 0
        d.wait(300)
        assert d.send('expect text "Want a second chance?"', check=False), "the second chance opens"
        d.screenshot("second-chance.png")
        d.send('tap text "Yes"')
        d.wait(500)
        assert d.send("expect scene Question20") and lives(d) == 5, "a second chance reloads with 5 lives"
elif mode == "rainbow":
    with Driver(binary, out, ["--run-from", "16"]) as d:
        d.wait_scene("Question16")
        d.wait(400)
        PLAYS[16].answer(d, word("RAINBOW_PHRASE").upper())
        d.wait(1200)
        assert lives(d) == 5 and d.send("expect scene Question16"), "the phrase costs nothing"
        assert rainbow_on(d), "the rainbow is on"
        d.screenshot("rainbow-q16.png")
        PLAYS[16].play_right(d)
        d.wait_scene("Question17")
        d.wait(1000)
        assert rainbow_on(d), "the rainbow stays on over the next question"
        d.screenshot("rainbow-q17.png")
        # Out of lives, no second chance, and from the game-over scene to the menu.
        for _ in range(5):
            d.tap(*d.find(name="lantern").centre)
            d.wait(100)
        d.send('tap text "No"')
        d.wait_scene("gameover")
        d.wait(500)
        d.send('tap text "Menu"')
        d.wait_scene("menu")
        d.wait(1000)
        assert rainbow_on(d), "the rainbow stays on over the menu"
        d.screenshot("rainbow-menu.png")
print("%s: ok" % mode)
PY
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
