#!/usr/bin/env python3
"""Frame cost of real scenes: the game run at a scene, in the window under a virtual X server and
headless (offscreen, every frame drawn), pinned to two cores (and on all of them with
--all-cores), at one screen size or several. Prints the median, 99th percentile and longest work
of a frame (update, draw and present, without any wait for the display), as reported by --stats,
in one Markdown table.

    bench/frame_bench.py [--bin build/noggintrap] [--scenes q2,q4,q5,q8,q11] [--seconds 5] [--runs 3]
    bench/frame_bench.py --bin before/noggintrap --bin build/noggintrap   # two builds side by side
    bench/frame_bench.py --scenes worst --sizes 960x640,1920x1080 --cpus 12,13 --love

Scenes: qN (question N as it starts, nobody touching it), and the scenes where most of the screen
changes ("worst" names them all):
  q8-drag        Question 8 with one web dragged round the whole run
  q11-sweep      Question 11: the title flashing, the candy grid appearing, a finger sweeping it
  q17            Question 17: the lantern room's darkness flickering over the whole screen
  slide          the game-mode and medal screens sliding in over each other, again and again
  rainbow        Question 16 with the rainbow cover over it (its phrase typed into the field)
  second-chance  Question 1 tapped wrong five times, the second chance taken, and again
In the window the input is real pointer and key events (xdotool); offscreen a script plays the same.

With --love, the LÖVE replicas of ../shared/bench (love-q8 beside q8-drag, love-q17 beside q17; they
draw at 960 x 640 only) run in the window between the game's runs, on the same cores. Runs of every
configuration and build alternate, so that a change in the machine's load spreads over all of them;
each figure is the median over the runs.
"""
import argparse
import math
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from xvfb import start_xvfb

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINE = re.compile(
    r"frames (\d+), median ([\d.]+) ms, 99th percentile ([\d.]+) ms(?:, max ([\d.]+) ms)?"
    r"(?:; work median ([\d.]+) ms, 99th percentile ([\d.]+) ms(?:, max ([\d.]+) ms)?)?"
)
LOVE_LINE = re.compile(r"love frames (\d+) median_ms ([\d.]+) p99_ms ([\d.]+)")
FRAME_MS = 1000 / 60
WORST = ["q8-drag", "q11-sweep", "q17", "slide", "rainbow", "second-chance"]
LOVE_BESIDE = {"q8-drag": "love-q8", "q17": "love-q17"}
# Where the input starts: the scene has been built and shown by then, in the window and offscreen.
START_MS = 400


def drag_round(events, t0, t1):
    """One web held and led round an ellipse from t0 to t1, a move every frame."""
    cx, cy = 200, 180
    events.append((t0, "press", cx + 100, cy))
    n = 0
    t = t0
    while t < t1:
        t += FRAME_MS
        n += 1
        events.append((t, "move", round(cx + 100 * math.cos(n / 30), 1),
                       round(cy + 60 * math.sin(n / 40), 1)))
    events.append((t + FRAME_MS, "release", cx, cy))


def sweep(events, t0):
    """A finger across the seven rows of candies, back and forth, a row each 300 ms."""
    events.append((t0, "press", 10, 30))
    t = t0
    for row in range(7):
        y = 30 + 35 * row
        xs = range(10, 471, 25) if row % 2 == 0 else range(470, 9, -25)
        for x in xs:
            t += FRAME_MS
            events.append((t, "move", x, y))
        t += FRAME_MS
        events.append((t, "move", xs[-1], y + 17))
    events.append((t + FRAME_MS, "release", 240, 300))


def scene_plan(name, seconds):
    """(game options, timed input events, run length in ms) of a scene."""
    end = seconds * 1000
    ev = []
    if re.fullmatch(r"q\d+", name):
        return ["--run-from", name[1:]], ev, end
    if name == "q8-drag":
        # The bomb leads on to Question 9 five seconds in: the run ends before it.
        end = min(end, 4700)
        drag_round(ev, START_MS, end - 100)
        return ["--run-from", "8"], ev, end
    if name == "q11-sweep":
        sweep(ev, 1700)
        return ["--run-from", "11"], ev, end
    if name == "q17":
        return ["--run-from", "17"], ev, end
    if name == "slide":
        t, point = START_MS, 0
        while t < end - 200:
            ev.append((t, "tap", 240, (260, 290)[point]))  # Medals, then the medal screen's Back
            point ^= 1
            t += 700
        return ["--scene", "pregame"], ev, end
    if name == "rainbow":
        ev += [(START_MS, "tap", 240, 80), (START_MS + 200, "type", "Over the rainbow"),
               (START_MS + 700, "key", "enter")]
        return ["--run-from", "16"], ev, end
    if name == "second-chance":
        t = START_MS
        while t < end - 2000:
            for _ in range(5):
                ev.append((t, "tap", 60, 200))
                t += 300
            ev.append((t + 300, "tap", 335, 250))  # Yes
            t += 700
        return ["--run-from", "1"], ev, end
    raise SystemExit(f"no scene named {name}")


def script_for(events, end):
    """The events as a headless script, each on the frame it falls on, lasting until `end` ms."""
    lines, frame = [], 0
    for t, kind, *a in sorted(events, key=lambda e: e[0]):
        at = round(t / FRAME_MS)
        if at > frame:
            lines.append(f"wait {int((at - frame) * FRAME_MS)}")
            frame = at
        if kind in ("press", "move", "release", "tap"):
            lines.append(f"{kind} {a[0]} {a[1]}")
            if kind == "tap":
                frame += 1  # its release comes a frame later
        elif kind == "type":
            lines.append(f'type "{a[0]}"')
        elif kind == "key":
            lines.append(f"key {a[0]}")
    last = round(end / FRAME_MS)
    if last > frame:
        lines.append(f"wait {int((last - frame) * FRAME_MS)}")
    return "\n".join(lines) + "\n"


def xdotool_for(events, window, size):
    """The events as xdotool command chains, run one after another, for the window `window` of
    `size` pixels (typing takes the rest of a chain: it ends one)."""
    w, h = size
    scale = min(w / 480, h / 320)
    ox, oy = (w - 480 * scale) / 2, (h - 320 * scale) / 2
    at = lambda x, y: ["mousemove", "--window", window, str(round(ox + x * scale)), str(round(oy + y * scale))]
    chains, cmd, now = [], ["xdotool"], 0.0
    for t, kind, *a in sorted(events, key=lambda e: e[0]):
        if t > now:
            cmd += ["sleep", f"{(t - now) / 1000:.3f}"]
            now = t
        if kind == "press":
            cmd += at(a[0], a[1]) + ["mousedown", "1"]
        elif kind == "move":
            cmd += at(a[0], a[1])
        elif kind == "release":
            cmd += at(a[0], a[1]) + ["mouseup", "1"]
        elif kind == "tap":
            cmd += at(a[0], a[1]) + ["click", "1"]
        elif kind == "type":
            chains.append(cmd + ["type", "--delay", "20", a[0]])
            cmd = ["xdotool"]
            now += 20 * len(a[0])
        elif kind == "key":
            cmd += ["key", {"enter": "Return", "backspace": "BackSpace"}[a[0]]]
    return chains + [cmd]


def play_in_window(events, size, display, stop):
    """Waits for the game's window, then plays `events` into it with xdotool."""
    env = dict(os.environ, DISPLAY=display)
    window = ""
    while not window and not stop.is_set():
        out = subprocess.run(["xdotool", "search", "--name", "The Noggintrap Halloween"], env=env,
                             capture_output=True, text=True).stdout.split()
        window = out[0] if out else ""
        if not window:
            time.sleep(0.01)
    if window and events:
        for chain in xdotool_for(events, window, size):
            subprocess.run(chain, env=env, capture_output=True)


def run_game(args, binary, scene, size, mode, cpus, data_dir):
    opts, events, end = scene_plan(scene, args.seconds)
    cmd = shlex.split(binary) + opts + [
        "--quit-after", str(int(end)),
        "--stats",
        "--data-dir", data_dir,
        "--promo-server", "http://127.0.0.1:9",
        "--screen", size,
        "--wall-clock", "1700000000",
    ]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    script = None
    if mode == "offscreen":
        cmd.insert(1, "--headless")
        env["SDL_VIDEODRIVER"] = "dummy"
        if events:
            script = os.path.join(data_dir, "input.txt")
            cmd += ["--script", script]
    else:
        env["DISPLAY"] = args.display
        env.pop("SDL_VIDEODRIVER", None)
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    # Every run starts from the same settings: none.
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(data_dir)
    if script:
        with open(script, "w") as f:
            f.write(script_for(events, end))
    stop = threading.Event()
    player = None
    if mode == "window" and events:
        w, h = (int(v) for v in size.split("x"))
        player = threading.Thread(target=play_in_window, args=(events, (w, h), args.display, stop))
        player.start()
    try:
        out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120).stdout
    finally:
        stop.set()
        if player:
            player.join()
    m = LINE.search(out)
    if not m:
        raise SystemExit(f"no statistics from {' '.join(cmd)}:\n{out}")
    _, fmed, fp99, fmax, wmed, wp99, wmax = m.groups()
    # A build from before the work was reported apart counts its whole frame as work.
    wmed, wp99, wmax = wmed or fmed, wp99 or fp99, wmax or fmax
    return [float(wmed), float(wp99), float(wmax) if wmax else None]


def run_love(args, replica, cpus):
    frames = str(int(args.seconds * 60))
    cmd = ["love", os.path.join(args.love_dir, replica), os.path.join(ROOT, "assets"), frames]
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy")
    if cpus:
        env["LP_NUM_THREADS"] = str(len(cpus.split(",")))
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120).stdout
    m = LOVE_LINE.search(out)
    if not m:
        raise SystemExit(f"no statistics from {' '.join(cmd)}:\n{out}")
    return [float(m.group(2)), float(m.group(3)), None]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", action="append",
                    help="the game binary, with options of its own if any; given twice or more, they are compared")
    ap.add_argument("--scenes", default="q2,q4,q5,q8,q11", help='scenes, comma-separated; "worst" for all six')
    ap.add_argument("--questions", help="the same as --scenes qN,qM (plain questions)")
    ap.add_argument("--seconds", type=float, default=5)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--sizes", "--screen", default="960x640", help="screen sizes, comma-separated")
    ap.add_argument("--cpus", default="0,1", help="the two cores to pin runs to")
    ap.add_argument("--all-cores", action="store_true", help="also run on all cores")
    ap.add_argument("--display", default=":60")
    ap.add_argument("--modes", default="window,offscreen")
    ap.add_argument("--love", action="store_true", help="run the LÖVE replicas beside the scenes they copy")
    ap.add_argument("--love-dir", default=os.path.join(os.path.dirname(ROOT), "shared", "bench"),
                    help="where love-q8 and love-q17 are (default: ../shared/bench beside the repository)")
    args = ap.parse_args()

    bins = args.bin or ["build/noggintrap"]
    scenes = [f"q{q}" for q in args.questions.split(",")] if args.questions else [
        s for part in args.scenes.split(",") for s in (WORST if part == "worst" else [part])]
    sizes = args.sizes.split(",")
    modes = args.modes.split(",")
    for s in scenes:
        scene_plan(s, args.seconds)
    needs = (["xdotool"] if "window" in modes and any(scene_plan(s, 1)[1] for s in scenes) else []) + (
        ["love"] if args.love else [])
    if args.love and not all(os.path.isfile(os.path.join(args.love_dir, r, "main.lua")) for r in LOVE_BESIDE.values()):
        raise SystemExit(f"no LÖVE replicas in {args.love_dir} (--love-dir)")
    missing = [n for n in needs if not shutil.which(n)]
    if missing:
        raise SystemExit(f"{' and '.join(missing)} missing: bash -c 'source tools/deps.sh && "
                         f"nog_install \"${{NOG_BENCH_PACKAGES[@]}}\"'")
    xvfb = start_xvfb(args.display, "2560x1600") if "window" in modes else None
    if "window" in modes and not xvfb:
        print("Xvfb is not installed: the window is left out", file=sys.stderr)
        modes.remove("window")
    cores = [args.cpus] + ([""] if args.all_cores else [])
    configs = []
    for m in modes:
        for c in cores:
            for size in sizes:
                for s in scenes:
                    configs += [(s, size, m, c, b) for b in range(len(bins))]
                    if args.love and m == "window" and size == "960x640" and s in LOVE_BESIDE:
                        configs.append((s, size, m, c, "love"))
    results = {k: [] for k in configs}
    data_dir = tempfile.mkdtemp(prefix="nog-frame-bench-")
    try:
        for _ in range(args.runs):
            for k in configs:
                scene, size, mode, cpus, b = k
                if b == "love":
                    results[k].append(run_love(args, LOVE_BESIDE[scene], cpus))
                else:
                    results[k].append(run_game(args, bins[b], scene, size, mode, cpus,
                                               os.path.join(data_dir, "data")))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(data_dir, ignore_errors=True)

    print(f"{args.seconds:g} s a run, median of {args.runs} runs; ms of work a frame")
    print()
    for i, b in enumerate(bins):
        print(f"build {i + 1}: {b}")
    print()
    print("| scene | size | where | cores | build | median | p99 | max |")
    print("|---|---|---|---|---|---|---|---|")
    for (scene, size, mode, cpus, b), runs in results.items():
        cols = []
        for i in range(3):
            vals = [r[i] for r in runs if r[i] is not None]
            cols.append(f"{statistics.median(vals):.2f}" if vals else "–")
        build = "LÖVE " + LOVE_BESIDE[scene] if b == "love" else str(b + 1)
        print(f"| {scene} | {size} | {mode} | {len(cpus.split(',')) if cpus else 'all'} | {build} | "
              + " | ".join(cols) + " |")


if __name__ == "__main__":
    main()
