"""The headless driver's Driver (tests/e2e/drive.py) for the page of a test build: the same
commands and readings, sent through the page's test hook in headless Chromium. The page runs on a
virtual clock that only the commands move, as --headless does.

    b = cdp.Browser()
    with WebDriver(b.page(), site_url, workdir) as d:
        d.wait_scene("soundsscreen")
        d.send('tap text "On"')
"""
import json
import os
import sys
import time
import types

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from drive import DriveError, Driver  # noqa: E402

EVENTS = "/tmp/events.txt"
DUMP = "/tmp/dump.json"
WALL_CLOCK = 1700000000


class WebDriver(Driver):
    def __init__(self, page, site_url, workdir, ratio=2, width=960, height=640, touch=False):
        os.makedirs(workdir, exist_ok=True)
        self.page, self.workdir, self.dumps = page, workdir, 0
        args = ["--wall-clock", str(WALL_CLOCK), "--events", EVENTS, "--promo-server", "http://127.0.0.1:9"]
        # What q10 reads of the driver's command line: the wall clock.
        self.proc = types.SimpleNamespace(args=args, poll=lambda: None, returncode=None)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": "window.nogDriven = true;"})
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
        page.console.clear()
        query = "&".join("%s=%s" % (args[i][2:], args[i + 1]) for i in range(0, len(args), 2))
        page.navigate(site_url + "?" + query)
        page.wait_for("window.firstFrameMs", 60, "the first frame")
        page.wait_for("(function(){try{return FS.analyzePath('/assets/Sounds/test2.wav').exists}"
                      "catch(e){return false}})()", 60, "the assets")

    def close(self):
        return 0

    def send(self, command, check=True):
        answer = self.page.evaluate(
            "(function(){var b=new TextEncoder().encode(%s);var p=_malloc(b.length+1);HEAPU8.set(b,p);"
            "HEAPU8[p+b.length]=0;var a=UTF8ToString(Module._nogCommand(p));_free(p);return a})()"
            % json.dumps(command.rstrip("\n")))
        if answer is None:
            raise DriveError("no answer to %r" % command)
        if answer != "ok" and check:
            raise DriveError(answer)
        return answer == "ok"

    def tree(self):
        self.dumps += 1
        self.send("dump " + DUMP)
        return json.loads(self.read(DUMP))

    def read(self, path):
        return self.page.evaluate("(function(){try{return FS.readFile(%s,{encoding:'utf8'})}catch(e){return ''}})()"
                                  % json.dumps(path)) or ""

    def events(self):
        return self.read(EVENTS).splitlines()

    def console(self):
        return "\n".join(self.page.console)

    def screenshot(self, name):
        # The page draws what the runtime shows on its next animation frame.
        time.sleep(0.1)
        self.page.screenshot(os.path.join(self.workdir, name))
