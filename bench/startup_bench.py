#!/usr/bin/env python3
"""Start-up of the real game, from exec to its first frame, with where the time goes: the game run
in the window under a virtual X server (to its first present) and headless (to its first
screenshot written), each a fresh process, the runs of the two alternating. Prints one Markdown
table of the fastest and the median run, and the number of shared libraries loaded.

    bench/startup_bench.py [--bin build/noggintrap] [--runs 20] [--cpus 0,1] [--promo-host]
    bench/startup_bench.py --bin before/noggintrap --bin build/noggintrap   # two builds side by side

The breakdown comes from build/bench/startup_trace.so, preloaded into the game (it times the
library calls that start things up, on the main thread; see bench/trace/StartupTrace.cpp):
exec and dynamic loading (spawn to the first library constructor, every library the binary names
mapped and relocated), SDL's video start, the window, the renderer, fonts, text, pictures, the
settings store, libcurl's start, libraries opened at run time and the first present; "the game's
own" is what is left: the game's objects, its scenes, drawing the first frame.

Every run uses one data folder made by a run before them, as a returning player's; --promo-host
adds headless runs that ask the configured promotion server (the others ask 127.0.0.1:9), to show
what resolving its name costs.
"""
import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

from xvfb import start_xvfb

PHASES = [
    ("exec", "exec and dynamic loading"),
    ("ctors", "library constructors"),
    ("video", "SDL video start"),
    ("window", "the window"),
    ("renderer", "the renderer"),
    ("fonts", "fonts opened"),
    ("text", "text rendered"),
    ("pictures", "pictures decoded"),
    ("store", "settings store"),
    ("curl", "libcurl's start"),
    ("audio", "audio"),
    ("dlopen", "libraries opened at run time"),
    ("present", "present"),
    ("own", "the game's own"),
]


def run_once(args, binary, mode, work):
    """One fresh process; returns its phases in ms, or None when it failed."""
    trace = os.path.join(work, "trace.json")
    if os.path.exists(trace):
        os.remove(trace)
    cmd = [os.path.abspath(binary), "--data-dir", os.path.join(work, "data")]
    env = dict(os.environ, LD_PRELOAD=args.trace, NOG_STARTUP_TRACE=trace)
    if mode == "window":
        # The X server is still letting go of the last window for a while after its client ended: a
        # client that connects at once waits 20-30 ms longer in SDL's video start.
        time.sleep(0.3)
        cmd += ["--quit-after", "1", "--promo-server", "http://127.0.0.1:9"]
        env["DISPLAY"] = args.display
        env.pop("SDL_VIDEODRIVER", None)
    else:
        cmd += ["--headless", "--script", os.path.join(work, "shot.txt")]
        if mode == "headless":
            cmd += ["--promo-server", "http://127.0.0.1:9"]
        env["SDL_VIDEODRIVER"] = "dummy"
    if args.cpus:
        cmd = [shutil.which("taskset"), "-c", args.cpus] + cmd
    with open(os.devnull, "w") as null:
        t0 = time.monotonic_ns()
        pid = os.posix_spawn(cmd[0], cmd, env, file_actions=[
            (os.POSIX_SPAWN_DUP2, null.fileno(), 1), (os.POSIX_SPAWN_DUP2, null.fileno(), 2)])
        _, status = os.waitpid(pid, 0)
        t_end = time.monotonic_ns()
    if os.waitstatus_to_exitcode(status) != 0 or not os.path.exists(trace):
        return None
    with open(trace) as f:
        t = json.load(f)
    if not t["first_frame"]:
        return None
    ms = lambda ns: ns / 1e6  # noqa: E731
    r = {"exec": ms(t["loaded"] - t0), "ctors": ms(t["main"] - t["loaded"])}
    r.update({k: ms(v[0]) for k, v in t["phases"].items()})
    r["own"] = ms(t["first_frame"] - t["main"]) - sum(ms(v[0]) for v in t["phases"].values())
    r["total"] = ms(t["first_frame"] - t0)
    r["exit"] = ms(t_end - t0)
    r["libs"] = (t["libs_at_main"], t["libs_at_first_frame"], t["libs_at_exit"])
    r["calls"] = {k: v[1] for k, v in t["phases"].items()}
    return r


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--bin", action="append", help="the game (default build/noggintrap); repeat to compare builds")
    p.add_argument("--trace", help="the preloaded tracer (default: bench/startup_trace.so beside the first --bin)")
    p.add_argument("--runs", type=int, default=20)
    p.add_argument("--cpus", help="pin the game to these cores (taskset -c)")
    p.add_argument("--display", default=":57")
    p.add_argument("--promo-host", action="store_true", help="also headless runs asking the configured server")
    args = p.parse_args()
    args.bin = args.bin or ["build/noggintrap"]
    args.trace = os.path.abspath(args.trace or os.path.join(os.path.dirname(args.bin[0]), "bench", "startup_trace.so"))
    if not os.path.exists(args.trace):
        sys.exit("no %s: build the benchmarks (NOG_BENCH)" % args.trace)

    xvfb = None if os.environ.get("DISPLAY") and args.display == os.environ["DISPLAY"] else start_xvfb(args.display)
    kinds = (["window"] if xvfb or os.environ.get("DISPLAY") else []) + ["headless"]
    if args.promo_host:
        kinds.append("headless, promotion host")
    # A column for each kind of run and build, the builds of one kind side by side.
    modes = [(k, b) for k in kinds for b in args.bin]
    work = tempfile.mkdtemp(prefix="nog-startup-")
    results = {m: [] for m in modes}
    try:
        with open(os.path.join(work, "shot.txt"), "w") as f:
            f.write("screenshot %s\n" % os.path.join(work, "shot.png"))
        run_once(args, args.bin[0], "headless", work)  # makes the settings store
        for i in range(args.runs):
            for m in modes:
                r = run_once(args, m[1], m[0], work)
                if r is None:
                    sys.exit("%s run %d of %s failed" % (m[0], i + 1, m[1]))
                results[m].append(r)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    def cell(m, key):
        xs = sorted(r[key] for r in results[m])
        return "%.1f / %.1f" % (xs[0], statistics.median(xs))

    pinned = " pinned to cores %s" % args.cpus if args.cpus else ""
    print("Start-up, %d runs each%s; ms, fastest / median (a phase's fastest and median are over the runs, "
          "each on its own):\n" % (args.runs, pinned))
    title = lambda m: m[0] + (" (%s)" % m[1] if len(args.bin) > 1 else "")  # noqa: E731
    print("| phase | " + " | ".join(title(m) for m in modes) + " |")
    print("|---|" + "---|" * len(modes))
    for key, label in PHASES:
        calls = [results[m][0]["calls"].get(key) for m in modes]
        if all(not any(r[key] >= 0.05 for r in results[m]) for m in modes):
            continue
        row = []
        for m, c in zip(modes, calls):
            row.append(cell(m, key) + (" (%d)" % c if c else ""))
        print("| %s | %s |" % (label, " | ".join(row)))
    print("| **first frame** | " + " | ".join("**%s**" % cell(m, "total") for m in modes) + " |")
    print("| exit | " + " | ".join(cell(m, "exit") for m in modes) + " |")
    print("| libraries at main / first frame / exit | " +
          " | ".join("%d / %d / %d" % results[m][-1]["libs"] for m in modes) + " |")
    print("\n(n): calls before the first frame. The window quits after its first frame; headless, the first frame is"
          " the end of writing the first screenshot (the PNG included).")


if __name__ == "__main__":
    main()
