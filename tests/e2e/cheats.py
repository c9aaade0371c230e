"""The cheats scene and the answer sheet, reached from the menu and from a failed run: each return,
the two tiles that only click, and the end of the sheet.

    cheats.py BINARY OUTDIR PLATFORM     plays both into OUTDIR and OUTDIR-gameover
"""

import sys

from drive import Driver

CLICK = "sound Sounds/test2.wav"


def count(d, text):
    return sum(1 for line in d.events() if text in line)


def sheet_bottom(d):
    """Where the sheet's last entry ends on the screen, and the screen's bottom edge."""
    tree = d.tree()
    blocks = [o for o in d.objects(tree, visible_only=False)
              if str(o.get("name")).startswith("answers ") and o.get("text")]
    return blocks[-1].bounds[3], tree["screen"]["maxVisibleY"]


def from_menu(d):
    """From the sound choice to the cheats, each tile, the answer sheet to its end and back."""
    d.wait(500)
    d.send('tap text "On"')
    d.wait_scene("menu")
    d.wait(400)
    d.send('tap text "Cheats"')
    d.wait_scene("cheatsscreen")
    d.wait(400)
    d.screenshot("cheats.png")
    for icon in ("OverlayInfiniteContinues.png", "OverlayMirror.png"):
        before, scenes = count(d, CLICK), count(d, " scene ")
        d.send("tap image " + icon)
        d.wait(400)
        assert count(d, CLICK) == before + 1, icon + " should click once"
        assert count(d, " scene ") == scenes, icon + " should change nothing"
    d.send("tap image OverlayAnswers.png")
    d.wait_scene("answersscreen")
    d.wait(400)
    d.screenshot("sheet-top.png")
    # Drag the page up, at most most of a screen at a time and holding still before letting go
    # (no glide), until the last entry has come onto the screen above its bottom edge.
    for i in range(60):
        bottom, screen_bottom = sheet_bottom(d)
        if bottom <= screen_bottom:
            break
        step = min(200, bottom - screen_bottom + 10)
        d.press(240, 260)
        d.move(240, 250)
        d.move(240, 260 - step)
        d.wait(300)
        d.release(240, 260 - step)
        d.wait(100)
        if i == 2:
            d.screenshot("sheet-middle.png")
    bottom, screen_bottom = sheet_bottom(d)
    assert bottom <= screen_bottom, "the end of the sheet cannot be reached"
    d.screenshot("sheet-end.png")
    d.send("tap image ContinueArrow.png")
    d.wait_scene("cheatsscreen")


def from_gameover(d):
    """A run started at question 3 lost, the answers seen from the game over and left again."""
    d.wait(500)
    for _ in range(5):
        d.send("tap 140 312")  # the background, clear of the skeletons and the HUD
        d.wait(100)
    d.send('tap text "No"')
    d.wait_scene("gameover")
    d.wait(2000)
    before = count(d, " scene gameover")
    d.send('tap text "See Answers"')
    d.wait_scene("answersscreen")
    d.wait(400)
    d.send("tap image ContinueArrow.png")
    d.wait_scene("gameover")
    d.wait(2000)
    # Built afresh, its entry steps running again.
    assert count(d, " scene gameover") == before + 1


def main(binary, out, platform):
    with Driver(binary, out, ["--platform", platform]) as d:
        from_menu(d)
    with Driver(binary, out + "-gameover", ["--platform", platform, "--run-from", "3"]) as d:
        from_gameover(d)
    print("cheats on %s: ok" % platform)


if __name__ == "__main__":
    main(*sys.argv[1:4])
