"""Reads the display trees that the driver's `dump` writes, for the scripts that check them after a
run, and for the players (drive.py) that check them while they play.

    python3 dumps.py field FILE KEY...              the head's values (scene, lives, ...), one a line
    python3 dumps.py bounds FILE KEY                the bounds of the top-most object KEY, shown or not
    python3 dumps.py alphas KEY FILE...             the alpha of every object KEY, shown or not
    python3 dumps.py inside FILE INNER OUTER MARGIN INNER lies in OUTER, MARGIN units in from the sides
    python3 dumps.py reflected NORMAL MIRROR KEY    KEY in MIRROR stands where NORMAL has it, reflected
    python3 dumps.py left FILE KEY                  KEY is shown left of the canvas middle (an upright Stage)
    python3 dumps.py controls FILE                  every control shown lies on the visible screen

KEY is an object's name or its image file. A check exits 1 and says why when it fails.
"""

import json
import sys

CANVAS_WIDTH, CANVAS_HEIGHT = 480, 320


def load(path):
    with open(path) as f:
        return json.load(f)


def nodes(tree, roots=("stage", "system")):
    """Every node of the tree, depth first (later ones are drawn on top)."""
    found = []

    def walk(node):
        found.append(node)
        for child in node.get("children", []):
            walk(child)

    for key in roots:
        if key in tree:
            walk(tree[key])
    return found


def named(node, key):
    return key in (node.get("name"), node.get("file"))


def find(tree, key):
    """The top-most visible node named KEY (or showing the image KEY), or None."""
    hits = [n for n in nodes(tree) if named(n, key) and n.get("visible")]
    return hits[-1] if hits else None


def controls_outside(tree, share=0.75):
    """The controls shown (visible objects with a touch listener of their own) that a player could
    miss: with their centre off the visible screen, or less than `share` of their box on it (a
    picture's transparent margin or a turned box may reach over an edge). A backdrop that covers
    the canvas (a background taking touches) is no control. Returned as "name [bounds]" lines."""
    s = tree["screen"]
    left, top, right, bottom = s["minVisibleX"], s["minVisibleY"], s["maxVisibleX"], s["maxVisibleY"]
    out = []
    for n in nodes(tree):
        if not (n.get("visible") and n.get("listener") and n.get("alpha", 1) > 0):
            continue
        x0, y0, x1, y1 = n["bounds"]
        if x0 <= 0.5 and y0 <= 0.5 and x1 >= CANVAS_WIDTH - 0.5 and y1 >= CANVAS_HEIGHT - 0.5:
            continue
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        area = max(x1 - x0, 1e-9) * max(y1 - y0, 1e-9)
        shown = max(0, min(x1, right) - max(x0, left)) * max(0, min(y1, bottom) - max(y0, top))
        if not (left <= cx <= right and top <= cy <= bottom) or shown < share * area:
            out.append("%s %s" % (n.get("name") or n.get("file") or n.get("text") or n.get("type"), n["bounds"]))
    return out


def _number(v):
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    return repr(v) if isinstance(v, float) else str(v)


def main(argv):
    cmd, args = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
    if cmd == "field" and len(args) >= 2:
        tree = load(args[0])
        for key in args[1:]:
            value = tree
            for part in key.split("."):
                value = value[part]
            print(_number(value))
        return 0
    if cmd == "bounds" and len(args) == 2:
        hits = [n for n in nodes(load(args[0])) if named(n, args[1])]
        if not hits:
            print("no %s in %s" % (args[1], args[0]), file=sys.stderr)
            return 1
        print(" ".join(_number(v) for v in hits[-1]["bounds"]))
        return 0
    if cmd == "alphas" and len(args) >= 2:
        for path in args[1:]:
            for n in nodes(load(path), ("stage",)):
                if named(n, args[0]):
                    print(n["alpha"])
        return 0
    if cmd == "inside" and len(args) == 4:
        tree, margin = load(args[0]), float(args[3])
        inner, outer = find(tree, args[1]), find(tree, args[2])
        if not inner or not outer:
            print("%s or %s not shown in %s" % (args[1], args[2], args[0]))
            return 1
        t, s = inner["bounds"], outer["bounds"]
        ok = t[0] >= s[0] + margin and t[2] <= s[2] - margin and t[1] >= s[1] and t[3] <= s[3]
        if not ok:
            print("%s %s is not inside %s %s" % (args[1], t, args[2], s))
        return 0 if ok else 1
    if cmd == "reflected" and len(args) == 3:
        n, m = find(load(args[0]), args[2]), find(load(args[1]), args[2])
        ok = n and m and abs(m["bounds"][0] - (CANVAS_WIDTH - n["bounds"][2])) < 0.5 and \
            abs(m["bounds"][1] - n["bounds"][1]) < 0.5
        if not ok:
            print("%s: %s normally, %s mirrored" % (args[2], n and n["bounds"], m and m["bounds"]))
        return 0 if ok else 1
    if cmd == "left" and len(args) == 2:
        node = find(load(args[0]), args[1])
        ok = node is not None and (node["bounds"][0] + node["bounds"][2]) / 2 < CANVAS_WIDTH / 2 - 40
        if not ok:
            print("%s is not left of the middle in %s: %s" % (args[1], args[0], node and node["bounds"]))
        return 0 if ok else 1
    if cmd == "controls" and len(args) == 1:
        outside = controls_outside(load(args[0]))
        for line in outside:
            print("off the visible screen in %s: %s" % (args[0], line))
        return 1 if outside else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
