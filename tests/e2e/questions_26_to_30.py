"""Questions 26 to 30 played through the interactive driver, as a player would.

    questions_26_to_30.py BINARY OUTDIR right|mirror|warp|wrong

right / mirror: every question answered rightly from 26, then the report card (normal / mirror
mode). warp: zone B of question 27 sends the run back to question 4 with its clock and lives,
and the run plays on from there through every question this build has (through 27 again, once
they all exist). wrong: wrong actions in each question, lives falling to the second chance.
Screenshots land in OUTDIR.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chain import has_module, play, requested_since  # noqa: E402
from drive import Driver  # noqa: E402

binary, out, mode = sys.argv[1], sys.argv[2], sys.argv[3]


def shooter(d, suffix=""):
    return lambda name: d.screenshot(name + suffix + ".png")


def hud_number(d, name):
    return int(d.find(name=name).text)


def expect(d, what):
    d.send("expect " + what)


def right(mirror):
    suffix = "-mirror" if mirror else ""
    opts = ["--run-from", "26"] + (["--mirror"] if mirror else [])
    with Driver(binary, out, opts) as d:
        shot = shooter(d, suffix)
        for n in range(26, 31):
            d.wait_scene("Question%d" % n)
            d.wait(100)
            shot("q%d" % n)
            play(d, n, shot)
        d.wait_scene("gamecomplete")
        d.wait(500)
        shot("report-card")
        tree = d.tree()
        certificate = "CertificateM.png" if mirror else "CertificateS.png"
        assert d.find(tree, file=certificate), "no %s on the report card" % certificate
        # The Stage is upright again: the starburst, drawn left of the middle, is found there.
        assert d.find(tree, file="starburst.png").centre[0] < 240
        if not mirror:
            assert d.find(tree, text="Redonkulous!"), "a run of a few seconds earns S"
        expect(d, "lives 5")


def warp():
    with Driver(binary, out, ["--run-from", "27"]) as d:
        d.wait_scene("Question27")
        d.wait(100)
        d.tap(140, 312)  # the background
        d.wait(2500)
        expect(d, "lives 4")
        before = hud_number(d, "time")
        assert before >= 2, before
        d.tap(*d.find(name="warp zone B").centre)
        d.wait_scene("Question4")
        d.wait(100)
        d.screenshot("warp-q4.png")
        expect(d, "lives 4")
        after = hud_number(d, "time")
        assert before <= after <= before + 1, (before, after)
        n = 4
        while n < 27:
            if not has_module(n):
                print("warp: no play module for question %d; the run stops there" % n)
                return
            nxt = play(d, n)
            if any(("no scene named " + nxt) in line for line in d.events()):
                print("warp: %s is not in this build; the run played on to it" % nxt)
                assert n >= 5
                return
            n += 1
        # Through question 27 again, and on with zone A.
        d.wait_scene("Question27")
        play(d, 27)
        d.wait_scene("Question28")
        expect(d, "lives 4")
        assert hud_number(d, "time") > after


# On a square turned by some angle, a point at distance r from the centre along the x axis is
# inside when r * max(|cos|, |sin|) <= half its side; the bounds' width gives that factor.
def spread(obj, side):
    s = (obj.bounds[2] - obj.bounds[0]) / side  # |cos| + |sin|
    return (s + math.sqrt(max(0.0, 2 - s * s))) / 2


def rim_point(d, zone):
    """A point on the back image of `zone` outside its front image, once there is one."""
    for _ in range(60):
        tree = d.tree()
        front = d.find(tree, name="warp zone " + zone)
        back = d.find(tree, name="warp zone %s back" % zone)
        outside_front = 40.5 / spread(front, 81)
        inside_back = 45 / spread(back, 90)
        if inside_back - outside_front > 2:
            cx, cy = back.centre
            return cx - (outside_front + inside_back) / 2, cy
        d.wait(50)
    raise AssertionError("no rim of zone %s was ever clear of its front" % zone)


def wrong():
    with Driver(binary, out, ["--run-from", "26"]) as d:
        d.wait_scene("Question26")
        d.wait(400)
        d.tap(140, 312)  # beside the skulls: nothing
        expect(d, "lives 5")
        skulls = [d.find(name="skull %d" % k) for k in range(1, 6)]
        widths = [s.bounds[2] - s.bounds[0] for s in skulls]
        smallest = min(range(5), key=lambda k: widths[k])
        assert widths[smallest] < max(widths) - 1
        d.tap(*skulls[smallest].centre)
        expect(d, "lives 4")
        expect(d, "scene Question26")
        play(d, 26)

        d.wait_scene("Question27")
        d.wait(100)
        d.tap(*rim_point(d, "C"))
        expect(d, "lives 3")
        expect(d, "scene Question27")
        play(d, 27)

        d.wait_scene("Question28")
        d.wait(100)
        d.tap(*d.find(name="bag").centre)
        expect(d, "lives 2")
        play(d, 28)

        d.wait_scene("Question29")
        d.wait(100)
        word = d.find(name="first word")
        d.tap(*word.centre)
        expect(d, "lives 1")
        assert d.find(name="first word").bounds == word.bounds, "a tap leaves the word where it was"
        play(d, 29)

        d.wait_scene("Question30")
        d.wait(100)
        tree = d.tree()
        asked = d.find(tree, name="question text").text
        d.tap(*d.find(tree, name="hat 1").centre)
        for _ in range(40):
            d.wait(250)
            if d.find(name="question text").text != asked:
                break
        d.wait(1500)
        d.tap(*d.find(name="hat 3").centre)
        expect(d, "lives 0")
        expect(d, 'text "Want a second chance?"')
        d.screenshot("wrong-second-chance.png")
        start = len(d.events())
        d.send('tap text "Yes"')
        d.wait(400)
        assert requested_since(d, "Question30", start), "Yes reloads question 30"
        expect(d, "lives 5")
        play(d, 30)
        d.wait_scene("gamecomplete")


{"right": lambda: right(False), "mirror": lambda: right(True), "warp": warp, "wrong": wrong}[mode]()
print("questions 26 to 30 (%s): ok" % mode)
