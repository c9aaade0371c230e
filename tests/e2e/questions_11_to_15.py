"""Questions 11 to 15 played rightly by a player that reads the display tree, each scene
photographed.

    questions_11_to_15.py BINARY OUTDIR WxH [--mirror]
"""

import importlib
import sys

from drive import Driver


def right(d, suffix=""):
    for n in range(11, 16):
        d.wait_scene("Question%d" % n)
        d.wait(1700 if n == 11 else 300)  # the candies are laid 1.5 s in
        d.screenshot("q%d%s.png" % (n, suffix))
        importlib.import_module("play.q%d" % n).play_right(d)
    assert d.send("expect lives 5")
    assert d.requested("Question16"), "question 15 asks for the sixteenth"


if __name__ == "__main__":
    binary, workdir, screen, *options = sys.argv[1:]
    with Driver(binary, workdir, ["--run-from", "11"] + options, screen=screen) as d:
        right(d, "-mirror" if "--mirror" in options else "")
    print("right play ok")
