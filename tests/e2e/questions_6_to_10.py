"""Plays questions 6 to 10 through the interactive driver.

    questions_6_to_10.py BINARY OUTDIR right WxH [mirror]   right answers, screenshots of each scene
    questions_6_to_10.py BINARY OUTDIR wrong                wrong actions, lives falling, second chance
"""

import os
import sys

from drive import Driver
from play import q6, q7, q8, q9, q10

PLAYS = {6: q6, 7: q7, 8: q8, 9: q9, 10: q10}


def check(ok, what):
    if not ok:
        raise AssertionError(what)


def right(binary, out, screen, mirror):
    tag = screen + ("-mirror" if mirror else "")
    options = ["--run-from", "6"] + (["--mirror"] if mirror else [])
    with Driver(binary, os.path.join(out, "right-" + tag), options, screen=screen) as d:
        for n in range(6, 11):
            d.wait_scene("Question%d" % n)
            # Witches need a moment to fly in, and the bomb's flash over question 9 to fade.
            d.wait(1200 if n in (6, 9) else 100)
            # Question 6's witches fly in across the screen's edges, 8's webs hang over them.
            d.screenshot(os.path.join(out, "q%d-%s.png" % (n, tag)), controls_inside=n not in (6, 8))
            if n == 8:
                q8.uncover(d)
                d.screenshot(os.path.join(out, "q8-uncovered-%s.png" % tag), controls_inside=False)
            PLAYS[n].play_right(d)
        d.send("expect lives 5")
        check(d.requested("Question11"), "question 10 asks for question 11")
    print("right %s (%d drags to uncover the word): ok" % (tag, getattr(d, "drags", 0)))


def wrong(binary, out):
    with Driver(binary, os.path.join(out, "wrong"), ["--run-from", "6"]) as d:
        d.wait_scene("Question6")
        d.wait(300)
        d.tap(140, 310)  # the background, below the witches' flights
        d.send("expect lives 4")
        d.wait(1000)
        check(d.find(name="witch") is not None, "witches keep coming after a lost life")
        q6.play_right(d)

        d.wait_scene("Question7")
        d.wait(100)
        for name in ("left tombstone", "right tombstone"):
            d.tap(*d.find(name=name).centre)
        d.send("expect lives 2")
        d.send("expect scene Question7")
        q7.play_right(d)

        d.wait_scene("Question8")
        d.wait(100)
        # Nothing costs a life here: webs, the word's place, the bomb, the question text.
        for x, y in ((240, 200), (60, 300), (440, 90), (240, 30)):
            d.tap(x, y)
        d.send("expect lives 2")
        q8.play_right(d)

        d.wait_scene("Question9")
        d.wait(100)
        eyes = d.find(name="eyes").file
        d.tap(*d.find(name="right arrow" if eyes == "Cat_eyesleft.png" else "left arrow").centre)
        d.send("expect lives 1")
        d.tap(*d.find(name="cat").centre)
        d.send("expect lives 0")
        d.send('expect text "Want a second chance?"')
        d.screenshot(os.path.join(out, "wrong-q9-second-chance.png"))
        d.send('tap text "Yes"')
        d.wait_scene("Question9")
        d.wait(100)
        d.send("expect lives 5")
        q9.play_right(d)

        d.wait_scene("Question10")
        d.wait(100)
        d.send('tap text "Submit"')
        d.send("expect lives 4")
        d.send('expect text "0"')
        d.send("expect scene Question10")
        q10.play_right(d)
        d.send("expect lives 4")
    print("wrong: ok")


if __name__ == "__main__":
    binary, out, mode = sys.argv[1:4]
    if mode == "right":
        right(binary, out, sys.argv[4], len(sys.argv) > 5 and sys.argv[5] == "mirror")
    else:
        wrong(binary, out)
