#!/usr/bin/env python3
"""The whole game played in the browser through the test build's hook, as the e2e player plays
it headless: the sound choice, the menu, all thirty questions answered rightly and the report
card, first in normal mode, then mirrored on the same page storage. Screenshots of the sound
choice and of each report card go to OUT_DIR/normal and OUT_DIR/mirror.

  whole_game_web.py SITE_DIR OUT_DIR
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import cdp  # noqa: E402
from web_drive import WebDriver  # noqa: E402
from whole_game import PREFIX, check_run, play_run  # noqa: E402


def main():
    site, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    serve = subprocess.Popen([sys.executable, os.path.join(SOURCE, "tools", "web_serve.py"), site, "0"],
                             stdout=subprocess.PIPE, text=True)
    url = serve.stdout.readline().split()[1]
    b = cdp.Browser()
    try:
        page = b.page()
        for mirror in (False, True):
            mode = "mirror" if mirror else "normal"
            d = WebDriver(page, url, os.path.join(out, mode))
            seconds, letter, events = play_run(d, mirror)
            with open(os.path.join(out, mode, "events.txt"), "w") as f:
                f.write("\n".join(events) + "\n")
            settings = check_run(events, letter, d.console())
            key = "BESTTIMEMIRROR" if mirror else "BESTTIME"
            assert "%s %d" % (key, seconds) in settings, settings
            assert "score %sbesttime30%s dropped" % (PREFIX, "mirror" if mirror else "") in d.console()
            print("whole_game_web %s: %d seconds, medal %s" % (mode, seconds, letter), flush=True)
    finally:
        b.close()
        serve.terminate()
        serve.wait()
    print("whole_game_web: ok")


if __name__ == "__main__":
    main()
