#!/usr/bin/env bash
# The ghost's answer field (Question 16) with letters the game's font does not have: Greek,
# Cyrillic, Chinese and Japanese, Korean and emoji each show in the field as letters of their own
# (drawn from a fallback font, unlike one another and unlike the box of a letter no font has),
# and a 3,000-character text stops at the field's limit with its end in view. A screenshot of
# each as field-NAME.png.
set -u
source "$(dirname "$0")/lib.bash" "$@"

PYTHONPATH="$here" python3 - "$bin" "$out" <<'PY' || fail "the ghost's field"
import sys
from drive import Driver
import pngs

binary, out = sys.argv[1:3]
LIMIT = 200  # characters the field holds

with Driver(binary, out, ["--run-from", "16"]) as d:
    d.wait(600)
    field = d.find(name="answer field")
    d.tap(*field.centre)
    screen = d.tree()["screen"]
    scale = screen["width"] / (screen["maxVisibleX"] - screen["minVisibleX"])

    def pixels(x0, y0, x1, y1, name):
        d.screenshot(name)
        px = lambda x, y: ((x - screen["minVisibleX"]) * scale, (y - screen["minVisibleY"]) * scale)
        (a, b), (c, e) = px(x0, y0), px(x1, y1)
        return pngs.region("%s/%s" % (out, name), a, b, c, e)

    def show(typed, name):
        """Types `typed` into the emptied field; the field's pixels and what it shows."""
        for _ in range(LIMIT):
            d.send("key backspace")
        d.send('type "%s"' % typed)
        d.wait(100)
        text = shown_text()
        cx, cy = field.centre
        return pixels(cx - 95, cy - 14, cx + 95, cy + 14, "field-%s.png" % name), text

    def shown_text():
        return next(o for o in d.objects() if o.get("type") == "text" and "answer field" in o.parents)

    def ink(region):  # the field's letters are dark grey on the light backdrop
        return sum(1 for r, g, b in region if r < 110 and g < 110 and b < 110)

    box, _ = show("\U0010fffd\U0010fffd", "box")
    seen = {}
    for name, letters in [("greek", "Καλησπέρα"), ("cyrillic", "Привет"), ("chinese", "鬼屋中文"),
                          ("korean", "한국어"), ("japanese", "おばけ"), ("emoji", "🎃👻💀")]:
        region, text = show(letters, name)
        assert text.text == letters, "%s: the field shows %r" % (name, text.text)
        assert ink(region) > 40, "%s: no letters in the field" % name
        assert region != box, "%s: drawn as the missing letter's box" % name
        for other, r in seen.items():
            assert region != r, "%s drawn like %s" % (name, other)
        seen[name] = region

    # 3,000 characters, each run of ten naming where it stands: the field keeps the first 200 and
    # shows their end, right against its right edge.
    long_text = "".join("%09d " % i for i in range(0, 3000, 10))[:3000]
    region, text = show(long_text, "long")
    kept = long_text[:LIMIT]
    assert kept.endswith(text.text) and len(text.text) < LIMIT, "the field shows %r" % text.text
    fx1 = field.centre[0] + 90
    assert fx1 - 15 < text.bounds[2] <= fx1 + 1, "the text's end %r is not in view" % (text.bounds,)
    assert ink(region) > 40
    # Full: a further key is refused; one backspace makes room for one.
    d.send('type "Z"')
    assert shown_text().text == text.text, "a key past the limit was taken"
    d.send("key backspace")
    d.send('type "ZZ"')
    shown = shown_text().text
    assert shown.endswith("Z") and not shown.endswith("ZZ"), shown
    d.send("key enter")
    d.wait(200)
    assert d.send("expect lives 4", check=False), "a wrong answer costs a life"
PY
for f in box greek cyrillic chinese korean japanese emoji long; do png "$out/field-$f.png"; done
finish typed_letters
