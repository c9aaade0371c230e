#!/usr/bin/env python3
"""The browser build in headless Chromium, as a phone (844 x 390, pixel ratio 3):
  - bytes transferred before the first frame and the time from navigation to it, cold each time
    (a fresh profile), median of RUNS;
  - frame work of Question 8 with a web dragged for DRAG seconds, drawn by the CPU compositor
    and by SDL's renderer on WebGL (Chromium's software WebGL: --enable-unsafe-swiftshader).

  bench/web_bench.py SITE_DIR [RUNS] [DRAG]     (SITE_DIR of a build with -DNOG_WEB_START_OPTIONS=ON)
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402
import cdp  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

FIRST_FRAME = """(function () {
  var t = window.firstFrameMs, bytes = 0;
  performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
    .forEach(function (e) { if (e.responseEnd <= t) bytes += e.transferSize; });
  return [t, bytes];
})()"""


def first_frame(url):
    b = cdp.Browser()
    try:
        p = b.page()
        p.emulate(844, 390, 3)
        p.navigate(url)
        p.wait_for("window.firstFrameMs", 30)
        return p.evaluate(FIRST_FRAME)
    finally:
        b.close()


def question8(url, drawing, seconds):
    b = cdp.Browser(["--enable-unsafe-swiftshader"] if drawing == "gpu" else [])
    try:
        p = b.page()
        g = browser_test.open_game(p, url + "?run-from=8&stats&drawing=" + drawing, 3, "/tmp", 844, 390)
        g.wait_scene("Question8")
        time.sleep(1)
        web, d = g.find(name="web")
        x, y = g.centre(web, d)
        p.evaluate("UTF8ToString(Module._nogFrameStats())")
        p.touch("touchStart", [(x, y, 0)])
        t0, k = time.time(), 0
        while time.time() - t0 < seconds:
            k += 1
            p.touch("touchMove", [(x + 60 * ((k // 20) % 2 and 1 or -1) * (k % 20) / 20, y, 0)])
            time.sleep(0.016)
        line = p.evaluate("UTF8ToString(Module._nogFrameStats())")
        p.touch("touchEnd", [])
        gpu = [c for c in p.console if "WebGL is not available" in c]
        return line + (" (WebGL refused: CPU)" if gpu else "")
    finally:
        b.close()


def main():
    site = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    drag = float(sys.argv[3]) if len(sys.argv) > 3 else 5
    serve = subprocess.Popen([sys.executable, os.path.join(SOURCE, "tools/web_serve.py"), site, "0"],
                             stdout=subprocess.PIPE, text=True)
    try:
        url = serve.stdout.readline().split()[1]
        samples = [first_frame(url) for _ in range(runs)]
        print("first frame: median %.0f ms (%s), %d bytes before it"
              % (statistics.median(s[0] for s in samples), ", ".join("%.0f" % s[0] for s in samples),
                 statistics.median(s[1] for s in samples)))
        for drawing in ("cpu", "gpu"):
            print("Question 8, a web dragged, %s: %s" % (drawing, question8(url, drawing, drag)))
    finally:
        serve.terminate()
        serve.wait()


if __name__ == "__main__":
    main()
