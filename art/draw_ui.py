"""Buttons, panels, HUD pieces, icons, medals: the game's interface pictures."""

import math

from catalog import picture
from svgkit import (INK, NIGHT, PURPLE, PURPLE_LIGHT, LAVENDER, ORANGE, ORANGE_LIGHT,
                    ORANGE_DARK, SLIME, SLIME_DARK, SLIME_LIGHT, BONE, BONE_SHADE, RED,
                    RED_DARK, GOLD, BROWN, GREY, GREY_LIGHT, WHITE, TEAL, BLUE, FONT,
                    lighten, darken, mix, fmt, star_points, heart_path, rounded_poly)

# Buttons at rest: purple face on a deep lip (white labels read well on it).
# Pressed: the face sinks onto the lip and lights up orange (grey labels read well on it).
REST_TOP, REST_BOTTOM, REST_LIP = "#9466dc", "#5f35a3", "#36195e"
DOWN_TOP, DOWN_BOTTOM, DOWN_LIP = "#ffd98a", "#f7a63c", "#b8620f"


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z"
            % tuple(fmt(v) for v in (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r,
                                     x + w - r, y + h, x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def push_button(s, w, h, shape, pressed, depth=None, radius=None, top=None, bottom=None, lip=None):
    """A pressable button: a face over a darker lip; pressed, the face sinks onto the lip."""
    m = s.sw / 2 + 0.5
    depth = depth if depth is not None else max(3.0, h * 0.09)
    fw, fh = w - 2 * m, h - 2 * m - depth
    if pressed:
        top = top or DOWN_TOP
        bottom = bottom or DOWN_BOTTOM
        lip = lip or DOWN_LIP
    else:
        top = top or REST_TOP
        bottom = bottom or REST_BOTTOM
        lip = lip or REST_LIP
    fy = m + (depth - 1.2 if pressed else 0)
    # lip (the button's side) below the face
    s.path(shape(m, m + depth, fw, fh), fill=lip)
    face = s.lin([(0, top), (1, bottom)])
    d = shape(m, fy, fw, fh)
    s.path(d, fill=face)
    if pressed:
        # inner shadow at the top edge: the face sits lower than the rim
        cp = s.clip('<path d="%s"/>' % d)
        s.path(shape(m, fy - fh * 0.55, fw, fh * 0.75), fill=darken(bottom, 0.25), stroke=False,
               opacity=0.25, clip_path=cp)
    else:
        # glossy band over the upper half
        cp = s.clip('<path d="%s"/>' % d)
        s.path(shape(m + fw * 0.06, fy + fh * 0.07, fw * 0.88, fh * 0.42), fill=WHITE, stroke=False,
               opacity=0.28, clip_path=cp)
    s.path(d, fill="none", stroke=lighten(top, 0.35), sw=s.sw * 0.5, opacity=0.6,
           transform="translate(0,%s) scale(1,1)" % fmt(0.8))
    s.path(d, fill="none")
    return fy, fh


def rr_shape(r):
    return lambda x, y, w, h: rrect(x, y, w, h, r)


@picture("SingleButton.png", 164, 57, sw=3)
def single_button(s):
    push_button(s, 164, 57, rr_shape(22), False, depth=6)


@picture("SingleButtonDown.png", 164, 57, sw=3)
def single_button_down(s):
    push_button(s, 164, 57, rr_shape(22), True, depth=6)


@picture("SquareButton.png", 67, 61, sw=2.5)
def square_button(s):
    push_button(s, 67, 61, rr_shape(14), False, depth=5)


@picture("SquareButtonDown.png", 67, 61, sw=2.5)
def square_button_down(s):
    push_button(s, 67, 61, rr_shape(14), True, depth=5)


@picture("MenuSquareButton.png", 126, 117, sw=3)
def menu_square_button(s):
    push_button(s, 126, 117, rr_shape(24), False, depth=8)
    _tile_corner_decor(s, False)


@picture("MenuSquareButtonDown.png", 126, 117, sw=3)
def menu_square_button_down(s):
    # tile labels stay white while pressed, so the pressed tile lights a deeper orange
    push_button(s, 126, 117, rr_shape(24), True, depth=8,
                top="#ffb34d", bottom="#e36f12", lip="#9c4a08")
    _tile_corner_decor(s, True)


def _tile_corner_decor(s, pressed):
    # a small cobweb in the top-left corner of the tile
    dy = 6.8 if pressed else 0
    cx, cy = 6, 6 + dy
    col = WHITE
    for a in (0, 30, 60, 90):
        r = math.radians(a)
        s.line(cx, cy, cx + 26 * math.cos(r), cy + 26 * math.sin(r), stroke=col, sw=1.1, opacity=0.45)
    for rr in (10, 17, 24):
        pts = [(cx + rr * math.cos(math.radians(a)), cy + rr * math.sin(math.radians(a))) for a in (0, 30, 60, 90)]
        d = "M%s,%s" % (fmt(pts[0][0]), fmt(pts[0][1]))
        for p in pts[1:]:
            d += " L%s,%s" % (fmt(p[0]), fmt(p[1]))
        s.path(d, stroke=col, sw=1.1, opacity=0.45)


def arrow_up_shape(x, y, w, h):
    """Chunky arrow pointing up, filling the box (used by the counter buttons)."""
    cx = x + w / 2
    pts = [(cx, y), (x + w, y + h * 0.62), (x + w * 0.72, y + h * 0.62), (x + w * 0.72, y + h),
           (x + w * 0.28, y + h), (x + w * 0.28, y + h * 0.62), (x, y + h * 0.62)]
    return rounded_poly(pts, 6)


@picture("CounterButton.png", 110, 59, sw=3)
def counter_button(s):
    push_button(s, 110, 59, arrow_up_shape, False, depth=5,
                top="#a6e35c", bottom="#4f9f26", lip="#2a5e14")


@picture("CounterButtonDown.png", 110, 59, sw=3)
def counter_button_down(s):
    push_button(s, 110, 59, arrow_up_shape, True, depth=5)


# ---- arrows and small round buttons ----------------------------------------

def right_arrow(s, cx, cy, size, fill_top=ORANGE_LIGHT, fill_bottom=ORANGE_DARK):
    w, h = size, size * 0.78
    x0, y0 = cx - w / 2, cy - h / 2
    pts = [(x0, y0 + h * 0.3), (x0 + w * 0.52, y0 + h * 0.3), (x0 + w * 0.52, y0),
           (x0 + w, y0 + h / 2), (x0 + w * 0.52, y0 + h), (x0 + w * 0.52, y0 + h * 0.7),
           (x0, y0 + h * 0.7)]
    d = rounded_poly(pts, size * 0.07)
    s.path(d, fill=s.lin([(0, fill_top), (1, fill_bottom)]))
    s.path(rounded_poly([(x0 + w * 0.06, y0 + h * 0.36), (x0 + w * 0.56, y0 + h * 0.36),
                         (x0 + w * 0.56, y0 + h * 0.12), (x0 + w * 0.86, y0 + h * 0.42),
                         (x0 + w * 0.06, y0 + h * 0.46)], 2), fill=WHITE, stroke=False, opacity=0.35)


@picture("ContinueArrow.png", 60, 60, sw=3)
def continue_arrow(s):
    right_arrow(s, 30, 30, 50)


def round_button(s, cx, cy, r, top, bottom):
    s.circle(cx, cy + r * 0.1, r, fill=darken(bottom, 0.35))
    s.circle(cx, cy, r, fill=s.lin([(0, top), (1, bottom)]))
    s.highlight(cx - r * 0.1, cy - r * 0.45, r * 0.55, r * 0.28, op=0.4)


def cross(s, cx, cy, r, sw):
    s.line(cx - r, cy - r, cx + r, cy + r, stroke=INK, sw=sw + 2.4)
    s.line(cx + r, cy - r, cx - r, cy + r, stroke=INK, sw=sw + 2.4)
    s.line(cx - r, cy - r, cx + r, cy + r, stroke=WHITE, sw=sw)
    s.line(cx + r, cy - r, cx - r, cy + r, stroke=WHITE, sw=sw)


def check(s, cx, cy, r, sw):
    d = "M%s,%s L%s,%s L%s,%s" % (fmt(cx - r), fmt(cy), fmt(cx - r * 0.25), fmt(cy + r * 0.7),
                                  fmt(cx + r), fmt(cy - r * 0.7))
    s.path(d, stroke=INK, sw=sw + 2.4)
    s.path(d, stroke=WHITE, sw=sw)


@picture("CloseButtonMoreGames.png", 30, 30, sw=1.8)
def close_more_games(s):
    round_button(s, 15, 14.5, 12.5, "#f46a5e", RED_DARK)
    cross(s, 15, 14.5, 5, 2.6)


@picture("FennwickPromo_no.png", 32, 32, sw=1.8)
def promo_no(s):
    round_button(s, 16, 15.5, 13.5, "#f46a5e", RED_DARK)
    cross(s, 16, 15.5, 5.5, 2.8)


@picture("FennwickPromo_yes.png", 32, 32, sw=1.8)
def promo_yes(s):
    round_button(s, 16, 15.5, 13.5, "#a6e35c", SLIME_DARK)
    check(s, 16, 16, 6.5, 2.8)


# ---- panels ------------------------------------------------------------------

def panel(s, w, h, frame=PURPLE, paper=BONE, r=22, m=4, tab=None, bottom=10):
    """A framed card: night-purple frame, light paper inside (dark text reads on it). `bottom` is
    the frame's width below the paper (10 like its other sides unless given)."""
    s.path(rrect(m, m + 4, w - 2 * m, h - 2 * m - 4, r), fill=darken(frame, 0.45), stroke=False, opacity=0.35)
    s.path(rrect(m, m, w - 2 * m, h - 2 * m - 3, r), fill=s.lin([(0, lighten(frame, 0.2)), (1, darken(frame, 0.2))]))
    inset = 10
    pr = max(4, r - 8)
    paper_d = rrect(m + inset, m + inset, w - 2 * m - 2 * inset, h - 2 * m - 3 - inset - bottom, pr)
    s.path(paper_d, fill=s.lin([(0, lighten(paper, 0.5)), (1, paper)]), stroke=darken(frame, 0.35), sw=2)
    # stitched edge
    s.path(rrect(m + inset + 5, m + inset + 5, w - 2 * m - 2 * inset - 10, h - 2 * m - 3 - inset - bottom - 10,
                 max(3, pr - 4)),
           stroke=mix(paper, frame, 0.35), sw=1.2, stroke_dasharray="5 4", opacity=0.8)
    # corner rivets
    for (x, y) in ((m + 5.5, m + 5.5), (w - m - 5.5, m + 5.5), (m + 5.5, h - m - 8.5), (w - m - 5.5, h - m - 8.5)):
        s.circle(x, y, 2.6, fill=ORANGE_LIGHT, sw=1)
    return paper_d


def web_corner(s, cx, cy, size, quadrant, col=GREY, op=0.55, sw=1.0):
    """A quarter cobweb spanning from corner (cx, cy); quadrant 0 = opening right/down."""
    sx = 1 if quadrant in (0, 3) else -1
    sy = 1 if quadrant in (0, 1) else -1
    angles = [0, 22, 45, 68, 90]
    for a in angles:
        r = math.radians(a)
        s.line(cx, cy, cx + sx * size * math.cos(r), cy + sy * size * math.sin(r), stroke=col, sw=sw, opacity=op)
    for k in (0.3, 0.55, 0.8):
        rr = size * k
        pts = [(cx + sx * rr * math.cos(math.radians(a)), cy + sy * rr * math.sin(math.radians(a))) for a in angles]
        d = "M%s,%s" % (fmt(pts[0][0]), fmt(pts[0][1]))
        for p0, p1 in zip(pts, pts[1:]):
            mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
            mx -= sx * rr * 0.06
            my -= sy * rr * 0.06
            d += " Q%s,%s %s,%s" % (fmt(mx), fmt(my), fmt(p1[0]), fmt(p1[1]))
        s.path(d, stroke=col, sw=sw, opacity=op)


@picture("LargeAlert.png", 446, 291, sw=3)
def large_alert(s):
    panel(s, 446, 291, r=26)
    web_corner(s, 18, 18, 58, 0)
    web_corner(s, 428, 18, 58, 1)
    # little pumpkins peeking over the bottom corners
    from draw_things import pumpkin_at
    pumpkin_at(s, 36, 262, 40, face=True)
    pumpkin_at(s, 412, 262, 40, face=True)


@picture("ReportCard.png", 436, 267, sw=3)
def report_card(s):
    # The card is drawn 5 units below the picture's top: the game-over scene places the picture
    # 3.5 units above a 3:2 screen's top edge, and the frame must still show whole there.
    s.begin(transform="translate(0,5)")
    # A narrow bottom frame leaves the scenes' lowest rows (the editions' captions, the game-over
    # banner) room on the paper.
    panel(s, 436, 262, frame="#5a3a8f", paper="#fbf6ea", r=24, bottom=6)
    # faint ruled lines on the paper
    for y in range(70, 236, 24):
        s.line(30, y, 406, y, stroke="#9fc3e8", sw=1, opacity=0.35)
    s.line(52, 24, 52, 238, stroke="#f08a8a", sw=1.2, opacity=0.4)
    web_corner(s, 18, 18, 50, 0, op=0.45)
    web_corner(s, 418, 18, 50, 1, op=0.45)
    # A paper clip at the top right, clear of the titles that the scenes centre at the top.
    clip = "M372,1 v26 a8,8 0 0 0 16,0 v-30 a5,5 0 0 0 -10,0 v24"
    s.path(clip, stroke="#8a8fa0", sw=3.2)
    s.path(clip, stroke="#dfe3ee", sw=1.4)
    s.end()


@picture("TextFieldBackground.png", 210, 70, sw=3)
def text_field_background(s):
    s.path(rrect(3, 5, 204, 62, 20), fill=darken(PURPLE, 0.4), stroke=False, opacity=0.35)
    s.path(rrect(3, 3, 204, 60, 20), fill=s.lin([(0, PURPLE_LIGHT), (1, PURPLE)]))
    inner = rrect(13, 13, 184, 40, 12)
    s.path(inner, fill=WHITE, stroke=darken(PURPLE, 0.3), sw=2)
    cp = s.clip('<path d="%s"/>' % inner)
    s.rect(13, 13, 184, 8, fill="#d9d0e8", stroke=False, opacity=0.7, clip_path=cp)
    # tiny pencil mark at the left of the box
    s.circle(21, 33, 0, fill="none", stroke=False)


# ---- HUD -------------------------------------------------------------------------

@picture("HUD_timeface.png", 46, 46, sw=2)
def hud_timeface(s):
    s.circle(23, 23.8, 21.5, fill=darken(NIGHT, 0.3), stroke=False, opacity=0.4)
    s.circle(23, 23, 21.5, fill=s.lin([(0, ORANGE_LIGHT), (1, ORANGE_DARK)]))
    s.circle(23, 23, 17, fill=s.rad([(0, "#6d48a8"), (1, "#2f1a4c")], cx=0.4, cy=0.35, r=0.8), sw=1.5)
    for i in range(12):
        a = math.radians(i * 30)
        r1 = 13.5 if i % 3 else 12
        s.line(23 + r1 * math.sin(a), 23 - r1 * math.cos(a), 23 + 15.6 * math.sin(a), 23 - 15.6 * math.cos(a),
               stroke=BONE, sw=1.4 if i % 3 else 2, opacity=0.85)
    s.highlight(17, 11, 7, 3, op=0.35, rot=-25)


@picture("HUD_timehand.png", 6, 20, sw=0.8)
def hud_timehand(s):
    # white so that the game's red tint colours it exactly; a soft grey rim keeps its shape
    s.path("M3,0.8 C4.4,0.8 5.1,3 5.1,6 L4.6,19.2 L1.4,19.2 L0.9,6 C0.9,3 1.6,0.8 3,0.8 Z",
           fill=WHITE, stroke="#d8d8d8", sw=0.8)


@picture("HUD_livesheart.png", 51, 44, sw=2.5)
def hud_livesheart(s):
    d = heart_path(25.5, 22.5, 46, 39)
    s.path(heart_path(25.5, 24, 46, 39), fill=RED_DARK, stroke=False, opacity=0.5)
    s.path(d, fill=s.rad([(0, "#ff7a6e"), (0.6, "#d72f2f"), (1, "#8e1420")], cx=0.35, cy=0.3, r=0.85))
    s.highlight(14, 11.5, 6, 3.4, op=0.5, rot=-30)


@picture("LoseLife.png", 206, 205, sw=5)
def lose_life(s):
    # a heart cracking in two
    left = ("M103,48 C88,18 44,10 24,36 C2,64 18,104 52,136 C72,156 92,172 103,190 "
            "L96,160 L110,132 L92,106 L108,80 Z")
    right = ("M103,48 C118,18 162,10 182,36 C204,64 188,104 154,136 C134,156 114,172 103,190 "
             "L96,160 L110,132 L92,106 L108,80 Z")
    g = s.rad([(0, "#ff8a7e"), (0.55, "#e0363a"), (1, "#8e1420")], cx=0.35, cy=0.3, r=0.9)
    s.group('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            % (left, g, INK), transform="rotate(-7 100 190) translate(-6,0)")
    s.group('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            % (right, g, INK), transform="rotate(7 106 190) translate(6,0)")
    s.highlight(50, 48, 18, 9, op=0.5, rot=-35)
    # sparks of the crack
    for (x, y, r) in ((103, 30, 7), (84, 196, 5), (124, 194, 5)):
        s.poly(star_points(x, y, r, r * 0.4, 4), fill=GOLD, sw=1.5)


@picture("ContinueLarge.png", 233, 103, sw=3)
def continue_large(s):
    # a banner ribbon holding five fresh hearts
    s.path("M10,38 L34,30 L34,78 L10,86 L20,62 Z", fill="#7d4fc4")
    s.path("M223,38 L199,30 L199,78 L223,86 L213,62 Z", fill="#7d4fc4")
    s.path("M30,22 Q116,6 203,22 L203,80 Q116,64 30,80 Z", fill=s.lin([(0, PURPLE_LIGHT), (1, PURPLE)]))
    s.path("M36,30 Q116,16 197,30", stroke=WHITE, sw=1.5, opacity=0.5, stroke_dasharray="4 4")
    for i in range(5):
        x = 56 + i * 30
        y = 48 - 3 * math.sin(math.pi * (i + 0.5) / 5) * 2
        s.path(heart_path(x, y, 26, 23), fill=s.rad([(0, "#ff8a7e"), (1, "#c9242c")]), sw=2.2)
        s.highlight(x - 6, y - 6, 3.5, 2, op=0.55, rot=-30)
    s.text(116.5, 92, "+5", 16, fill=GOLD, stroke=INK, sw=3.5)


# ---- glows and effects --------------------------------------------------------------

@picture("OuterGlow.png", 570, 66, sw=0)
def outer_glow(s):
    # white glow strongest along the top edge, fading inwards and at both ends (tinted by the game)
    v = s.lin([(0, WHITE, 1), (0.35, WHITE, 0.55), (1, WHITE, 0)], 0, 0, 0, 1)
    mask_id = s.uid("m")
    h = s.lin([(0, WHITE, 0), (0.12, WHITE, 1), (0.88, WHITE, 1), (1, WHITE, 0)], 0, 0, 1, 0)
    s.defs.append('<mask id="%s"><rect x="0" y="0" width="570" height="66" fill="%s"/></mask>' % (mask_id, h))
    s.rect(0, 0, 570, 66, fill=v, stroke=False, mask="url(#%s)" % mask_id)


@picture("border-freeze.png", 256, 192, sw=0)
def border_freeze(s):
    # frost growing from the bottom-left corner; whites and pale greys so a tint shows through
    blur = s.filt_blur(6)
    s.path("M0,192 L0,60 C40,70 70,110 96,130 C130,150 170,160 205,192 Z", fill=WHITE, opacity=0.55,
           stroke=False, filter=blur)
    s.path("M0,192 L0,110 C30,120 55,140 80,155 C110,170 130,178 150,192 Z", fill=WHITE, opacity=0.75,
           stroke=False)
    import random
    rnd = random.Random(7)
    def crystal(x, y, r, rot, op):
        g = []
        for k in range(6):
            a = math.radians(rot + k * 60)
            ex, ey = x + r * math.cos(a), y + r * math.sin(a)
            g.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (fmt(x), fmt(y), fmt(ex), fmt(ey)))
            for t in (0.45, 0.7):
                bx, by = x + r * t * math.cos(a), y + r * t * math.sin(a)
                for side in (-1, 1):
                    b = a + side * math.radians(45)
                    g.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (
                        fmt(bx), fmt(by), fmt(bx + r * 0.28 * math.cos(b)), fmt(by + r * 0.28 * math.sin(b))))
        s.group("".join(g), stroke="#f4f8ff", stroke_width=fmt(max(1.2, r * 0.09)), stroke_linecap="round",
                opacity=fmt(op))
    for _ in range(26):
        x = rnd.uniform(0, 170)
        y = rnd.uniform(90, 192)
        # keep crystals near the corner
        if x / 170 + (192 - y) / 130 > 1.25:
            continue
        crystal(x, y, rnd.uniform(7, 18), rnd.uniform(0, 60), rnd.uniform(0.6, 1))
    # icy edge ridge
    s.path("M0,112 C30,122 56,142 82,157 C112,172 132,180 150,192", stroke="#e8eef8", sw=3, opacity=0.9)


@picture("starburst.png", 227, 236, sw=0)
def starburst(s):
    cx, cy = 113.5, 118
    g = s.rad([(0, "#fff6b0", 1), (0.45, GOLD, 0.9), (1, ORANGE, 0)], cx=0.5, cy=0.5, r=0.5)
    rays = []
    n = 16
    for i in range(n):
        a0 = math.radians(i * 360 / n - 5)
        a1 = math.radians(i * 360 / n + 5)
        # Short enough that the turning rays stay on the report card's paper around the medal.
        R = 76
        rays.append("M%s,%s L%s,%s L%s,%s Z" % (fmt(cx), fmt(cy), fmt(cx + R * math.cos(a0)), fmt(cy + R * math.sin(a0)),
                                                fmt(cx + R * math.cos(a1)), fmt(cy + R * math.sin(a1))))
    s.path(" ".join(rays), fill=g, stroke=False)
    s.circle(cx, cy, 44, fill=s.rad([(0, "#fffbe0", 0.9), (1, GOLD, 0)], cx=0.5, cy=0.5, r=0.5), stroke=False)


# ---- icons drawn over square buttons and tiles (light glyphs, dark outline) -------------

@picture("OverlayHelp.png", 70, 70, sw=3)
def overlay_help(s):
    # a small gold question mark that sits below the button's "Help" label
    s.text(35, 48, "?", 34, fill=GOLD, stroke=INK, sw=6)


@picture("OverlayInfo.png", 60, 60, sw=2.5)
def overlay_info(s):
    s.circle(30, 29, 17, fill=s.lin([(0, WHITE), (1, BONE_SHADE)]))
    s.rect(27, 26, 6, 14, rx=2, fill=PURPLE, stroke=False)
    s.circle(30, 20, 3.6, fill=PURPLE, stroke=False)


@picture("OverlayGameCenter.png", 60, 60, sw=2.5)
def overlay_leaderboard(s):
    # a generic trophy over a podium
    s.path("M18,16 H42 V24 C42,34 36,38 30,38 C24,38 18,34 18,24 Z", fill=s.lin([(0, "#ffe27a"), (1, "#e0a21c")]))
    s.path("M18,19 C10,19 10,29 19,30", stroke=INK, sw=2.2)
    s.path("M42,19 C50,19 50,29 41,30", stroke=INK, sw=2.2)
    s.rect(27, 37, 6, 5, fill="#e0a21c", sw=2)
    s.rect(14, 42, 10, 8, fill=BONE, sw=2)
    s.rect(24, 41, 12, 9, fill=WHITE, sw=2)
    s.rect(36, 44, 10, 6, fill=BONE_SHADE, sw=2)
    s.highlight(25, 21, 3, 4, op=0.5)


@picture("OverlayRateGame.png", 60, 60, sw=2.5)
def overlay_rate(s):
    s.poly(star_points(30, 31, 19, 8.5), fill=s.lin([(0, "#ffe27a"), (1, "#f0a31c")]))
    s.highlight(25, 24, 4, 2.5, op=0.6, rot=-30)


@picture("OverlayCheck.png", 60, 60, sw=2.5)
def overlay_check(s):
    # the tick of a switch that is on (the square button beneath is the box)
    d = "M17,31 L26,40 L44,19"
    s.path(d, stroke=INK, sw=12)
    s.path(d, stroke=s.lin([(0, SLIME_LIGHT), (1, SLIME)]), sw=7)


@picture("OverlayAnswers.png", 70, 70, sw=2.5)
def overlay_answers(s):
    # clipboard with ticks
    s.path(rrect(14, 10, 42, 52, 5), fill=BROWN)
    s.rect(19, 16, 32, 41, rx=2, fill=WHITE, sw=2)
    s.path(rrect(26, 6, 18, 9, 3), fill=GREY_LIGHT, sw=2)
    for i, y in enumerate((26, 37, 48)):
        s.path("M23,%s l3,3 l5,-6" % fmt(y), stroke=SLIME_DARK, sw=2.4)
        s.line(34, y, 46, y, stroke=GREY, sw=2.2)


@picture("OverlayInfiniteContinues.png", 70, 70, sw=2.5)
def overlay_infinite(s):
    d = ("M35,35 C28,25 14,22 12,35 C14,48 28,45 35,35 C42,25 56,22 58,35 C56,48 42,45 35,35 Z")
    s.path(d, stroke=INK, sw=11)
    s.path(d, stroke=s.lin([(0, "#ffe27a"), (1, ORANGE)]), sw=6.5)
    s.path(heart_path(35, 56, 14, 12), fill=RED, sw=2)


@picture("OverlayMirror.png", 70, 70, sw=2.5)
def overlay_mirror(s):
    # a hand mirror with a sparkle
    s.path("M35,40 L31,62 Q35,66 39,62 Z", fill=BROWN)
    s.ellipse(35, 27, 19, 21, fill=GOLD)
    s.ellipse(35, 27, 14, 16, fill=s.lin([(0, "#e8f6ff"), (1, "#9cc4e8")], 0, 0, 1, 1), sw=2)
    s.path("M27,22 L36,16 M27,30 L42,19", stroke=WHITE, sw=2.5, opacity=0.9)
    s.poly(star_points(52, 12, 6, 2.2, 4), fill=WHITE, sw=1.4)


# ---- medals ---------------------------------------------------------------------------

MEDAL_COLOURS = {
    "S": ("#ffe47a", "#e0a21c"), "A": ("#c8a8ff", "#7a4bc2"), "B": ("#b8ef7a", "#4f9f26"),
    "C": ("#ffc070", "#e0700f"), "D": ("#9cc8f2", "#3e76c0"), "Z": ("#d8d2e0", "#8a8296"),
    "M": ("#8ff0e2", "#1f9e8e"), "F": ("#ff9a8e", "#c42a2a"),
}


def medal(s, letter):
    top, bottom = MEDAL_COLOURS[letter]
    # ribbon tails
    s.path("M30,56 L20,88 L30,82 L36,89 L42,62 Z", fill=PURPLE, sw=2.2)
    s.path("M60,56 L70,88 L60,82 L54,89 L48,62 Z", fill=ORANGE, sw=2.2)
    # rosette edge
    pts = []
    for i in range(32):
        r = 34 if i % 2 == 0 else 30.5
        a = math.radians(i * 360 / 32)
        pts.append((45 + r * math.cos(a), 40 + r * math.sin(a)))
    s.poly(pts, fill=s.lin([(0, lighten(top, 0.3)), (1, bottom)]), sw=2.2)
    s.circle(45, 40, 25, fill=s.rad([(0, lighten(top, 0.45)), (0.6, top), (1, bottom)]), sw=2.2)
    s.circle(45, 40, 21, stroke=WHITE, sw=1.2, opacity=0.6)
    s.text(45, 41, letter, 34, fill=WHITE, stroke=INK, sw=6)
    if letter == "S":
        for x, y in ((27, 22), (64, 22)):
            s.poly(star_points(x, y, 5, 2, 5), fill=WHITE, sw=1.2)
    s.highlight(36, 24, 8, 3.5, op=0.45, rot=-25)


for _L in "SABCDZMF":
    picture("Certificate%s.png" % _L, 90, 90, sw=2.2)(lambda s, L=_L: medal(s, L))
