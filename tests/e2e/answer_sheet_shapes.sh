#!/usr/bin/env bash
# The answer sheet on five shapes of screen (3:2, 4:3, 16:9, square, portrait), read as a player
# reads it: Question 1's entry whole on the screen below the back arrow as the sheet opens, then
# the sheet dragged up until Question 30's entry is whole on the screen. Screenshots of both as
# SHAPE-first.png and SHAPE-last.png; the 4:3 one also at 4096 x 3072, where the sheet draws its
# lines a few a frame.
set -u
source "$(dirname "$0")/lib.bash" "$@"

sheet() {  # NAME SIZE
  PYTHONPATH="$here" python3 - "$bin" "$out/$1" "$2" <<'PY'
import sys
from drive import Driver
import pngs

binary, out, size = sys.argv[1:4]


def entry(d, n):
    """Where Question n's entry stands on the screen: (top, bottom), from its block's lines."""
    block = "answers %d" % ((n - 1) // 10 + 1)
    text = next(o for o in d.objects(visible_only=False) if o.get("name") == block)
    lines = text.lines
    first = next(i for i, l in enumerate(lines) if l.startswith("Q%d: " % n))
    end = next(i for i in range(first, len(lines)) if not lines[i])
    x0, y0, x1, y1 = text.bounds
    h = (y1 - y0) / len(lines)
    return y0 + first * h, y0 + end * h


def blue_rows(png, screen, top, bottom):
    """How many pixel rows between canvas y top and bottom hold the sheet's blue letters."""
    scale = screen["height"] / (screen["maxVisibleY"] - screen["minVisibleY"])
    y0, y1 = int((top - screen["minVisibleY"]) * scale), int((bottom - screen["minVisibleY"]) * scale)
    width = pngs.size(png)[0]
    pixels = pngs.region(png, 0, y0, width, y1)
    rows = 0
    for k in range(y1 - y0):
        row = pixels[k * width:(k + 1) * width]
        rows += any(b > 150 and r < 60 and g < 110 for r, g, b in row[::2])
    return rows


with Driver(binary, out, ["--scene", "answersscreen"], screen=size) as d:
    d.wait(600)
    tree = d.tree()
    screen = tree["screen"]
    top, bottom = screen["minVisibleY"], screen["maxVisibleY"]
    arrow = d.find(name="button:back").bounds
    q1 = entry(d, 1)
    assert q1[0] >= arrow[3] and q1[0] <= arrow[3] + 5, "Q1 starts at %.1f, the arrow ends at %.1f" % (q1[0], arrow[3])
    assert q1[1] <= bottom, "Q1 runs off the screen"
    d.screenshot("first.png")
    assert blue_rows(out + "/first.png", screen, *q1) > (q1[1] - q1[0]) * 0.5, "Q1's words are not drawn"

    # Drag the page up a little at a time, holding still before letting go (no glide).
    for _ in range(80):
        q30 = entry(d, 30)
        if q30[1] <= bottom - 5:
            break
        step = min(150, q30[1] - bottom + 20)
        y = bottom - 20
        d.press(240, y)
        d.move(240, y - 10)
        d.move(240, y - step)
        d.wait(300)
        d.release(240, y - step)
        d.wait(100)
    q30 = entry(d, 30)
    assert q30[0] >= arrow[3] and q30[1] <= bottom, "Q30's entry is not whole on the screen: %r" % (q30,)
    d.screenshot("last.png")
    assert blue_rows(out + "/last.png", screen, *q30) > (q30[1] - q30[0]) * 0.5, "Q30's words are not drawn"
PY
}

shapes="3x2:960x640 4x3:1024x768 16x9:1136x640 square:1024x1024 portrait:768x1024 4x3-large:4096x3072"
pids=()
for s in $shapes; do
  sheet "${s%%:*}" "${s#*:}" &
  pids+=($!)
done
i=0
for s in $shapes; do
  wait "${pids[$i]}" || fail "the answer sheet at ${s#*:}"
  i=$((i + 1))
  for f in first last; do
    png "$out/${s%%:*}/$f.png" "${s#*:}" && cp "$out/${s%%:*}/$f.png" "$out/${s%%:*}-$f.png"
  done
done
finish answer_sheet_shapes
