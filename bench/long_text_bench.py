#!/usr/bin/env python3
"""Long texts: a typed answer of a million characters, and the answer sheet on a very large screen.

    bench/long_text_bench.py [--bin build/noggintrap] [--chars 1000000] [--keys 4000]
                             [--sheet-screen 4096x3072] [--only typed|sheet]

Typed answer (960 x 640, Question 16, every frame drawn with `--stats`): the field tapped, KEYS
single keystrokes into it, each followed by a drawn frame, timed by the length the text had
(a field with a limit refuses those beyond it); then, emptied, CHARS characters typed as `type`
lines of 1,000 each with a drawn frame after each line, and the peak resident size (VmHWM).

Answer sheet (SHEET-SCREEN, every frame drawn): from the cheats scene the "Answer Sheet" tile and
its slide, the page dragged from its top to its end a few units a frame, then thrown back up with
a flick and left to glide; peak resident size (before the closing screenshot), and the longest and the 99th-percentile frame. A
frame's time is the round trip of a one-frame command through the interactive driver, timed by
this controller: the frame's work and a pipe's round trip (about 0.05 ms).
"""
import argparse
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))
from drive import Driver  # noqa: E402


def peak_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def typed(binary, work, chars, keys):
    with Driver(binary, os.path.join(work, "typed"), ["--run-from", "16", "--stats"], screen="960x640") as d:
        d.wait(600)
        d.tap(*d.find(name="answer field").centre)
        # Key by key into the empty field, each keystroke drawn: ms a keystroke by the length
        # the text had.
        key_ms = []
        for i in range(keys):
            t0 = time.perf_counter()
            d.send('type "%s"' % "Spookyvil e"[i % 11])
            d.send("wait 16")
            key_ms.append((time.perf_counter() - t0) * 1000)
        for _ in range(keys):
            d.send("key backspace")
        line = ("Spookyville " * 100)[:1000]
        t0 = time.perf_counter()
        for _ in range(chars // 1000):
            d.send('type "%s"' % line)
            d.send("wait 16")
        typing = time.perf_counter() - t0
        peak = peak_mb(d.proc.pid)
        d.screenshot("typed.png")
        # None when the field shows no text at all.
        shown = next((o for o in d.objects() if o.get("type") == "text" and "answer field" in o.parents), None)
        return peak, typing, key_ms, len(shown.text) if shown else None


def sheet(binary, work, screen):
    with Driver(binary, os.path.join(work, "sheet"), ["--scene", "cheatsscreen", "--stats"], screen=screen) as d:
        d.wait(600)
        frames = []

        def frame(command):
            t0 = time.perf_counter()
            d.send(command)
            frames.append((time.perf_counter() - t0) * 1000)

        frame("tap image OverlayAnswers.png")  # runs the frame that builds the sheet
        for _ in range(40):
            frame("wait 16")
        tree = d.tree()
        top, bottom = tree["screen"]["minVisibleY"], tree["screen"]["maxVisibleY"]
        # Drag up in strokes of most of a screen, 6 units a frame, until the end stops the page.
        for _ in range(40):
            d.press(240, bottom - 10)
            y = bottom - 10
            while y > top + 40:
                y -= 6
                d.move(240, y)
                frame("wait 16")
            d.release(240, y)
            frame("wait 16")
            last = next(o for o in d.objects(visible_only=False) if o.get("name") == "answers 3")
            if last.bounds[3] <= bottom:
                break
        # A flick back towards the top, and the glide.
        d.press(240, top + 40)
        for k in range(1, 4):
            d.move(240, top + 40 + k * 60)
            frame("wait 16")
        d.release(240, top + 220)
        for _ in range(180):
            frame("wait 16")
        peak = peak_mb(d.proc.pid)  # before the screenshot, whose PNG has buffers of its own
        d.screenshot("sheet.png")
        frames.sort()
        return peak, frames[-1], frames[int(0.99 * (len(frames) - 1))], statistics.median(frames), len(frames)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default="build/noggintrap")
    ap.add_argument("--chars", type=int, default=1000000)
    ap.add_argument("--keys", type=int, default=4000)
    ap.add_argument("--sheet-screen", default="4096x3072")
    ap.add_argument("--only", choices=["typed", "sheet"])
    args = ap.parse_args()
    binary = os.path.abspath(args.bin)
    with tempfile.TemporaryDirectory(prefix="nog-longtext-") as work:
        if args.only != "sheet":
            peak, typing, key_ms, shown = typed(binary, work, args.chars, args.keys)
            mean = lambda v: sum(v) / len(v) if v else float("nan")
            print("typed answer, 960x640: %d keystrokes each drawn, %.2f s in all; ms a keystroke at "
                  "0-50 characters %.2f, 150-200 %.2f, %d-%d %.2f"
                  % (args.keys, sum(key_ms) / 1000, mean(key_ms[:50]), mean(key_ms[150:200]),
                     args.keys - 500, args.keys, mean(key_ms[-500:])))
            print("typed answer, 960x640: %d characters typed in %.1f s, peak RSS %.1f MB; the field shows %s"
                  % (args.chars, typing, peak, "%d characters" % shown if shown is not None else "nothing"))
        if args.only != "typed":
            peak, longest, p99, median, n = sheet(binary, work, args.sheet_screen)
            print("answer sheet, %s: peak RSS %.1f MB; %d frames, longest %.1f ms, 99th percentile %.1f ms, "
                  "median %.1f ms" % (args.sheet_screen, peak, n, longest, p99, median))


if __name__ == "__main__":
    main()
