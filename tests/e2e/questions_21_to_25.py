"""Questions 21 to 25 played through the interactive driver, as a player would.

    questions_21_to_25.py BINARY OUTDIR right|mirror|tall|word|wrong

right / mirror / tall: each question answered rightly (normal, mirrored, on a 4:3 screen). A run
started at 21 has no word from Question 8, so Question 22 cannot be answered there: the run from
21 stops at 22, and a second one plays 23 to 25 until Question26 is asked for.
word: a run from Question 8 that reads the hidden word there, plays on to 22 and answers it with
that word; it needs questions 8 to 21 and their play modules, and says so when they are missing.
wrong: wrong actions in each question, the bomb of 23 taking every life, the second chance.
Screenshots land in OUTDIR.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chain import missing_modules, requested_since  # noqa: E402
from chain import play as play_chained  # noqa: E402
from drive import Driver  # noqa: E402
from play import q21, q22, q23, q24, q25  # noqa: E402

binary, out, mode = sys.argv[1], sys.argv[2], sys.argv[3]
SECOND_CHANCE = "Want a second chance?"


def wait_requested(d, scene, start, ms=5000):
    for _ in range(ms // 100):
        if requested_since(d, scene, start):
            return
        d.wait(100)
    raise AssertionError("%s was never asked for" % scene)


def expect(d, what):
    d.send("expect " + what)


def background(d):
    """A point of the background clear of everything: the bottom edge, left of the lives."""
    screen = d.tree()["screen"]
    return (screen["minVisibleX"] + 140, screen["maxVisibleY"] - 8)


def play(d, n, module, suffix, **kw):
    d.wait_scene("Question%d" % n)
    d.wait(100)
    d.screenshot("q%d%s.png" % (n, suffix))
    start = len(d.events())
    module.play_right(d, **kw)
    wait_requested(d, "Question%d" % (n + 1), start)


def right(options, suffix, screen=None):
    with Driver(binary, out, ["--run-from", "21"] + options, screen=screen) as d:
        play(d, 21, q21, suffix)
        d.wait_scene("Question22")
        d.wait(300)
        d.screenshot("q22%s.png" % suffix)
        expect(d, "lives 5")
    with Driver(binary, out, ["--run-from", "23"] + options, screen=screen) as d:
        shot = lambda name: d.screenshot(name + suffix + ".png")  # noqa: E731
        play(d, 23, q23, suffix, shot=shot)
        play(d, 24, q24, suffix)
        play(d, 25, q25, suffix)
        expect(d, "lives 5")


def word():
    needed = missing_modules(range(8, 22))
    if needed:
        print("word: skipped, no play module yet for questions %s" % needed)
        return
    with Driver(binary, out, ["--run-from", "8"]) as d:
        for n in range(8, 22):
            play_chained(d, n)
        assert getattr(d, "hidden_word", None), "Question 8's play kept no word"
        play(d, 22, q22, "-word")
        expect(d, "lives 5")
        print("word: Question 22 answered with %r, seen at Question 8" % d.hidden_word)


def circle_of(d, k, visible_only=True):
    for o in d.objects(d.tree(), visible_only=visible_only):
        if o.type == "circle" and o.parents[-1:] == ["dot %d" % k]:
            return o
    raise AssertionError("no circle of dot %d" % k)


def wrong():
    with Driver(binary, out, ["--run-from", "21"]) as d:
        d.wait_scene("Question21")
        d.wait(100)
        x, y = d.find(name="street sign").centre
        d.tap(x, y + 17)  # the third board
        d.wait(100)
        expect(d, "lives 4")
        q21.play_right(d)
        d.wait_scene("Question22")
        d.wait(100)
        # Nothing was stored by Question 8 in this run: every button costs a life.
        d.send('tap text "Bat"')
        d.wait(100)
        expect(d, "lives 3")
        d.tap(*d.find(name="trick or treat").centre)
        d.wait(100)
        expect(d, "lives 2")
        expect(d, "scene Question22")
        d.screenshot("wrong-q22.png")

    with Driver(binary, out, ["--run-from", "23"]) as d:
        d.wait_scene("Question23")
        d.wait(100)
        d.tap(*background(d))
        d.wait(50)
        expect(d, "lives 4")
        for k in (1, 2, 3):
            d.tap(*circle_of(d, k).centre)
        d.tap(*circle_of(d, 2, visible_only=False).centre)  # joined already
        d.wait(50)
        expect(d, "lives 3")
        d.tap(*circle_of(d, 12, visible_only=False).centre)  # not shown yet
        d.wait(50)
        expect(d, "lives 2")
        # The bomb takes both lives left at once.
        for _ in range(120):
            if d.send("expect lives 0", check=False):
                break
            d.wait(100)
        expect(d, "lives 0")
        d.wait(1000)
        expect(d, 'text "%s"' % SECOND_CHANCE)
        d.screenshot("wrong-q23-bomb.png")
        d.send('tap text "Yes"')
        d.wait(400)
        expect(d, "scene Question23")
        expect(d, "lives 5")
        start = len(d.events())
        q23.play_right(d)
        wait_requested(d, "Question24", start)

        d.wait_scene("Question24")
        d.wait(300)
        d.tap(*background(d))
        d.wait(50)
        expect(d, "lives 4")
        start = len(d.events())
        for k in (1, 1, 2):  # the same bat twice leaves the third flying
            d.tap(*d.find(name="bat %d" % k).centre)
        d.wait(500)
        assert not requested_since(d, "Question25", start), "two bats passed"
        expect(d, "scene Question24")
        q24.play_right(d)
        wait_requested(d, "Question25", start)

        d.wait_scene("Question25")
        blinking = q25.watch_blinks(d)
        q25.set_counter(d, blinking + 1)
        start = len(d.events())
        d.tap(*d.find(name="submit button").centre)
        d.wait(100)
        expect(d, "lives 3")
        d.tap(*d.find(name="eye 1").centre)
        d.wait(100)
        expect(d, "lives 2")
        assert not requested_since(d, "Question26", start)
        d.screenshot("wrong-q25.png")
        q25.set_counter(d, blinking)
        d.tap(*d.find(name="submit button").centre)
        wait_requested(d, "Question26", start)


if mode == "right":
    right([], "")
elif mode == "mirror":
    right(["--mirror"], "-mirror")
elif mode == "tall":
    right([], "-tall", screen="1024x768")
elif mode == "word":
    word()
elif mode == "wrong":
    wrong()
else:
    raise SystemExit("unknown mode " + mode)
print("%s: ok" % mode)
