"""Behaviour fixtures: whole sessions of the game, played once by the e2e players with `--record`,
kept with the events they gave and screenshots taken at fixed frames, and replayed to show that
the game still behaves exactly so.

    fixtures.py record BINARY [FIXTURES]       plays every session afresh and stores it
    fixtures.py check BINARY OUTDIR [FIXTURES] replays every stored session: the same events, and
                                               screenshots pixel for pixel the same

FIXTURES defaults to tests/fixtures/sessions. Each session is a folder: session.txt (the
recording, with `screenshot shot-N.png` lines put in at fixed frames), events.txt and the shots.
Recording replays each session at once and refuses to store one whose replay differs from the play.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cheats  # noqa: E402
import chain  # noqa: E402
import pngs  # noqa: E402
import questions_16_to_20  # noqa: E402
from drive import Driver  # noqa: E402

FIXTURES = os.path.join(HERE, "..", "fixtures", "sessions")
SCREEN = "480x320"
WALL_CLOCK = 1700000000
PROMO = "http://127.0.0.1:9"
FRAME_MS = 1000 / 60


def whole_game(mirror):
    def play(d):
        d.wait_scene("soundsscreen")
        d.wait(100)
        chain.to_first_question(d, mirror)
        for n in range(1, chain.LAST + 1):
            chain.play(d, n)
        d.wait_scene("gamecomplete")
        d.wait(1500)
        d.send('tap text "Menu"')
        d.wait_scene("menu")
        d.wait(500)
    return play


def script(name):
    """A driver script of this folder, sent line by line (its screenshots and dumps land in the
    recording's scratch folder)."""
    def play(d):
        with open(os.path.join(HERE, name)) as f:
            for line in f:
                if line.strip() and not line.lstrip().startswith("#"):
                    d.send(line.strip())
    return play


# name: (options, player, shots). Every session starts on a fresh store.
SESSIONS = {
    "right-normal": ([], whole_game(False), 3),
    "right-mirror": ([], whole_game(True), 3),
    "lives-lost-second-chance": (["--run-from", "16"], questions_16_to_20.wrong, 2),
    "game-over-answers": (["--run-from", "1"], script("report_gameover.txt"), 2),
    "menus": ([], script("menus.txt"), 2),
    "menus-to-run": ([], script("menus_run.txt"), 2),
    "cheats-answer-sheet": ([], cheats.from_menu, 2),
    "reduce-flashing-switch": ([], script("reduce_flashing_switch.txt"), 2),
    "reduce-flashing-lost-lives": (["--run-from", "1", "--reduce-flashing"], script("reduce_flashing_lost_life.txt"), 2),
    "reduce-flashing-bomb": (["--run-from", "18", "--reduce-flashing"], script("reduce_flashing_bomb.txt"), 2),
}


def millis(v):
    """As the recorder writes a wait."""
    s = "%.3f" % v
    return s.rstrip("0").rstrip(".")


def with_shots(lines, count):
    """The recording with `count` screenshots put in at frames spread evenly over it, the last at
    its end; a wait is split where a shot falls inside it."""
    frames = [round(float(line.split()[1]) / FRAME_MS) for line in lines if line.startswith("wait ")]
    total = sum(frames)
    targets = sorted({max(1, round(total * i / count)) for i in range(1, count + 1)})
    out, at, shot = [], 0, 0
    for line in lines:
        if not line.startswith("wait "):
            out.append(line)
            continue
        left = round(float(line.split()[1]) / FRAME_MS)
        while shot < len(targets) and targets[shot] <= at + left:
            step = targets[shot] - at
            if step > 0:
                out.append("wait " + millis(step * FRAME_MS))
                at, left = at + step, left - step
            shot += 1
            out.append("screenshot shot-%d.png" % shot)
        if left > 0:
            out.append("wait " + millis(left * FRAME_MS))
            at += left
    return out


def replay_arguments(session):
    """The options the recording's header names, with the session file in place of FILE."""
    with open(session) as f:
        for line in f:
            if line.startswith("# replay with: "):
                words = line[len("# replay with: "):].split()
                return [session if w == "FILE" else w for w in words]
    raise ValueError("%s names no replay options" % session)


def replay(binary, session, workdir):
    """Plays `session` headless in `workdir` on a fresh store; returns its events as lines."""
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)
    args = [binary] + replay_arguments(os.path.abspath(session)) + [
        "--data-dir", "data", "--events", "events.txt", "--promo-server", PROMO]
    with open(os.path.join(workdir, "replay.err"), "w") as err:
        rc = subprocess.run(args, cwd=workdir, stdout=subprocess.DEVNULL, stderr=err, timeout=600,
                            env=dict(os.environ, NOG_NO_EXTERNAL_OPEN="1")).returncode
    if rc != 0:
        raise AssertionError("%s: the replay exited %d (see %s)" % (session, rc, os.path.join(workdir, "replay.err")))
    with open(os.path.join(workdir, "events.txt")) as f:
        return f.read().splitlines()


def record_one(binary, name, root):
    options, player, shots = SESSIONS[name]
    scratch = tempfile.mkdtemp(prefix="fixture-%s-" % name)
    try:
        with Driver(binary, os.path.join(scratch, "play"), list(options) + ["--record", "recorded.txt"],
                    wall_clock=WALL_CLOCK, screen=SCREEN) as d:
            player(d)
        played = d.events()
        with open(os.path.join(scratch, "play", "recorded.txt")) as f:
            lines = f.read().splitlines()
        session = os.path.join(scratch, "session.txt")
        with open(session, "w") as f:
            f.write("\n".join(with_shots(lines, shots)) + "\n")
        replayed = replay(binary, session, os.path.join(scratch, "replay"))
        if replayed != played:
            raise AssertionError("%s: the replay gave other events than the play:\n%s" % (name, first_difference(played, replayed)))
        target = os.path.join(root, name)
        shutil.rmtree(target, ignore_errors=True)
        os.makedirs(target)
        shutil.copy(session, target)
        shutil.copy(os.path.join(scratch, "replay", "events.txt"), target)
        for n in range(1, shots + 1):
            shutil.copy(os.path.join(scratch, "replay", "shot-%d.png" % n), target)
        return "%s: %d events, %d shots" % (name, len(played), shots)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def first_difference(want, got):
    for i, (a, b) in enumerate(zip(want, got)):
        if a != b:
            return "line %d: %r, now %r" % (i + 1, a, b)
    return "%d lines, now %d" % (len(want), len(got))


def check_one(binary, name, root, out):
    folder = os.path.join(root, name)
    work = os.path.join(out, name)
    got = replay(binary, os.path.join(folder, "session.txt"), work)
    with open(os.path.join(folder, "events.txt")) as f:
        want = f.read().splitlines()
    problems = []
    if got != want:
        problems.append("events differ at " + first_difference(want, got))
    for shot in sorted(f for f in os.listdir(folder) if f.endswith(".png")):
        made = os.path.join(work, shot)
        why = pngs.difference(os.path.join(folder, shot), made) if os.path.exists(made) else "not taken"
        if why:
            problems.append("%s: %s" % (shot, why))
    return name, problems


def main(argv):
    if len(argv) >= 3 and argv[1] == "record":
        binary, root = os.path.abspath(argv[2]), os.path.abspath(argv[3] if len(argv) > 3 else FIXTURES)
        with ThreadPoolExecutor(max_workers=4) as pool:
            for line in pool.map(lambda n: record_one(binary, n, root), SESSIONS):
                print(line)
        stored = set(os.listdir(root))
        for gone in sorted(stored - set(SESSIONS)):
            shutil.rmtree(os.path.join(root, gone))
        return 0
    if len(argv) >= 4 and argv[1] == "check":
        binary, out = os.path.abspath(argv[2]), os.path.abspath(argv[3])
        root = os.path.abspath(argv[4] if len(argv) > 4 else FIXTURES)
        names = sorted(n for n in os.listdir(root) if os.path.isfile(os.path.join(root, n, "session.txt")))
        if not names:
            print("no sessions in " + root)
            return 1
        failed = 0
        with ThreadPoolExecutor(max_workers=4) as pool:
            for name, problems in pool.map(lambda n: check_one(binary, n, root, out), names):
                for p in problems:
                    print("FAIL: %s: %s" % (name, p))
                failed += bool(problems)
        print("%d of %d sessions replay as recorded" % (len(names) - failed, len(names)))
        return 1 if failed else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
