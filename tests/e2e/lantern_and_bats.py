"""The lantern of Question 17 and the bats of Question 24 played as their answer-sheet entries
tell, through the interactive driver.

    lantern_and_bats.py BINARY OUTDIR lantern|lantern-mirror|mouse|mouse-slow|fingers

lantern, lantern-mirror: the arrow keys pump the lantern right over the top, then calm it as the
entry says; it comes to rest a whole turn or more from where it started and the question goes on.
The session is recorded, and its replay calms it the same way.
mouse: three mouse clicks 0.3 s apart still the three bats; recorded and replayed too.
mouse-slow: mouse clicks 1.1 s apart do not, and cost nothing.
fingers: three fingers pressed at once still them.
Screenshots land in OUTDIR.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Driver  # noqa: E402
from play import q17, q24  # noqa: E402

binary, out, mode = sys.argv[1], sys.argv[2], sys.argv[3]
WALL = 1700000000


def replay(record):
    """Plays the recording with the options its header names, on a fresh data dir; its events."""
    with open(record) as f:
        header = f.read().splitlines()[1]
    assert "--wall-clock %d" % WALL in header, header
    options = header.split("replay with:")[1].split("--script")[0].split()
    args = [binary] + options + ["--data-dir", "replay-data", "--events", "replay-events.txt", "--promo-server",
                                 "http://127.0.0.1:9", "--script", os.path.basename(record)]
    subprocess.run(args, cwd=out, check=True, timeout=120, env=dict(os.environ, NOG_NO_EXTERNAL_OPEN="1"))
    with open(os.path.join(out, "replay-events.txt")) as f:
        return f.read().splitlines()


def scenes(lines):
    return [line.split()[2] for line in lines if line.split()[1:2] == ["scene"]]


def lives(d):
    for n in range(5, -1, -1):
        if d.send("expect lives %d" % n, check=False):
            return n


if mode in ("lantern", "lantern-mirror"):
    mirror = mode == "lantern-mirror"
    options = ["--run-from", "17", "--record", "session.txt"] + (["--mirror"] if mirror else [])
    suffix = "-mirror" if mirror else ""
    with Driver(binary, out, options, wall_clock=WALL) as d:
        d.wait_scene("Question17")
        d.wait(300)
        d.screenshot("q17%s.png" % suffix)
        q17.turn_over(d, 200)
        d.screenshot("q17-over%s.png" % suffix)  # upside down, above its pivot
        q17.turn_over(d, 400)
        turned = q17.rotation(d)
        took, seen = q17.play_right(d, shot="q17-calm%s.png" % suffix)
        assert d.requested("Question18"), "the lantern was not calmed in %d ms" % took
        assert lives(d) == 5
        print("%s: turned over to %.0f degrees, calmed in %d ms at %.1f" % (mode, turned, took, seen[-1]))
        assert abs(seen[-1]) > 340, "it came to rest a whole turn away"
        # Seen hanging nearly upright and all but still for 100 ms (two flicker tests fall in
        # there), the lantern has let the question go on by the next step.
        for i in range(2, len(seen)):
            window = seen[i - 2:i + 1]
            upright = all(abs((r + 180) % 360 - 180) <= 9 for r in window)
            still = all(abs(b - a) <= 0.2 for a, b in zip(window, window[1:]))
            if upright and still:
                assert len(seen) - 1 - i <= 1, "still and upright at %.1f for %d ms before it went on" % (
                    window[-1], (len(seen) - 1 - i) * q17.STEP_MS)
                break
        events = d.events()
    played = scenes(events)
    assert scenes(replay(os.path.join(out, "session.txt"))) == played, played
elif mode in ("mouse", "mouse-slow"):
    slow = mode == "mouse-slow"
    options = ["--run-from", "24"] + ([] if slow else ["--record", "session.txt"])
    with Driver(binary, out, options, wall_clock=WALL) as d:
        d.wait_scene("Question24")
        passed = q24.play_by_mouse(d, 1100 if slow else 300, shot="q24-%s.png" % mode)
        assert passed != slow, "mouse clicks %s apart %s" % ("1.1 s" if slow else "0.3 s",
                                                              "passed" if passed else "did not pass")
        assert lives(d) == 5
        if slow:
            assert d.send("expect scene Question24"), "the question stays"
        events = d.events()
    if not slow:
        assert "Question25" in " ".join(replay(os.path.join(out, "session.txt")))
elif mode == "fingers":
    with Driver(binary, out, ["--run-from", "24"], wall_clock=WALL) as d:
        d.wait_scene("Question24")
        assert q24.play_by_fingers(d, shot="q24-fingers.png"), "three fingers at once did not pass"
        assert lives(d) == 5
else:
    sys.exit("unknown mode " + mode)
print(mode + ": ok")
