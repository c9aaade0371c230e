#!/usr/bin/env python3
"""The browser build as a phone plays it, in Debian's headless Chromium: shakes for the potion
(question 12) and the sweet bag (question 28) and tilts that calm the lantern (question 17) from
emulated motion sensors, in landscape (844 x 390, pixel ratio 3) and in portrait (390 x 844);
motion refused by the player, with the keys still shaking; the ghost's answer (question 16)
typed with key events into the input element over the field, normal and mirrored; the page
installable (its manifest and icons, a service worker that controls it), playing offline after
the first visit with the server stopped, and taking a new build when one is served.
Screenshots of every step go to OUT_DIR.

  phone_test.py SITE_DIR OUT_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import cdp  # noqa: E402
from play.content import word  # noqa: E402

G = 9.80665
# name, CSS width and height, the screen's angle from the phone's natural (portrait) orientation
PHONES = [("landscape", 844, 390, 90), ("portrait", 390, 844, 0)]
RATIO = 3
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return ok


class Server:
    """tools/web_serve.py on a folder, on a port of its own choosing."""

    def __init__(self, site, port=0):
        self.proc = subprocess.Popen([sys.executable, os.path.join(SOURCE, "tools", "web_serve.py"), site,
                                      str(port)], stdout=subprocess.PIPE, text=True)
        self.url = self.proc.stdout.readline().split()[1]

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


class Phone:
    """One tab emulating a phone: the game's display tree read through the test build's dump,
    touched, typed into and moved as a phone is."""

    def __init__(self, browser, width, height, angle, out, before_load=None):
        self.page = browser.page()
        self.width, self.height, self.angle, self.out = width, height, angle, out
        os.makedirs(out, exist_ok=True)
        self.page.send("Emulation.setDeviceMetricsOverride",
                       {"width": width, "height": height, "deviceScaleFactor": RATIO, "mobile": True,
                        "screenOrientation": {"type": "landscapePrimary" if angle == 90 else "portraitPrimary",
                                              "angle": angle}})
        self.page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if before_load:
            self.page.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})

    def open(self, url):
        self.page.console.clear()
        self.page.navigate(url)
        self.loaded()

    def loaded(self):
        self.page.wait_for("window.firstFrameMs", 60, "the first frame")
        self.page.wait_for("(function(){try{return FS.analyzePath('/assets/Sounds/test2.wav').exists}"
                           "catch(e){return false}})()", 60, "the assets")

    def dump(self):
        text = self.page.evaluate("Module._nogDump ? UTF8ToString(Module._nogDump()) : ''")
        return json.loads(text) if text else None

    def scene(self):
        d = self.dump()
        return d and d["scene"]

    def wait_scene(self, name, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.scene() == name:
                return True
            time.sleep(0.05)
        return check(False, "%s: %s did not come (the scene is %s)" % (self.out, name, self.scene()))

    def find(self, d=None, **match):
        """The top-most visible node whose fields are those given, or None."""
        d = d or self.dump()
        found = []

        def walk(n):
            if n.get("visible") and all(n.get(k) == v for k, v in match.items()):
                found.append(n)
            for c in n.get("children", []):
                walk(c)

        walk(d["stage"])
        walk(d["system"])
        return found[-1] if found else None

    def css(self, x, y, d):
        """A canvas point of the screen as shown, in the page's CSS pixels."""
        s = d["screen"]
        scale = s["width"] / (s["maxVisibleX"] - s["minVisibleX"]) / RATIO
        return (x - s["minVisibleX"]) * scale, (y - s["minVisibleY"]) * scale

    def tap_css(self, x, y):
        self.page.touch("touchStart", [(x, y, 0)])
        time.sleep(0.05)
        self.page.touch("touchEnd", [])

    def move(self, screen_x, screen_y, screen_z=-1.0):
        """The phone held so that gravity is (x, y, z) along the screen as shown (in g, x to the
        right, y to the top): the reading a sensor gives, along the phone's own axes."""
        x, y = {0: (screen_x, screen_y), 90: (screen_y, -screen_x), 180: (-screen_x, -screen_y),
                270: (-screen_y, screen_x)}[self.angle]
        self.page.evaluate("dispatchEvent(new DeviceMotionEvent('devicemotion', {accelerationIncludingGravity:"
                           " {x: %f, y: %f, z: %f}, interval: 16}))" % (-x * G, -y * G, -screen_z * G))

    def shake(self):
        # Two readings of a jolt, three g along the screen's width, then the phone still again.
        self.move(3, 0, -1)
        time.sleep(0.02)
        self.move(-3, 0, -1)
        time.sleep(0.02)
        self.move(0, 0, -1)

    def key(self, key, code, text=None, dom_code=None):
        down = {"type": "keyDown", "key": key, "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code}
        if dom_code:
            down["code"] = dom_code
        if text:
            down["text"] = text
        self.page.send("Input.dispatchKeyEvent", down)
        self.page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "windowsVirtualKeyCode": code})

    def shot(self, name):
        self.page.screenshot(os.path.join(self.out, name + ".png"))


def centre(node):
    b = node["bounds"]
    return (b[0] + b[2]) / 2, (b[1] + b[3]) / 2


def calm_lantern(p, timeout=45):
    """Tilts against the lantern's swing whenever it swings outwards, as a player does, until the
    next question comes. The swing is read where the player sees it: the lantern beside its pivot."""
    def offset():
        d = p.dump()
        lantern, pivot = p.find(d, name="lantern"), p.find(d, name="lantern pivot")
        if lantern is None or pivot is None:
            return None
        return (lantern["bounds"][0] + lantern["bounds"][2] - pivot["bounds"][0] - pivot["bounds"][2]) / 2

    deadline = time.time() + timeout
    last, t_last = offset(), time.time()
    shot = False
    while time.time() < deadline and p.scene() == "Question17":
        time.sleep(0.05)
        now, t = offset(), time.time()
        if now is None or last is None:
            break
        speed = (now - last) / (t - t_last)
        last, t_last = now, t
        if not ((now > 3 and speed > 4) or (now < -3 and speed < -4)):
            continue
        side = -1 if speed > 0 else 1
        p.move(side * 0.7, 0, -0.71)
        if not shot:
            p.shot("q17-tilted")
            shot = True
        time.sleep(0.2)
        p.move(0, 0, -1)
        time.sleep(0.4)
        last, t_last = offset(), time.time()
    return p.wait_scene("Question18", 5)


def motion(url, out):
    for name, w, h, angle in PHONES:
        b = cdp.Browser()
        try:
            p = Phone(b, w, h, angle, os.path.join(out, name))
            check(p.page.evaluate("screen.orientation.angle") == angle, "%s: the screen is not turned" % name)
            for n, nxt in ((12, "Question13"), (28, "Question29")):
                p.open(url + "?run-from=%d" % n)
                p.wait_scene("Question%d" % n)
                time.sleep(0.5)
                p.shot("q%d" % n)
                p.shake()
                check(p.wait_scene(nxt, 8), "%s: a shake did not answer question %d" % (name, n))
                lives = p.dump()["lives"]
                check(lives == 5, "%s: question %d cost %s lives" % (name, n, 5 - lives))
                p.shot("q%d-shaken" % n)
            p.open(url + "?run-from=17")
            p.wait_scene("Question17")
            time.sleep(0.5)
            p.shot("q17")
            check(calm_lantern(p), "%s: tilting did not calm the lantern" % name)
            p.shot("q18")
            lines = [c for c in p.page.console if "motion sensors" in c]
            check(len(lines) <= 1, "%s: the sensors were reported %d times on one load: %s" % (name, len(lines), lines))
        finally:
            b.close()


def refused(url, out):
    """A player who says no: one line says so, and the keys still shake."""
    b = cdp.Browser()
    try:
        p = Phone(b, 844, 390, 90, os.path.join(out, "refused"),
                  "DeviceMotionEvent.requestPermission = function () { return Promise.resolve('denied'); };")
        p.open(url + "?run-from=12")
        p.wait_scene("Question12")
        time.sleep(0.5)
        # The first tap (here on the background, which costs a life) asks.
        p.tap_css(20, 200)
        deadline = time.time() + 5
        while time.time() < deadline and not any("motion sensors refused" in c for c in p.page.console):
            time.sleep(0.05)
        lines = [c for c in p.page.console if "motion sensors" in c]
        check(lines == ["motion sensors refused: shake with Space or S, tilt with the arrow keys"],
              "refused motion said %s" % lines)
        p.shot("q12-refused")
        p.key(" ", 32, " ", "Space")
        check(p.wait_scene("Question13", 8), "Space did not shake once motion was refused")
    finally:
        b.close()


def typed_answer(url, out):
    """The ghost's answer typed into the element over the field, with key events."""
    answer = word("SIGN_PLACE_NAME")
    for mode in ("normal", "mirror"):
        b = cdp.Browser()
        try:
            p = Phone(b, 844, 390, 90, os.path.join(out, "typing"))
            p.open(url + "?run-from=16" + ("&mirror" if mode == "mirror" else ""))
            p.wait_scene("Question16")
            time.sleep(0.6)
            d = p.dump()
            field = p.find(d, name="answer field")
            if not check(field is not None, "%s: no answer field" % mode):
                continue
            (x0, y0), (x1, y1) = p.css(*field["bounds"][:2], d), p.css(*field["bounds"][2:], d)
            box = p.page.evaluate("(function(){var e=document.getElementById('nog-text');var r=e.getBoundingClientRect();"
                                  "var s=getComputedStyle(e);return [r.left,r.top,r.right,r.bottom,"
                                  "parseFloat(s.fontSize),s.display,s.color]})()")
            # The field's box as the dump gives it is its clip window: the element lies on it.
            check(abs(box[0] - min(x0, x1)) < 3 and abs(box[2] - max(x0, x1)) < 3 and abs(box[1] - y0) < 3 and
                  abs(box[3] - y1) < 3, "%s: the element %s does not lie on the field %s" % (mode, box[:4], (x0, y0, x1, y1)))
            scale = (box[3] - box[1]) / (field["bounds"][3] - field["bounds"][1])
            check(abs(box[4] - 20 * scale) < 1, "%s: the element's font is %s px, not %s" % (mode, box[4], 20 * scale))
            check(box[5] == "block", "%s: the element is not shown" % mode)
            check((box[6] == "rgba(0, 0, 0, 0)") == (mode == "normal"),
                  "%s: the element's text colour is %s" % (mode, box[6]))
            if mode == "normal":
                # An alert over the field takes the taps there: the element goes while it stands.
                p.tap_css(*p.css(*centre(p.find(d, name="help button")), d))
                hidden = p.page.wait_for("getComputedStyle(document.getElementById('nog-text')).display == 'none'",
                                         5, "the element going under the alert")
                check(hidden, "the element stayed over the alert")
                p.shot("q16-help-alert")
                d = p.dump()
                p.tap_css(*p.css(*centre(p.find(d, text="Later")), d))
                shown = p.page.wait_for("getComputedStyle(document.getElementById('nog-text')).display == 'block'",
                                        5, "the element back after the alert")
                check(shown, "the element did not come back after the alert")
            p.tap_css((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
            focused = p.page.wait_for("document.activeElement && document.activeElement.id == 'nog-text'", 5,
                                      "the element's focus")
            check(focused, "%s: a tap did not focus the element" % mode)
            for ch in answer:
                p.key(ch, ord(ch.upper()), ch)
            time.sleep(0.3)
            shown = p.find(type="text", text=answer)
            check(shown is not None, "%s: the field does not show %s" % (mode, answer))
            p.shot("q16-typed-" + mode)
            p.key("Enter", 13, "\r")
            check(p.wait_scene("Question17", 5), "%s: Enter did not answer question 16" % mode)
            gone = p.page.wait_for("getComputedStyle(document.getElementById('nog-text')).display == 'none'", 5,
                                   "the element going")
            check(gone, "%s: the element stayed after the field went" % mode)
            check(p.dump()["lives"] == 5, "%s: the typed answer cost a life" % mode)
            p.shot("q17-after-typing-" + mode)
        finally:
            b.close()


def installable_and_offline(site, out):
    """The manifest, the worker that controls the page, the page played with the server stopped,
    and a new build taken when one is served. Played on a copy of the site, which the last part
    changes."""
    copy = tempfile.mkdtemp(prefix="nog-site-")
    shutil.copytree(site, copy, dirs_exist_ok=True)
    server = Server(copy)
    url = server.url
    b = cdp.Browser()
    try:
        p = Phone(b, 844, 390, 90, os.path.join(out, "offline"))
        p.open(url + "?run-from=1")
        manifest = json.loads(p.page.evaluate("fetch('manifest.webmanifest').then(function(r){return r.text()})"))
        check(manifest["name"] == "The Noggintrap Halloween", "manifest name %r" % manifest.get("name"))
        check(manifest["display"] == "fullscreen" and manifest["orientation"] == "landscape",
              "manifest display %r, orientation %r" % (manifest.get("display"), manifest.get("orientation")))
        sizes = set()
        for icon in manifest["icons"]:
            got = p.page.evaluate("fetch(%s).then(function(r){return r.ok && r.headers.get('content-type')})"
                                  % json.dumps(icon["src"]))
            check(got == "image/png", "icon %s: %s" % (icon["src"], got))
            sizes.add(icon["sizes"])
        check({"256x256", "512x512"} <= sizes, "no large icons: %s" % sorted(sizes))
        check(p.page.evaluate("document.querySelector('link[rel=manifest]').href.endsWith('manifest.webmanifest')"),
              "the page names no manifest")
        p.page.wait_for("navigator.serviceWorker.controller != null", 30, "the service worker")
        # The browser's own judgement: the manifest parses and the page can be installed.
        errors = p.page.send("Page.getAppManifest").get("errors")
        check(not errors, "the manifest has errors: %s" % errors)
        errors = p.page.send("Page.getInstallabilityErrors")["installabilityErrors"]
        check(not errors, "the page cannot be installed: %s" % errors)
        p.page.wait_for("offlineKept.length > 0", 60, "the packs kept")
        kept = p.page.evaluate("offlineKept")
        check("common.data" in kept, "the packs kept: %s" % kept)
        versions = p.page.evaluate("caches.keys()")
        check(len(versions) == 1, "caches %s" % versions)

        server.stop()
        p.page.reload()
        p.loaded()
        check(p.page.evaluate("navigator.serviceWorker.controller != null"), "offline, no worker controls the page")
        if p.wait_scene("Question1"):
            time.sleep(0.5)
            p.shot("q1-offline")
            node = p.find(text="What are ghosts?")
            if check(node is not None, "offline, question 1 shows no question"):
                d = p.dump()
                p.tap_css(*p.css(*centre(node), d))
                check(p.wait_scene("Question2", 5), "offline, question 1 did not play")
                p.shot("q2-offline")

        # A new build: the worker's file changes, the page takes it and drops the old copies.
        with open(os.path.join(copy, "sw.js")) as f:
            worker = f.read()
        old = versions[0][len("noggintrap-"):]
        with open(os.path.join(copy, "sw.js"), "w") as f:
            f.write(worker.replace(old, "0123456789abcdef"))
        os.remove(os.path.join(copy, "sw.js.gz"))
        server = Server(copy, int(url.rsplit(":", 1)[1].strip("/")))
        p.page.evaluate("navigator.serviceWorker.getRegistration().then(function(r){r.update(); return true})")
        deadline = time.time() + 60
        keys = []
        while time.time() < deadline and keys != ["noggintrap-0123456789abcdef"]:
            keys = p.page.evaluate("caches.keys()")
            time.sleep(0.2)
        check(keys == ["noggintrap-0123456789abcdef"], "after a new build the caches are %s" % keys)
    finally:
        b.close()
        server.stop()
        shutil.rmtree(copy, ignore_errors=True)


PARTS = (motion, refused, typed_answer)


def main():
    site, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    server = Server(site)
    try:
        for part in PARTS:
            t0 = time.time()
            part(server.url, out)
            print("%s: %.1f s" % (part.__name__, time.time() - t0), flush=True)
    finally:
        server.stop()
    t0 = time.time()
    installable_and_offline(site, out)
    print("installable_and_offline: %.1f s" % (time.time() - t0), flush=True)
    print("phone_test: %s" % ("ok" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
