"""Questions 16 to 20 played as a player would, reading the display tree between commands.

    questions_16_to_20.py BINARY OUTDIR right|mirror|wrong|rainbow

right / mirror: each question answered rightly, each scene photographed. wrong: a wrong action in
each question down to the second chance. rainbow: the rainbow phrase, whose overlay stays on over
the next question and the main menu.
"""

import importlib
import sys

from drive import Driver
from play.content import word

PLAYS = {n: importlib.import_module("play.q%d" % n) for n in range(16, 21)}


def rainbow_on(d):
    cover = d.find(name="rainbow cover")
    return cover is not None and cover.alpha > 0.2


def right(d, suffix=""):
    for n in range(16, 21):
        d.wait_scene("Question%d" % n)
        d.wait(900)
        d.screenshot("q%d%s.png" % (n, suffix))
        PLAYS[n].play_right(d)
        assert d.requested("Question%d" % (n + 1)), "question %d did not lead on" % n
    assert d.lives() == 5, "a right run loses no life"


def wrong(d):
    """From question 16 (a run started there), a life lost in each question, the second chance taken."""
    d.wait_scene("Question16")
    d.wait(400)
    PLAYS[16].answer(d, " " + word("SIGN_PLACE_NAME"))  # a leading space
    assert d.lives() == 4, "a wrong answer costs a life"
    PLAYS[16].play_right(d)
    d.wait_scene("Question17")
    d.wait(400)
    d.tap(*d.find(name="lantern").centre)
    assert d.lives() == 3, "a press on the lantern costs a life"
    PLAYS[17].play_right(d)
    d.wait_scene("Question18")
    d.wait(900)
    title = d.find(name="question text").text.replace("\n", " ")
    k = next(i for i, p in enumerate(PLAYS[18].PLACES) if p in title) + 1
    d.tap(*d.find(name="balloon %d" % (k % 4 + 1)).centre)
    assert d.lives() == 2, "a wrong balloon costs a life"
    PLAYS[18].play_right(d)
    d.wait_scene("Question19")
    for _ in range(80):  # until the first pumpkin lands
        if d.lives() < 2:
            break
        d.wait(50)
    assert d.lives() == 1, "a landed pumpkin costs a life"
    PLAYS[19].play_right(d)
    d.wait_scene("Question20")
    d.wait(400)
    d.tap(*d.find(name="chocolate bar").centre)
    assert d.lives() == 0
    d.wait(300)
    assert d.send('expect text "Want a second chance?"', check=False), "the second chance opens"
    d.screenshot("second-chance.png")
    d.send('tap text "Yes"')
    d.wait(500)
    assert d.send("expect scene Question20") and d.lives() == 5, "a second chance reloads with 5 lives"


def rainbow(d):
    """From question 16 (a run started there): the phrase, its overlay kept over question 17, a run
    lost there and the menu."""
    d.wait_scene("Question16")
    d.wait(400)
    PLAYS[16].answer(d, word("RAINBOW_PHRASE").upper())
    d.wait(1200)
    assert d.lives() == 5 and d.send("expect scene Question16"), "the phrase costs nothing"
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


if __name__ == "__main__":
    binary, out, mode = sys.argv[1:4]
    with Driver(binary, out, ["--run-from", "16"] + (["--mirror"] if mode == "mirror" else [])) as d:
        if mode in ("right", "mirror"):
            right(d, "-mirror" if mode == "mirror" else "")
        else:
            {"wrong": wrong, "rainbow": rainbow}[mode](d)
    print("%s: ok" % mode)
