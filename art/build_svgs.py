#!/usr/bin/env python3
"""Writes one SVG per game picture into art/svg/ and the list art/svg/index.txt
(name, width, height in canvas units). Run by tools/render_assets."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalog  # noqa: E402
import draw_ui, draw_things, draw_creatures, draw_scenes  # noqa: E402,F401


def main(argv):
    out = os.path.join(HERE, "svg")
    os.makedirs(out, exist_ok=True)
    only = set(argv[1:])
    names = sorted(catalog.PICTURES)
    index = []
    for name in names:
        w, h, _, _ = catalog.PICTURES[name]
        index.append("%s %d %d" % (name, w, h))
        if only and name not in only:
            continue
        svg = catalog.build(name).render()
        path = os.path.join(out, name[:-4] + ".svg")
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != svg:
            with open(path, "w", encoding="utf-8") as f:
                f.write(svg)
    stale = set(f for f in os.listdir(out) if f.endswith(".svg")) - set(n[:-4] + ".svg" for n in names)
    for s in stale:
        os.remove(os.path.join(out, s))
    with open(os.path.join(out, "index.txt"), "w") as f:
        f.write("\n".join(index) + "\n")
    print("%d pictures" % len(names))


if __name__ == "__main__":
    main(sys.argv)
