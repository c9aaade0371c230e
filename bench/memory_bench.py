#!/usr/bin/env python3
"""Memory of the game: the peak resident size of the window over a stretch of play, and whether a
long headless session grows, pass after pass through every scene in one process.

    bench/memory_bench.py [--bin build/noggintrap] [--passes 100] [--seconds 20] [--window-only]

Window: the game under a virtual X server from Question 1 (`--run-from 1 --quit-after MS`), its
peak resident size (VmHWM, sampled every 100 ms until it exits, and the kernel's maxrss at exit).

Headless: one `--script -` process played through the interactive driver (tests/e2e/drive.py),
each pass the credits, the cheats and the answer sheet, the game-mode choice and the medal gallery,
a run lost on Question 1 (the second chance declined, the game-over scene, its answer sheet, "Try
Again"), all 30 questions answered rightly (tests/e2e/play), the report card and its other games,
back to the menu; mirrored every other pass. After each pass it reads VmRSS and VmHWM from
/proc/PID/status and prints them; at the end, the first and last pass, the peak and the growth from
the first pass to the last (and from the tenth, once caches and the allocator have settled).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))
from chain import LAST, play  # noqa: E402
from drive import Driver, DriveError  # noqa: E402
from xvfb import start_xvfb  # noqa: E402


def status_kb(pid, *keys):
    """The given fields of /proc/PID/status, in kB."""
    found = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            name, _, value = line.partition(":")
            if name in keys:
                found[name] = int(value.split()[0])
    return [found[k] for k in keys]


def window_peak(args, work):
    xvfb = start_xvfb(args.display)
    try:
        env = dict(os.environ, DISPLAY=args.display)
        env.pop("SDL_VIDEODRIVER", None)
        cmd = [os.path.abspath(args.bin), "--run-from", "1", "--quit-after", str(int(args.seconds * 1000)),
               "--data-dir", os.path.join(work, "window-data"), "--promo-server", "http://127.0.0.1:9"]
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        samples = []
        while proc.poll() is None:
            try:
                samples.append(status_kb(proc.pid, "VmRSS", "VmHWM"))
            except (FileNotFoundError, KeyError, ProcessLookupError):
                break
            time.sleep(0.1)
        _, status, usage = os.wait4(proc.pid, 0) if proc.returncode is None else (0, 0, None)
        maxrss = usage.ru_maxrss if usage else max(s[1] for s in samples)
        return samples, maxrss
    finally:
        xvfb.terminate()
        xvfb.wait()


class PassDriver(Driver):
    """The driver with the events file read from the start of the current pass, so that the play
    modules, which look for what a run asked for, see this pass alone."""

    mark = 0  # where this pass begins in the events file, in bytes

    def events(self):
        # Read from the pass's start only: reading the whole file each time would make every pass
        # slower than the last.
        with open(os.path.join(self.workdir, "events.txt"), "rb") as f:
            f.seek(self.mark)
            return f.read().decode().splitlines()

    def new_pass(self):
        self.mark = os.path.getsize(os.path.join(self.workdir, "events.txt"))


def one_pass(d, mirror):
    """Every scene once, from the menu back to the menu."""
    d.send("tap image OverlayInfo.png")
    d.wait_scene("creditsscreen")
    d.wait(400)
    d.send('tap text "Back"')
    d.wait_scene("menu")
    d.wait(400)
    d.send('tap text "Cheats"')
    d.wait_scene("cheatsscreen")
    d.wait(400)
    d.send("tap image OverlayAnswers.png")
    d.wait_scene("answersscreen")
    d.wait(400)
    d.send("tap image ContinueArrow.png")
    d.wait_scene("cheatsscreen")
    d.wait(400)
    d.send("tap image ContinueArrow.png")
    d.wait_scene("menu")
    d.wait(400)
    d.send('tap text "Play!"')
    d.wait_scene("pregame")
    d.wait(400)
    d.send('tap text "Medals"')
    d.wait_scene("medals")
    d.wait(400)
    d.send('tap text "Back"')
    d.wait_scene("pregame")
    d.wait(400)
    d.send('tap text "%s"' % ("Mirror" if mirror else "Normal"))
    # Question 1 lost: every life on a wrong answer, the second chance declined.
    d.wait_scene("Question1")
    d.wait(200)
    for _ in range(5):
        d.send('tap text "Boo!"')
        d.wait(1500)
    d.send('tap text "No"')
    d.wait_scene("gameover")
    d.wait(400)
    d.send('tap text "See Answers"')
    d.wait_scene("answersscreen")
    d.wait(400)
    d.send("tap image ContinueArrow.png")
    d.wait_scene("gameover")
    d.wait(400)
    d.send('tap text "Try Again"')
    n = 1
    while n <= LAST:
        try:
            play(d, n)
            n += 1
        except (AssertionError, AttributeError, DriveError) as e:
            # A player module that lost track (the scene moved on under it) hands over to the next.
            shown = d.scene() or ""
            if not shown.startswith("Question") or int(shown[8:]) <= n:
                raise
            print("  question %d: its player failed (%s), the game went on to %s" % (n, e, shown), flush=True)
            n = int(shown[8:])
    d.wait_scene("gamecomplete")
    d.wait(500)
    d.send('tap text "More Games"')
    d.wait(400)
    d.send("tap image CloseButtonMoreGames.png")
    d.wait(400)
    d.send('tap text "Menu"')
    d.wait_scene("menu")
    d.wait(400)


def headless_passes(args, work):
    rows = []
    with PassDriver(os.path.abspath(args.bin), os.path.join(work, "headless")) as d:
        d.wait_scene("soundsscreen")
        d.wait(100)
        d.send('tap text "On"')
        d.wait_scene("menu")
        d.wait(400)
        rss0, _ = status_kb(d.proc.pid, "VmRSS", "VmHWM")
        print("after start-up: VmRSS %.1f MB" % (rss0 / 1024), flush=True)
        for i in range(args.passes):
            t0 = time.monotonic()
            d.new_pass()
            try:
                one_pass(d, mirror=i % 2 == 1)
            except Exception:
                tree = d.tree()
                print("pass %d failed in %s, showing %s" % (i + 1, d.scene(tree),
                      sorted({str(o.get("name")) for o in d.objects(tree)})), flush=True)
                raise
            rss, hwm = status_kb(d.proc.pid, "VmRSS", "VmHWM")
            rows.append((rss, hwm))
            print("pass %3d: VmRSS %.1f MB, VmHWM %.1f MB (%.1f s)" % (i + 1, rss / 1024, hwm / 1024,
                                                                     time.monotonic() - t0), flush=True)
    return rss0, rows


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--bin", default="build/noggintrap")
    p.add_argument("--passes", type=int, default=100)
    p.add_argument("--seconds", type=float, default=20)
    p.add_argument("--display", default=":58")
    p.add_argument("--window-only", action="store_true")
    p.add_argument("--headless-only", action="store_true")
    args = p.parse_args()
    work = tempfile.mkdtemp(prefix="nog-memory-")
    mb = lambda kb: kb / 1024  # noqa: E731
    try:
        if not args.headless_only and shutil.which("Xvfb"):
            samples, maxrss = window_peak(args, work)
            rss = [s[0] for s in samples]
            print("window, %g s from Question 1: peak RSS %.1f MB (VmHWM %.1f MB), RSS median %.1f MB, at the end "
                  "%.1f MB" % (args.seconds, mb(maxrss), mb(max(s[1] for s in samples)), mb(statistics.median(rss)),
                               mb(rss[-1])), flush=True)
        if not args.window_only:
            rss0, rows = headless_passes(args, work)
            first, last = rows[0][0], rows[-1][0]
            settled = rows[min(9, len(rows) - 1)][0]
            print("headless, %d passes through every scene in one process: RSS after start-up %.1f MB, after the "
                  "first pass %.1f MB, after the last %.1f MB, peak (VmHWM) %.1f MB; growth first to last %+.1f MB "
                  "(%+.1f kB a pass), pass %d to last %+.1f MB" % (
                      len(rows), mb(rss0), mb(first), mb(last), mb(rows[-1][1]), mb(last - first),
                      (last - first) / max(1, len(rows) - 1), min(10, len(rows)), mb(last - settled)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
