#!/usr/bin/env python3
"""Frames of the real game while another process holds its settings file, as the sqlite3 tool does
inside BEGIN EXCLUSIVE, against the same session on a free file. The headless game is driven one
command at a time (`--script -`): one frame per `wait 16`, a tap per press and release, through
the sound choice (the "Reduce flashing" switch saves), the menu, the game mode, the medal gallery,
a run lost on Question 1 and the game-over scene (it saves the F medal), and back to the menu.
Every command is timed from the moment it is written to its answer; the launch is timed from the
spawn to the first answer, the quit from "quit" to the end of the process.

    bench/store_lock_bench.py [--bin build/noggintrap] [--runs 3]
    bench/store_lock_bench.py --bin before/noggintrap --bin build/noggintrap   # two builds

Prints one Markdown table: for each build and file state, the launch, the median and the longest
command (nearly all of them one frame), the commands over 50 ms and the quit, each the median of
the runs.
"""
import argparse
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

FRAMES = lambda n: ["wait 16"] * n


def session():
    cmds = FRAMES(30) + ['tap text "Reduce flashing"'] + FRAMES(10) + ['tap text "On"'] + FRAMES(30)
    cmds += ['tap text "Play!"'] + FRAMES(30) + ['tap text "Medals"'] + FRAMES(30)
    cmds += ['tap text "Back"'] + FRAMES(30) + ['tap text "Normal"'] + FRAMES(15)
    for _ in range(5):
        cmds += ['tap text "Boo!"'] + FRAMES(90)
    cmds += ['tap text "No"'] + FRAMES(30) + ['tap text "Menu"'] + FRAMES(30)
    return cmds


def prepare(binary, data):
    """A store of a returning player: launched once, two medals earned."""
    subprocess.run([binary, "--headless", "--data-dir", data, "--quit-after", "100",
                    "--promo-server", "http://127.0.0.1:9"], check=True, stderr=subprocess.DEVNULL)
    con = sqlite3.connect(os.path.join(data, "settings.db"))
    con.execute("INSERT INTO tb_settings (name, type, value_number) VALUES ('RANKA', 'N', 1), ('BESTTIME', 'N', 125)")
    con.commit()
    con.close()


def run_once(binary, data, held):
    holder = None
    if held:
        holder = sqlite3.connect(os.path.join(data, "settings.db"), isolation_level=None)
        holder.execute("BEGIN EXCLUSIVE")
    args = [binary, "--headless", "--script", "-", "--wall-clock", "1700000000", "--data-dir", data,
            "--promo-server", "http://127.0.0.1:9"]
    start = time.perf_counter()
    p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True, bufsize=1, env=dict(os.environ, NOG_NO_EXTERNAL_OPEN="1"))
    times, failed, launch = [], 0, None
    for cmd in session():
        t = time.perf_counter()
        p.stdin.write(cmd + "\n")
        p.stdin.flush()
        answer = p.stdout.readline().strip()
        now = time.perf_counter()
        if launch is None:
            launch = (now - start) * 1000
        else:
            times.append((now - t) * 1000)
        failed += answer != "ok"
    t = time.perf_counter()
    p.stdin.write("quit\n")
    p.stdin.close()
    err = p.stderr.read()
    p.wait()
    quit_ms = (time.perf_counter() - t) * 1000
    if holder:
        holder.execute("COMMIT")
        holder.close()
    return {"launch": launch, "median": statistics.median(times), "longest": max(times),
            "over50": sum(x > 50 for x in times), "commands": len(times), "quit": quit_ms,
            "failed": failed, "lines": err.count("\n")}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", action="append")
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()
    bins = a.bin or ["build/noggintrap"]
    print("| build | settings.db | launch ms | median command ms | longest command ms | commands over 50 ms | quit ms |")
    print("|---|---|---|---|---|---|---|")
    for binary in bins:
        for held in (False, True):
            runs = []
            for _ in range(a.runs):
                data = tempfile.mkdtemp(prefix="nog-lock-bench-")
                try:
                    prepare(binary, data)
                    runs.append(run_once(binary, data, held))
                finally:
                    shutil.rmtree(data, ignore_errors=True)
            med = lambda k: statistics.median(r[k] for r in runs)
            note = " (%d commands failed)" % med("failed") if med("failed") else ""
            print("| %s | %s | %.0f | %.2f | %.0f | %d of %d | %.0f |%s" % (
                binary, "held by another process" if held else "free", med("launch"), med("median"),
                med("longest"), med("over50"), runs[0]["commands"], med("quit"), note))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
