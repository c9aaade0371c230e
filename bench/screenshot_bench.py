#!/usr/bin/env python3
"""Cost of a headless screenshot of a whole frame, for any build of the game: the game run at a
question with a script that takes N screenshots, each of a frame drawn afresh (`screen W H`
before each makes the next frame draw in full), against the same script without them; the
difference over N is one screenshot (drawing the frame and writing the PNG file). On all cores and
pinned to two.

    bench/screenshot_bench.py [--bin build/noggintrap] [--question 4] [--shots 30] [--runs 7]
    bench/screenshot_bench.py --bin before/noggintrap --bin build/noggintrap   # builds side by side

Runs of the builds alternate; the figures are medians over the runs. `bench/scenes/SceneBench`
(Google Benchmark) splits the current build's figure into drawing and writing.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def script(path, screen, shots, shoot, png):
    w, h = screen.split("x")
    lines = ["wait 1500", f"screenshot {png}"]  # pictures load on the first frame drawn
    for _ in range(shots):
        lines.append(f"screen {w} {h}")
        if shoot:
            lines.append(f"screenshot {png}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def run(binary, question, script_path, screen, cpus, data_dir):
    cmd = [binary, "--headless", "--run-from", str(question), "--screen", screen, "--script", script_path,
           "--data-dir", data_dir, "--promo-server", "http://127.0.0.1:9"]
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    start = time.perf_counter()
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=300)
    return (time.perf_counter() - start) * 1000


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", action="append")
    ap.add_argument("--question", type=int, default=4)
    ap.add_argument("--shots", type=int, default=30)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--screen", default="960x640")
    args = ap.parse_args()
    bins = args.bin or ["build/noggintrap"]
    tmp = tempfile.mkdtemp(prefix="nog-shot-bench-")
    with_shots, without = os.path.join(tmp, "shots.txt"), os.path.join(tmp, "none.txt")
    png = os.path.join(tmp, "shot.png")
    script(with_shots, args.screen, args.shots, True, png)
    script(without, args.screen, args.shots, False, png)
    data = os.path.join(tmp, "data")
    print(f"Question {args.question}, {args.screen}, {args.shots} screenshots a run, median of {args.runs} runs; ms")
    print()
    print("| build | cores | one screenshot |")
    print("|---|---|---|")
    for cpus in ("", "0,1"):
        per = {b: [] for b in bins}
        for _ in range(args.runs):
            for b in bins:
                a = run(b, args.question, with_shots, args.screen, cpus, data)
                n = run(b, args.question, without, args.screen, cpus, data)
                per[b].append((a - n) / args.shots)
        for b in bins:
            print(f"| {b} | {'2' if cpus else 'all'} | {statistics.median(per[b]):.1f} |")


if __name__ == "__main__":
    main()
