#!/usr/bin/env python3
"""Frame cost of real scenes: the game run at a question, in the window under a virtual X server
and headless (offscreen, every frame drawn), on all cores and pinned to two. Prints the median and
99th percentile of the work per frame (update, draw, present without the wait for the display)
and of the whole frame, as reported by --stats, in one Markdown table.

    bench/frame_bench.py [--bin build/noggintrap] [--questions 2,4,5,8,11] [--seconds 5] [--runs 3]
    bench/frame_bench.py --bin before/noggintrap --bin build/noggintrap   # two builds side by side
    bench/frame_bench.py --bin "build/noggintrap --drawing gpu" --bin build/noggintrap --modes window

Each figure is the median over the runs; runs of the configurations (and builds) alternate so
that a change in the machine's load spreads over all of them.
"""
import argparse
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile

from xvfb import start_xvfb

LINE = re.compile(
    r"frames (\d+), median ([\d.]+) ms, 99th percentile ([\d.]+) ms"
    r"(?:; work median ([\d.]+) ms, 99th percentile ([\d.]+) ms)?"
)


def run_once(args, binary, question, mode, cpus, display, data_dir):
    cmd = shlex.split(binary) + [
        "--run-from", str(question),
        "--quit-after", str(int(args.seconds * 1000)),
        "--stats",
        "--data-dir", data_dir,
        "--promo-server", "http://127.0.0.1:9",
        "--screen", args.screen,
    ]
    if mode == "offscreen":
        cmd.insert(1, "--headless")
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    env = dict(os.environ)
    if mode == "window":
        env["DISPLAY"] = display
        env.pop("SDL_VIDEODRIVER", None)
    else:
        env["SDL_VIDEODRIVER"] = "dummy"
    env["SDL_AUDIODRIVER"] = "dummy"
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120).stdout
    m = LINE.search(out)
    if not m:
        raise SystemExit(f"no statistics from {' '.join(cmd)}:\n{out}")
    _, fmed, fp99, wmed, wp99 = m.groups()
    # A build from before the work was reported apart counts its whole frame as work.
    wmed, wp99 = wmed or fmed, wp99 or fp99
    return [float(wmed), float(wp99), float(fmed), float(fp99)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", action="append",
                    help="the game binary, with options of its own if any; given twice or more, they are compared")
    ap.add_argument("--questions", default="2,4,5,8,11")
    ap.add_argument("--seconds", type=float, default=5)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--screen", default="960x640")
    ap.add_argument("--display", default=":60")
    ap.add_argument("--modes", default="window,offscreen")
    args = ap.parse_args()

    bins = args.bin or ["build/noggintrap"]
    questions = [int(q) for q in args.questions.split(",")]
    modes = args.modes.split(",")
    xvfb = start_xvfb(args.display) if "window" in modes else None
    if "window" in modes and not xvfb:
        print("Xvfb is not installed: the window is left out", file=sys.stderr)
        modes.remove("window")
    configs = [(m, c, q, b) for m in modes for c in ("", "0,1") for q in questions for b in range(len(bins))]
    results = {k: [] for k in configs}
    data_dir = tempfile.mkdtemp(prefix="nog-frame-bench-")
    try:
        for _ in range(args.runs):
            for k in configs:
                results[k].append(run_once(args, bins[k[3]], k[2], k[0], k[1], args.display, data_dir))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(data_dir, ignore_errors=True)

    print(f"{args.screen}, {args.seconds:g} s a run, median of {args.runs} runs; ms")
    print()
    if len(bins) > 1:
        for i, b in enumerate(bins):
            print(f"build {i + 1}: {b}")
        print()
    build = "| build " if len(bins) > 1 else ""
    print(f"| scene | where | cores {build}| work median | work p99 | frame median | frame p99 |")
    print("|---|---|---|" + ("---|" if build else "") + "---|---|---|---|")
    for (mode, cpus, q, b), runs in results.items():
        cols = [statistics.median(r[i] for r in runs) for i in range(4)]
        cores = "2" if cpus else "all"
        label = f"| {b + 1} " if build else ""
        print(f"| Question{q} | {mode} | {cores} {label}| " + " | ".join(f"{c:.2f}" for c in cols) + " |")


if __name__ == "__main__":
    main()
