#!/usr/bin/env python3
"""The browser build played in Debian's headless Chromium, as a phone in landscape (844 x 390,
pixel ratio 3) and a tablet (1024 x 768, pixel ratio 2), by touch events only: the sound choice,
the menu, a normal run through questions 1 to 5, the second chance, question 24's three bats held
by three fingers at once, a reload that keeps the settings, storage the browser refuses, and the
cross-promotion popup against local servers that do and do not allow the page's origin.
Screenshots of every step go to OUT/<device>/.

  browser_test.py SITE_DIR OUT_DIR
"""
import base64
import http.server
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
DEVICES = [("phone", 844, 390, 3), ("tablet", 1024, 768, 2)]
EVENTS = "/tmp/events.txt"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return ok


class Game:
    """The game in one tab: its display tree read through the test build's dump, touched with
    real touch events at the CSS pixels where the tree shows things."""

    def __init__(self, page, ratio, out):
        self.page, self.ratio, self.out = page, ratio, out

    def dump(self):
        text = self.page.evaluate("Module._nogDump ? UTF8ToString(Module._nogDump()) : ''")
        return json.loads(text) if text else None

    def scene(self):
        d = self.dump()
        return d and d["scene"]

    def wait_scene(self, name, timeout=15):
        """Waits for the scene and for the change to it to end (a slide takes up to 400 ms)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.scene() == name:
                time.sleep(0.5)
                return True
            time.sleep(0.05)
        return check(False, "scene %s did not come (it is %s)" % (name, self.scene()))

    def find(self, text=None, file=None, name=None, dump=None, hidden=False):
        """The top-most visible node with that text, picture or name (or any such node, with
        `hidden`), or None."""
        found = []

        def walk(n):
            if (hidden or n.get("visible")) and ((text is not None and n.get("text") == text) or
                                     (file is not None and n.get("file") == file) or
                                     (name is not None and n.get("name") == name)):
                found.append(n)
            for c in n.get("children", []):
                walk(c)

        d = dump or self.dump()
        walk(d["stage"])
        walk(d["system"])
        return (found[-1], d) if found else (None, d)

    def css(self, x, y, d):
        """A canvas point of the screen as shown, in the page's CSS pixels."""
        s = d["screen"]
        scale = s["width"] / (s["maxVisibleX"] - s["minVisibleX"])
        return ((x - s["minVisibleX"]) * scale / self.ratio, (y - s["minVisibleY"]) * scale / self.ratio)

    def centre(self, node, d):
        b = node["bounds"]
        return self.css((b[0] + b[2]) / 2, (b[1] + b[3]) / 2, d)

    def tap(self, **what):
        deadline = time.time() + 10
        node, d = self.find(**what)
        while node is None and time.time() < deadline:
            time.sleep(0.05)
            node, d = self.find(**what)
        if not check(node is not None, "nothing to tap: %s in %s" % (what, d and d["scene"])):
            return False
        self.page.tap(*self.centre(node, d))
        return True

    def drag(self, frm, to, ms):
        d = self.dump()
        (x0, y0), (x1, y1) = self.css(*frm, d), self.css(*to, d)
        self.page.touch("touchStart", [(x0, y0, 0)])
        steps = max(1, int(ms / 16))
        for i in range(1, steps + 1):
            f = i / steps
            self.page.touch("touchMove", [(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, 0)])
            time.sleep(0.016)
        self.page.touch("touchEnd", [])

    def shot(self, name):
        self.page.screenshot(os.path.join(self.out, name + ".png"))

    def events(self):
        return self.page.evaluate("(function(){try{return FS.readFile('%s',{encoding:'utf8'})}catch(e){return ''}})()"
                                  % EVENTS) or ""

    def setting(self, key):
        data = self.page.evaluate("(function(){try{var b=FS.readFile('/data/settings.db');var s='';"
                                  "for(var i=0;i<b.length;i++)s+=String.fromCharCode(b[i]);return btoa(s)}"
                                  "catch(e){return ''}})()")
        if not data:
            return None
        with tempfile.NamedTemporaryFile(suffix=".db") as f:
            f.write(base64.b64decode(data))
            f.flush()
            con = sqlite3.connect(f.name)
            try:
                row = con.execute("select value_string, value_number from tb_settings where upper(name) = ?",
                                  (key.upper(),)).fetchone()
            finally:
                con.close()
        if row is None:
            return None
        return row[1] if row[1] is not None else row[0]
        return None


def open_game(browser_page, url, ratio, out, width, height):
    os.makedirs(out, exist_ok=True)
    browser_page.emulate(width, height, ratio)
    browser_page.navigate(url)
    browser_page.wait_for("window.firstFrameMs", 30, "the first frame")
    game = Game(browser_page, ratio, out)
    # The other packs come after the first frame; the tests play once they are in.
    browser_page.wait_for("(function(){try{return FS.analyzePath('/assets/Sounds/test2.wav').exists}"
                          "catch(e){return false}})()", 60, "the assets")
    return game


def visible_yes(g):
    """Question 4's yes button in reach: on the screen and clear of the HUD's column at the right
    edge (a strip still gliding can hold it half under the help button)."""
    node = g.find(file="CautionTapeButton_yes.png")[0]
    if node is None:
        return False
    b = node["bounds"]
    cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
    return cx <= 480 - 60 and 8 <= cy <= 320 - 8


def play_questions_1_to_5(g):
    check(g.wait_scene("Question1"), "no Question1")
    g.shot("q1")
    g.tap(text="What are ghosts?")
    g.wait_scene("Question2")
    g.shot("q2")
    g.tap(text="October")
    g.wait_scene("Question3")
    g.shot("q3")
    g.tap(file="SkeletonDifferent.png")
    g.wait_scene("Question4")
    g.shot("q4")
    # The strip that ends in the yes button, flicked towards that end until the button stands on
    # the screen: the one whose flick runs from the button's side of the centre to the other. A
    # flick through the DevTools protocol glides the less far the busier the machine is; the strip
    # follows a finger that drags it, so slow drags along it then bring the end in.
    strips = [((326.6, 200.0), (118.8, 80.0)), ((326.6, 100.0), (118.8, 220.0)), ((330.0, 150.0), (90.0, 150.0))]
    button, _ = g.find(file="CautionTapeButton_yes.png", hidden=True)
    if check(button is not None, "question 4 has no yes button"):
        b = button["bounds"]
        away = ((b[0] + b[2]) / 2 - 240, (b[1] + b[3]) / 2 - 160)
        frm, to = max(strips, key=lambda f: -((f[1][0] - f[0][0]) * away[0] + (f[1][1] - f[0][1]) * away[1]))
        far = (frm[0] + 1.4 * (to[0] - frm[0]), frm[1] + 1.4 * (to[1] - frm[1]))
        for k in range(40):
            if visible_yes(g):
                break
            # Quick flicks first; slow drags once they have not brought the end in.
            if k < 12:
                g.drag(frm, to, 60)
                time.sleep(0.5)
            else:
                g.drag(frm, far, 400)
                time.sleep(0.3)
    deadline = time.time() + 5
    while not visible_yes(g) and time.time() < deadline:
        time.sleep(0.2)
    g.shot("q4-ends")
    g.tap(file="CautionTapeButton_yes.png")
    g.wait_scene("Question5")
    # The reading climbs a degree every 30 ms: hold STOP! and lift at 97 to 103.
    node, d = g.find(text="STOP!")
    if check(node is not None, "no STOP! button"):
        x, y = g.centre(node, d)
        g.page.touch("touchStart", [(x, y, 0)])
        deadline = time.time() + 15
        while time.time() < deadline:
            # One dump a look: the reading stays within the right range for only 200 ms.
            d = g.dump()
            if any(g.find(text=str(v), dump=d)[0] for v in range(97, 102)):
                break
        g.page.touch("touchEnd", [])
        g.shot("q5")
    check(g.wait_scene("Question6"), "question 5's right answer did not lead on")


def device_run(site_url, name, width, height, ratio, out):
    b = cdp.Browser()
    try:
        page = b.page()
        g = open_game(page, site_url + "?events=" + EVENTS, ratio, out, width, height)
        check(g.scene() == "soundsscreen", "%s starts on %s" % (name, g.scene()))
        g.shot("soundsscreen")
        # The switch on the first screen, then sound on: both by touch.
        g.tap(name="reduce flashing") or g.tap(file="OverlayCheck.png")
        time.sleep(0.3)
        g.tap(text="On")
        g.wait_scene("menu")
        g.shot("menu")
        g.tap(text="Play!")
        g.wait_scene("pregame")
        g.shot("pregame")
        g.tap(text="Normal")
        play_questions_1_to_5(g)
        d = g.dump()
        check(d["lives"] == 5, "%s: %s lives after five right answers" % (name, d["lives"]))
        launches = g.setting("AppLaunchCount")
        check(launches == 1, "%s: launch count %s on the first visit" % (name, launches))

        # A reload is the next launch: the count rises and the switch is still on.
        page.reload("window.firstFrameMs")
        time.sleep(0.5)
        launches = g.setting("AppLaunchCount")
        check(launches == 2, "%s: launch count %s after a reload" % (name, launches))
        flashing = g.setting("ReduceFlashing")
        check(flashing == 1, "%s: Reduce flashing is %s after a reload" % (name, flashing))
        g.shot("reloaded")

        # Turned to portrait: the canvas follows, at the device's pixels, letterboxed and filled.
        page.emulate(height, width, ratio)
        deadline = time.time() + 5
        while time.time() < deadline and g.dump()["screen"]["width"] != height * ratio:
            time.sleep(0.05)
        s = g.dump()["screen"]
        check((s["width"], s["height"]) == (height * ratio, width * ratio),
              "%s: turned, the screen is %dx%d" % (name, s["width"], s["height"]))
        check(s["minVisibleX"] == 0 and s["minVisibleY"] < 0, "%s: turned, the visible area is %s" % (name, s))
        g.shot("portrait")
    finally:
        b.close()


def second_chance_and_bats(site_url, width, height, ratio, out):
    b = cdp.Browser()
    try:
        page = b.page()
        g = open_game(page, site_url + "?run-from=1", ratio, out, width, height)
        g.wait_scene("Question1")
        for _ in range(5):
            g.tap(text="Two ghosts")
            time.sleep(0.3)
        deadline = time.time() + 10
        while g.find(text="Want a second chance?")[0] is None and time.time() < deadline:
            time.sleep(0.1)
        check(g.find(text="Want a second chance?")[0] is not None, "no second chance after five lives")
        g.shot("second-chance")
        g.tap(text="Yes")
        time.sleep(1)
        d = g.dump()
        check(d["lives"] == 5, "the second chance gave %s lives" % d["lives"])
        g.shot("second-chance-yes")

        g = open_game(page, site_url + "?run-from=24", ratio, out, width, height)
        g.wait_scene("Question24")
        time.sleep(0.5)
        # Three fingers at once, each on its own bat, where the tree shows them now.
        passed = False
        for _ in range(5):
            d = g.dump()
            bats = [g.find(name="bat %d" % k, dump=d)[0] for k in (1, 2, 3)]
            if all(bats):
                points = [g.centre(bat, d) + (k,) for k, bat in enumerate(bats)]
                page.touch("touchStart", points)
                time.sleep(0.1)
                page.touch("touchEnd", [])
            deadline = time.time() + 2
            while time.time() < deadline and not passed:
                passed = g.scene() == "Question25"
                time.sleep(0.05)
            if passed:
                break
        check(passed, "three fingers on the three bats did not answer question 24")
        g.shot("q24-answered-by-three-fingers")
    finally:
        b.close()


def refused_storage(site_url, width, height, ratio, out):
    b = cdp.Browser()
    try:
        page = b.page()
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source":
                  "Object.defineProperty(window, 'indexedDB', {get: function () {"
                  " throw new DOMException('storage is blocked', 'SecurityError'); }});"})
        g = open_game(page, site_url, ratio, out, width, height)
        g.tap(text="On")
        check(g.wait_scene("menu"), "no menu without storage")
        g.shot("menu-without-storage")
        lines = [l for l in page.console if "keeps no storage" in l]
        check(len(lines) == 1, "refused storage said %d lines, not one: %s" % (len(lines), lines))
    finally:
        b.close()


class PromoServer:
    """Serves a promotion; with `origin`, it allows pages of other origins to read it."""

    def __init__(self, root, allow):
        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *a, **k):
                super().__init__(*a, directory=root, **k)

            def end_headers(self):
                if allow:
                    self.send_header("Access-Control-Allow-Origin", "*")
                super().end_headers()

            def log_message(self, *a):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def promotion(site_url, width, height, ratio, out):
    root = tempfile.mkdtemp(prefix="nog-promo-")
    d = os.path.join(root, "FennwickPromos", "NoggintrapHalloween", "iOS")
    os.makedirs(d)
    with open(os.path.join(d, "link.txt"), "w") as f:
        f.write("https://example.com/autumn")
    with open(os.path.join(d, "value.txt"), "w") as f:
        f.write("autumn")
    subprocess.run([sys.executable, os.path.join(SOURCE, "tests/e2e/promo_server.py"), "png", "200", "150",
                    os.path.join(d, "image.png")], check=True)
    for allow in (True, False):
        server = PromoServer(root, allow)
        b = cdp.Browser()
        try:
            page = b.page()
            url = site_url + "?promo-server=" + server.url + "&events=" + EVENTS
            g = open_game(page, url, ratio, out, width, height)
            time.sleep(1)
            # Shown from the second launch on.
            page.reload("window.firstFrameMs")
            deadline = time.time() + 8
            shown = None
            while time.time() < deadline and not shown:
                shown = g.find(file="FennwickPromo_yes.png")[0]
                time.sleep(0.1)
            g.shot("promo-" + ("allowed" if allow else "refused"))
            if allow:
                check(shown is not None, "no promotion popup from a server that allows the page")
                check(" promo shown https://example.com/autumnautumn" in g.events(), "no 'promo shown' event")
            else:
                time.sleep(1)
                check(g.find(file="FennwickPromo_yes.png")[0] is None,
                      "a popup from a server that refuses the page's origin")
        finally:
            b.close()
            server.close()


def main():
    site, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    serve = subprocess.Popen([sys.executable, os.path.join(SOURCE, "tools/web_serve.py"), site, "0"],
                             stdout=subprocess.PIPE, text=True)
    passed = failed = 0
    try:
        site_url = serve.stdout.readline().split()[1]
        plays = []
        for name, w, h, ratio in DEVICES:
            where = os.path.join(out, name)
            plays.append(("%s: the menus, questions 1 to 5, a reload" % name,
                          lambda n=name, w=w, h=h, r=ratio, o=where: device_run(site_url, n, w, h, r, o)))
            plays.append(("%s: the second chance, question 24 by three fingers" % name,
                          lambda w=w, h=h, r=ratio, o=where: second_chance_and_bats(site_url, w, h, r, o)))
        plays.append(("storage refused", lambda: refused_storage(site_url, 844, 390, 3, os.path.join(out, "phone"))))
        plays.append(("the promotion popup", lambda: promotion(site_url, 844, 390, 3, os.path.join(out, "phone"))))
        for title, play in plays:
            before, t0 = len(failures), time.time()
            try:
                play()
            except Exception as e:  # a play that breaks off is a failed play, the others still run
                check(False, "%s broke off: %r" % (title, e))
            ok = len(failures) == before
            passed, failed = passed + ok, failed + (not ok)
            print("%s %s (%.1f s)" % ("ok  " if ok else "FAIL", title, time.time() - t0), flush=True)
    finally:
        serve.terminate()
        serve.wait()
    print("browser: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
