"""Small SVG toolkit shared by every picture: palette, shading and outline helpers.

Every picture is drawn in its own 1x canvas units (the size the game draws it at);
the renderer scales the SVG to 1x, 2x and 4x.
"""

import math

FONT = "Cherry Bomb"  # family name of assets/Action_Man_Bold.ttf

# ---- palette -------------------------------------------------------------
INK = "#2b1b3d"          # outline: very dark plum
NIGHT = "#3b2357"
PURPLE = "#6b3fa0"
PURPLE_LIGHT = "#9a6fd6"
LAVENDER = "#cdb8ef"
ORANGE = "#f28a1e"
ORANGE_LIGHT = "#ffb24a"
ORANGE_DARK = "#c4560c"
SLIME = "#8bd346"
SLIME_DARK = "#3f8f22"
SLIME_LIGHT = "#c6f27a"
BONE = "#f6f0e0"
BONE_SHADE = "#d8ccb2"
RED = "#e0403a"
RED_DARK = "#9c1f22"
GOLD = "#f7c843"
BROWN = "#8a5534"
BROWN_DARK = "#5a331d"
GREY = "#8d8499"
GREY_LIGHT = "#bdb5c8"
WHITE = "#ffffff"
TEAL = "#38c6b6"
BLUE = "#4f8fe0"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def esc(s):
    return (str(s).replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s != "-0" else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, esc(fmt(v))))
    return " ".join(out)


class Svg:
    """One picture: defs plus body elements, written as a standalone SVG."""

    def __init__(self, w, h, sw=3.0):
        self.w, self.h = w, h
        self.sw = sw            # default outline width for this picture
        self.defs = []
        self.body = []
        self._n = 0

    # -- ids and defs
    def uid(self, stem="g"):
        self._n += 1
        return "%s%d" % (stem, self._n)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """Linear gradient; stops is a list of (offset, colour[, opacity])."""
        gid = self.uid("lg")
        s = "".join(self._stop(st) for st in stops)
        u = ' gradientUnits="%s"' % units if units else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), u, s))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.38, cy=0.32, r=0.75, fx=None, fy=None, units=None):
        gid = self.uid("rg")
        s = "".join(self._stop(st) for st in stops)
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        u = ' gradientUnits="%s"' % units if units else ""
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), f, u, s))
        return "url(#%s)" % gid

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else 1
        o = ' stop-opacity="%s"' % fmt(op) if op != 1 else ""
        return '<stop offset="%s" stop-color="%s"%s/>' % (fmt(off), col, o)

    def soft(self, base, kind="rad", amount=1.0):
        """Soft cartoon shading of a base colour: lit top-left, darker bottom-right."""
        hi = lighten(base, 0.35 * amount)
        lo = darken(base, 0.22 * amount)
        if kind == "lin":
            return self.lin([(0, hi), (0.55, base), (1, lo)])
        return self.rad([(0, hi), (0.55, base), (1, lo)], cx=0.35, cy=0.3, r=0.85)

    def clip(self, inner):
        cid = self.uid("cp")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner))
        return "url(#%s)" % cid

    def filt_blur(self, sd):
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(sd)))
        return "url(#%s)" % fid

    # -- raw elements
    def add(self, s):
        self.body.append(s)
        return s

    def el(self, tag, _inner=None, **kw):
        a = attrs(**kw)
        if _inner is None:
            return self.add("<%s %s/>" % (tag, a))
        return self.add("<%s %s>%s</%s>" % (tag, a, _inner, tag))

    def group(self, inner, **kw):
        return self.add("<g %s>%s</g>" % (attrs(**kw), inner))

    def begin(self, **kw):
        self.body.append("<g %s>" % attrs(**kw))

    def end(self):
        self.body.append("</g>")

    # -- outlined shapes (stroke defaults to the ink outline)
    def _paint(self, kw, fill, stroke, sw):
        kw.setdefault("fill", fill)
        if stroke is not False:
            kw.setdefault("stroke", INK if stroke is None else stroke)
            kw.setdefault("stroke_width", self.sw if sw is None else sw)
            kw.setdefault("stroke_linejoin", "round")
            kw.setdefault("stroke_linecap", "round")
        return kw

    def path(self, d, fill="none", stroke=None, sw=None, **kw):
        return self.el("path", d=d, **self._paint(kw, fill, stroke, sw))

    def circle(self, cx, cy, r, fill="none", stroke=None, sw=None, **kw):
        return self.el("circle", cx=cx, cy=cy, r=r, **self._paint(kw, fill, stroke, sw))

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=None, **kw):
        return self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **self._paint(kw, fill, stroke, sw))

    def rect(self, x, y, w, h, rx=0, fill="none", stroke=None, sw=None, **kw):
        return self.el("rect", x=x, y=y, width=w, height=h, rx=rx, **self._paint(kw, fill, stroke, sw))

    def poly(self, pts, fill="none", stroke=None, sw=None, closed=True, **kw):
        d = "M" + " L".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)
        if closed:
            d += " Z"
        return self.path(d, fill, stroke, sw, **kw)

    def line(self, x1, y1, x2, y2, stroke=None, sw=None, **kw):
        return self.el("line", x1=x1, y1=y1, x2=x2, y2=y2,
                       **self._paint(kw, "none", stroke, sw))

    def highlight(self, cx, cy, rx, ry, op=0.45, rot=0):
        """Soft white sheen, the glossy spot of the cartoon style."""
        t = "rotate(%s %s %s)" % (fmt(rot), fmt(cx), fmt(cy)) if rot else None
        return self.ellipse(cx, cy, rx, ry, fill=WHITE, stroke=False, opacity=op, transform=t)

    def text(self, x, y, s, size, fill=WHITE, anchor="middle", stroke=None, sw=None,
             family=FONT, weight=None, spacing=None, **kw):
        """Text whose (x, y) is the centre of its capital height (baseline = y + 0.36 size)."""
        base = y + size * 0.36
        paint = ""
        if stroke:
            paint = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (
                stroke, fmt(sw if sw is not None else size * 0.16))
        extra = attrs(**kw)
        return self.add('<text x="%s" y="%s" font-family="%s" font-size="%s" fill="%s" text-anchor="%s"%s%s%s %s>%s</text>'
                        % (fmt(x), fmt(base), family, fmt(size), fill, anchor, paint,
                           ' font-weight="%s"' % weight if weight else "",
                           ' letter-spacing="%s"' % fmt(spacing) if spacing is not None else "",
                           extra, esc(s)))

    def shadow(self, cx, cy, rx, ry, op=0.22):
        return self.ellipse(cx, cy, rx, ry, fill=INK, stroke=False, opacity=op)

    def render(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
                '<defs>%s</defs>\n%s\n</svg>\n'
                % (fmt(self.w), fmt(self.h), fmt(self.w), fmt(self.h),
                   "\n".join(self.defs), "\n".join(self.body)))


# ---- geometry helpers ------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, w, h):
    """Heart centred on (cx, cy), w wide and h tall."""
    x0, y0 = cx - w / 2, cy - h / 2
    def P(u, v):
        return "%s,%s" % (fmt(x0 + u * w), fmt(y0 + v * h))
    return ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        P(0.5, 0.26),
        P(0.40, 0.02), P(0.0, 0.0), P(0.02, 0.34),
        P(0.04, 0.6), P(0.35, 0.78), P(0.5, 1.0),
        P(0.65, 0.78), P(0.96, 0.6), P(0.98, 0.34),
        P(1.0, 0.0), P(0.60, 0.02), P(0.5, 0.26)))


def rounded_poly(pts, r):
    """Path through polygon points with rounded corners of radius r."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + "%s,%s" % (fmt(a[0]), fmt(a[1])))
        d.append("Q%s,%s %s,%s" % (fmt(p1[0]), fmt(p1[1]), fmt(b[0]), fmt(b[1])))
    return " ".join(d) + " Z"
