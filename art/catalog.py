"""Registry of every picture: name, 1x size in canvas units and drawing function."""

from svgkit import Svg

PICTURES = {}


def picture(name, w, h, sw=3.0):
    """Register a drawing function for the picture `name` drawn at w x h canvas units."""
    def deco(fn):
        if name in PICTURES:
            raise ValueError("picture drawn twice: " + name)
        PICTURES[name] = (w, h, sw, fn)
        return fn
    return deco


def build(name):
    w, h, sw, fn = PICTURES[name]
    svg = Svg(w, h, sw)
    fn(svg)
    return svg
