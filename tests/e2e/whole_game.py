"""The whole game as a player plays it: the sound choice, the main menu, the game mode, all 30
questions answered rightly and the report card, first in normal mode, then in mirror mode on the
same settings store. Checks the medal shown for the run's time, the best times stored (read with
sqlite3), and the events of each run.

    whole_game.py BINARY OUTDIR

Exits 77 (skipped) while a question or its play module (play/qN.py) is not in this build.
"""

import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chain import LAST, missing_modules, play, to_first_question  # noqa: E402
from drive import Driver  # noqa: E402

SKIP = 77

# The medal limits in seconds, best first; above the last one a run earns Z.
LIMITS = [("S", 108), ("A", 130), ("B", 150), ("C", 170), ("D", 3599)]
TITLES = {"S": "Redonkulous!", "Z": "Errr...yay?"}
PREFIX = "com.noggintrap.halloween."


def skip(why):
    print("whole_game: skipped: " + why)
    sys.exit(SKIP)


def scene_missing(binary, out, n):
    """True when this build has no scene for question n (a run started there shows none)."""
    probe = os.path.join(out, "probe-%d" % n)
    os.makedirs(probe, exist_ok=True)
    subprocess.run([binary, "--headless", "--data-dir", "data", "--run-from", str(n), "--quit-after", "100",
                    "--events", "events.txt", "--promo-server", "http://127.0.0.1:9"], cwd=probe,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    with open(os.path.join(probe, "events.txt")) as f:
        return not any(line.split()[1:] == ["scene", "Question%d" % n] for line in f)


def medal_for(seconds):
    for letter, limit in LIMITS:
        if seconds <= limit:
            return letter
    return "Z"


def setting(data, name):
    value = subprocess.run(["sqlite3", os.path.join(data, "settings.db"),
                            "select value_number from tb_settings where name = '%s'" % name],
                           capture_output=True, text=True, check=True).stdout.strip()
    return int(float(value)) if value else None


def play_run(d, mirror):
    """One run on an open driver, from the sound choice to the menu after the report card; its
    seconds, medal letter and the events of the whole session."""
    d.wait_scene("soundsscreen")
    d.wait(100)
    d.screenshot("soundsscreen.png")
    to_first_question(d, mirror)
    for n in range(1, LAST + 1):
        play(d, n)
    d.wait_scene("gamecomplete")
    d.wait(500)
    d.screenshot("report-card.png")
    tree = d.tree()
    texts = [o.text for o in d.objects(tree) if o.get("type") == "text"]
    times = [int(m.group(1)) for t in texts for m in [re.fullmatch(r" Time: (\d+) seconds", t)] if m]
    assert len(times) == 1, texts
    seconds = times[0]
    letter = "M" if mirror else medal_for(seconds)
    assert d.find(tree, file="Certificate%s.png" % letter), "the report card shows no %s medal" % letter
    assert d.find(tree, text=TITLES.get(letter, "Congratulations!")), texts
    # Back to the menu, as a player leaves the report card.
    d.send('tap text "Menu"')
    d.wait_scene("menu")
    return seconds, letter, d.events()


def check_run(events, letter, console):
    """The settings the run's events stored, once its scenes and medal reports are checked."""
    # One scene a question, in order, between the menus and the report card.
    scenes = [line.split()[2] for line in events if line.split()[1:2] == ["scene"]]
    want = ["soundsscreen", "menu", "pregame"] + ["Question%d" % n for n in range(1, LAST + 1)] + ["gamecomplete",
                                                                                                "menu"]
    assert scenes == want, scenes
    settings = [" ".join(line.split()[2:]) for line in events if line.split()[1:2] == ["setting"]]
    assert "RANK%s 1" % letter in settings, settings
    others = [s for s in settings if re.fullmatch(r"RANK[SABCDZM] 1", s) and s != "RANK%s 1" % letter]
    assert not others, others
    # Nobody signs in on the desktop: the medal's reports reach the game network and are dropped.
    assert "achievement %srank%s dropped" % (PREFIX, letter.lower()) in console, console
    return settings


def play_whole_game(binary, out, mirror):
    mode = "mirror" if mirror else "normal"
    work = os.path.join(out, mode)
    with Driver(binary, work, data_dir=os.path.join(os.path.abspath(out), "data")) as d:
        seconds, letter, events = play_run(d, mirror)
    with open(os.path.join(work, "driver.err")) as f:
        console = f.read()
    settings = check_run(events, letter, console)
    print("whole_game %s: %d seconds, medal %s" % (mode, seconds, letter))
    return seconds, settings, console


def main():
    binary, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    data = os.path.join(os.path.abspath(out), "data")
    os.makedirs(out, exist_ok=True)
    missing = missing_modules(range(1, LAST + 1))
    if missing:
        skip("no play module for questions %s yet (tests/e2e/play/qN.py)" % ", ".join(map(str, missing)))
    with ThreadPoolExecutor(max_workers=4) as pool:
        gone = pool.map(lambda n: scene_missing(binary, out, n), range(1, LAST + 1))
        absent = [n for n, g in zip(range(1, LAST + 1), gone) if g]
    if absent:
        skip("questions %s are not in this build yet" % ", ".join(map(str, absent)))

    normal, settings, console = play_whole_game(binary, out, False)
    assert "BESTTIME %d" % normal in settings, settings  # the first finished run on an empty store
    assert "score %sbesttime30 dropped" % PREFIX in console
    assert setting(data, "BESTTIME") == normal
    assert setting(data, "BESTTIMEMIRROR") is None
    assert setting(data, "RANK" + medal_for(normal)) == 1

    mirror, settings, console = play_whole_game(binary, out, True)
    assert "BESTTIMEMIRROR %d" % mirror in settings, settings
    assert "score %sbesttime30mirror dropped" % PREFIX in console
    assert setting(data, "BESTTIMEMIRROR") == mirror
    assert setting(data, "BESTTIME") == min(normal, mirror)
    assert ("BESTTIME %d" % mirror in settings) == (mirror < normal), settings
    assert setting(data, "RANKM") == 1
    print("whole_game: ok")


if __name__ == "__main__":
    main()
