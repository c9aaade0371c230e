"""Chains the right play of questions through the interactive driver (drive.py).

Each question N has a module play/qN.py whose play_right(d) answers it rightly once it is shown
and returns once the next question was asked for. Some take an optional shot(name) that they
call where the scene is worth a picture mid-play.
"""

import importlib
import inspect
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
if HERE not in sys.path:
    sys.path.insert(0, HERE)

LAST = 30


def scene_name(n):
    return "Question%d" % n if n <= LAST else "gamecomplete"


def has_module(n):
    return os.path.isfile(os.path.join(HERE, "play", "q%d.py" % n))


def missing_modules(numbers):
    return [n for n in numbers if not has_module(n)]


def requested_since(d, scene, start):
    """True when a change to `scene` was asked for after the first `start` events."""
    return any(line.endswith(" scene " + scene) or ("no scene named " + scene) in line
               for line in d.events()[start:])


def to_first_question(d, mirror=False):
    """From the sound choice (shown) through the menu and the game mode into a run."""
    d.send('tap text "On"')
    d.wait_scene("menu")
    d.wait(400)
    d.send('tap text "Play!"')
    d.wait_scene("pregame")
    d.wait(400)
    d.send('tap text "%s"' % ("Mirror" if mirror else "Normal"))


def play(d, n, shot=None):
    """Answers question n (shown, or being shown) rightly; returns the scene asked for next."""
    d.wait_scene(scene_name(n))
    # The scene is shown from the start of its change, but touches count only once the change has
    # ended (50 ms without effect).
    d.wait(60)
    start = len(d.events())
    run = importlib.import_module("play.q%d" % n).play_right
    if shot and "shot" in inspect.signature(run).parameters:
        run(d, shot=shot)
    else:
        run(d)
    nxt = scene_name(n + 1)
    for _ in range(50):
        if requested_since(d, nxt, start):
            return nxt
        d.wait(100)
    raise AssertionError("question %d answered, but %s was never asked for" % (n, nxt))
