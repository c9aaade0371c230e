"""Characters: ghost, skull, skeletons, bats, cat, mummy, reapers, the flying witch."""

import math

from catalog import picture
from svgkit import (INK, NIGHT, PURPLE, PURPLE_LIGHT, LAVENDER, ORANGE, ORANGE_LIGHT,
                    ORANGE_DARK, SLIME, SLIME_DARK, SLIME_LIGHT, BONE, BONE_SHADE, RED,
                    RED_DARK, GOLD, BROWN, BROWN_DARK, GREY, GREY_LIGHT, WHITE,
                    lighten, darken, mix, fmt, star_points)
from draw_ui import rrect

CHEEK = "#ff9ab8"


def eye_pair(s, x1, x2, y, rx, ry, look=0.0):
    for x in (x1, x2):
        s.ellipse(x, y, rx, ry, fill=INK, stroke=False)
        s.ellipse(x - rx * 0.3 + look, y - ry * 0.35, rx * 0.38, ry * 0.3, fill=WHITE, stroke=False)


# ---- ghost ---------------------------------------------------------------------

def ghost_body(s):
    """Friendly sheet ghost in a 153 x 171 box."""
    s.shadow(76, 166, 46, 4, op=0.15)
    fill = s.rad([(0, WHITE), (0.6, "#f3effc"), (1, "#c9bde6")], cx=0.4, cy=0.3, r=0.85)
    s.path("M26,86 C8,88 2,104 10,112 C16,118 26,110 30,104 Z", fill=fill)
    s.path("M127,86 C145,84 152,98 146,108 C140,116 130,110 124,104 Z", fill=fill)
    body = ("M20,150 C14,110 14,80 22,56 C32,22 56,8 76,8 C98,8 122,22 132,56 C140,80 140,110 134,150 "
            "Q128,166 116,156 Q106,144 96,158 Q86,170 76,156 Q66,142 56,158 Q46,170 36,156 Q28,144 20,150 Z")
    s.path(body, fill=fill, sw=3.5)
    s.highlight(50, 32, 14, 8, op=0.7, rot=-30)
    eye_pair(s, 58, 95, 68, 9.5, 13)
    s.ellipse(76.5, 98, 9, 11, fill=INK, stroke=False)
    s.ellipse(76.5, 103, 5, 4, fill="#ff7aa0", stroke=False)
    s.ellipse(40, 88, 8, 4.5, fill=CHEEK, stroke=False, opacity=0.6)
    s.ellipse(113, 88, 8, 4.5, fill=CHEEK, stroke=False, opacity=0.6)


@picture("Ghost.png", 153, 171, sw=3.5)
def ghost(s):
    ghost_body(s)


# ---- skull ------------------------------------------------------------------------

@picture("Skull.png", 110, 94, sw=3.5)
def skull(s):
    fill = s.rad([(0, "#ff8a7a"), (0.55, RED), (1, RED_DARK)], cx=0.38, cy=0.3, r=0.85)
    s.path("M30,66 L30,82 Q55,94 80,82 L80,66 Z", fill=fill)
    s.path("M55,4 C84,4 104,22 104,46 C104,62 94,70 84,72 L26,72 C16,70 6,62 6,46 C6,22 26,4 55,4 Z", fill=fill)
    for x in (42, 55, 68):
        s.line(x, 72, x, 86, stroke=INK, sw=2.5)
    s.path("M32,72 L78,72", stroke=INK, sw=2.5)
    s.path("M22,44 C22,32 36,28 44,34 C50,40 48,56 38,58 C28,60 22,54 22,44 Z", fill=INK, stroke=False)
    s.path("M88,44 C88,32 74,28 66,34 C60,40 62,56 72,58 C82,60 88,54 88,44 Z", fill=INK, stroke=False)
    s.path("M55,56 L49,66 L61,66 Z", fill=INK, stroke=False)
    s.path("M80,14 L74,22 L80,28", stroke=RED_DARK, sw=2)
    s.highlight(34, 16, 13, 6, op=0.5, rot=-20)
    s.circle(34, 42, 3, fill=WHITE, stroke=False, opacity=0.8)
    s.circle(76, 42, 3, fill=WHITE, stroke=False, opacity=0.8)


# ---- skeleton ------------------------------------------------------------------------

def bone(s, x1, y1, x2, y2, w=6, knobs=True):
    s.line(x1, y1, x2, y2, stroke=INK, sw=w + 3)
    if knobs:
        for (x, y) in ((x1, y1), (x2, y2)):
            s.circle(x, y, w * 0.62, fill=BONE, sw=1.8)
    s.line(x1, y1, x2, y2, stroke=BONE, sw=w)


def skeleton_body(s, wink=False):
    """Standing skeleton in a 101 x 201 box; `wink` is the odd one's small difference."""
    s.shadow(50.5, 197, 34, 3.5, op=0.18)
    # legs and feet
    for side in (-1, 1):
        hx = 50.5 + side * 10
        bone(s, hx, 128, hx + side * 4, 160, 6)
        bone(s, hx + side * 4, 160, hx + side * 3, 188, 5.5)
        s.path(rrect(hx + side * 3 - (2 if side > 0 else 14), 186, 16, 8, 4), fill=BONE, sw=2)
    # pelvis
    s.path("M34,118 Q50.5,108 67,118 L64,132 Q50.5,138 37,132 Z", fill=BONE, sw=2.5)
    s.circle(44, 124, 2.5, fill=INK, stroke=False)
    s.circle(57, 124, 2.5, fill=INK, stroke=False)
    # spine
    s.line(50.5, 60, 50.5, 118, stroke=INK, sw=7)
    for y in range(62, 118, 7):
        s.rect(47, y, 7, 5, rx=2, fill=BONE, sw=1.4)
    # ribs
    for i, y in enumerate((68, 79, 90, 101)):
        w = 20 - i * 2.5
        for side in (-1, 1):
            s.path("M50.5,%s Q%s,%s %s,%s" % (fmt(y), fmt(50.5 + side * (w + 6)), fmt(y - 4), fmt(50.5 + side * w),
                                              fmt(y + 7)), stroke=INK, sw=6.5)
            s.path("M50.5,%s Q%s,%s %s,%s" % (fmt(y), fmt(50.5 + side * (w + 6)), fmt(y - 4), fmt(50.5 + side * w),
                                              fmt(y + 7)), stroke=BONE, sw=3.5)
    # shoulders and arms
    s.line(28, 62, 73, 62, stroke=INK, sw=8)
    s.line(28, 62, 73, 62, stroke=BONE, sw=5)
    for side in (-1, 1):
        sx = 50.5 + side * 23
        bone(s, sx, 62, sx + side * 6, 92, 5.5)
        bone(s, sx + side * 6, 92, sx + side * 8, 118, 5)
        hx, hy = sx + side * 8, 122
        for k in (-1, 0, 1):
            s.line(hx, hy, hx + k * 3.5, hy + 8, stroke=INK, sw=4.5)
            s.line(hx, hy, hx + k * 3.5, hy + 8, stroke=BONE, sw=2.2)
    # neck and skull
    s.rect(46, 46, 9, 14, rx=3, fill=BONE, sw=2)
    s.path("M36,44 L36,54 Q50.5,62 65,54 L65,44 Z", fill=BONE, sw=2.5)
    s.path("M50.5,4 C68,4 78,16 78,30 C78,40 72,46 64,47 L37,47 C29,46 23,40 23,30 C23,16 33,4 50.5,4 Z",
           fill=s.rad([(0, WHITE), (0.6, BONE), (1, BONE_SHADE)], cx=0.4, cy=0.3, r=0.8), sw=2.8)
    for x in (44, 50.5, 57):
        s.line(x, 47, x, 56, stroke=INK, sw=1.6)
    s.ellipse(40, 29, 7, 8, fill=INK, stroke=False)
    if wink:
        # the odd skeleton winks with its right eye
        s.path("M54,30 Q61,24 68,30", stroke=INK, sw=3)
    else:
        s.ellipse(61, 29, 7, 8, fill=INK, stroke=False)
        s.circle(59, 27, 2, fill=WHITE, stroke=False)
    s.circle(38, 27, 2, fill=WHITE, stroke=False)
    s.path("M50.5,36 L47.5,41 L53.5,41 Z", fill=INK, stroke=False)
    s.highlight(38, 12, 8, 4, op=0.6, rot=-20)


@picture("Skeleton.png", 101, 201, sw=2.8)
def skeleton(s):
    skeleton_body(s)


@picture("SkeletonDifferent.png", 101, 201, sw=2.8)
def skeleton_different(s):
    skeleton_body(s, wink=True)


# ---- bats -----------------------------------------------------------------------------

BAT_BODY = "#3f2860"
BAT_WING = "#5b3a8c"


def bat_head_body(s):
    s.ellipse(100, 62, 18, 22, fill=s.rad([(0, "#7a5aa8"), (1, BAT_BODY)]))
    s.ellipse(100, 66, 10, 13, fill="#8e70bc", stroke=False, opacity=0.7)
    s.path("M86,26 L84,6 L96,20 Z", fill=BAT_BODY)
    s.path("M114,26 L116,6 L104,20 Z", fill=BAT_BODY)
    s.path("M88,22 L87,12 L94,19 Z", fill="#ff9ab8", stroke=False)
    s.path("M112,22 L113,12 L106,19 Z", fill="#ff9ab8", stroke=False)
    s.circle(100, 36, 17, fill=s.rad([(0, "#7a5aa8"), (1, BAT_BODY)]))
    s.ellipse(93, 34, 5.5, 6.5, fill=WHITE, sw=1.6)
    s.ellipse(107, 34, 5.5, 6.5, fill=WHITE, sw=1.6)
    s.circle(94, 35, 3, fill=INK, stroke=False)
    s.circle(106, 35, 3, fill=INK, stroke=False)
    s.path("M94,43 Q100,47 106,43", stroke=INK, sw=2)
    s.path("M95.5,44 L97,48.5 L98.5,44.6 Z M104.5,44 L103,48.5 L101.5,44.6 Z", fill=WHITE, sw=1)
    s.path("M92,82 L90,90 M108,82 L110,90", stroke=INK, sw=3)


def wing(s, pts_outer, bones, side):
    d = "M" + " ".join(pts_outer)
    s.path(d, fill=s.lin([(0, "#7a58b0"), (1, BAT_WING)], 0, 0, 0, 1))
    for b in bones:
        s.path(b, stroke=INK, sw=1.6, opacity=0.6)


@picture("Bat_open.png", 200, 102, sw=2.8)
def bat_open(s):
    for side in (-1, 1):
        def X(x):
            return fmt(100 + side * x)
        outer = ["%s,40" % X(12), "C%s,26 %s,10 %s,6" % (X(40), X(70), X(94)),
                 "C%s,18 %s,32 %s,44" % (X(96), X(94), X(92)),
                 "Q%s,50 %s,66" % (X(78), X(76)), "Q%s,52 %s,70" % (X(60), X(50)),
                 "Q%s,58 %s,76" % (X(36), X(26)), "Q%s,62 %s,62" % (X(18), X(12)), "Z"]
        bones = ["M%s,42 L%s,8" % (X(14), X(92)), "M%s,44 L%s,64" % (X(40), X(76)),
                 "M%s,44 L%s,68" % (X(30), X(50)), "M%s,48 L%s,72" % (X(20), X(26))]
        wing(s, outer, bones, side)
    bat_head_body(s)


@picture("Bat_closed.png", 200, 102, sw=2.8)
def bat_closed(s):
    for side in (-1, 1):
        def X(x):
            return fmt(100 + side * x)
        outer = ["%s,42" % X(12), "C%s,40 %s,44 %s,52" % (X(26), X(40), X(48)),
                 "C%s,64 %s,82 %s,98" % (X(50), X(46), X(40)),
                 "Q%s,90 %s,90" % (X(34), X(28)), "Q%s,86 %s,90" % (X(24), X(18)),
                 "Q%s,78 %s,76" % (X(14), X(10)), "Z"]
        bones = ["M%s,44 L%s,96" % (X(16), X(40)), "M%s,48 L%s,88" % (X(14), X(26))]
        wing(s, outer, bones, side)
    bat_head_body(s)


def bat_glyph(s, cx, cy, w, colour):
    """Small flat bat silhouette for decorating other pictures."""
    k = w / 40.0
    d = ("M0,2 C-4,-4 -10,-6 -20,-4 C-16,-1 -15,2 -16,6 C-12,3 -9,4 -8,8 C-5,5 -3,6 -2,8 "
         "L0,6 L2,8 C3,6 5,5 8,8 C9,4 12,3 16,6 C15,2 16,-1 20,-4 C10,-6 4,-4 0,2 Z "
         "M-2,-1 L-3,-5 L-1,-3 L1,-3 L3,-5 L2,-1 Z")
    s.path(d, fill=colour, stroke=False, transform="translate(%s,%s) scale(%s)" % (fmt(cx), fmt(cy), fmt(k)))


# ---- cat ---------------------------------------------------------------------------------

CAT = "#3a2e52"


@picture("Cat_body.png", 145, 200, sw=3)
def cat_body(s):
    fill = s.rad([(0, "#6a5a88"), (0.55, CAT), (1, "#1e1830")], cx=0.4, cy=0.3, r=0.85)
    s.shadow(72, 194, 52, 5)
    # tail curling up on the right
    s.path("M104,180 C136,176 140,140 128,120 C122,110 128,100 136,104", stroke=INK, sw=17)
    s.path("M104,180 C136,176 140,140 128,120 C122,110 128,100 136,104", stroke=CAT, sw=11)
    # sitting body
    s.path("M40,96 C24,124 20,170 30,188 Q72,198 114,188 C124,170 120,124 104,96 Z", fill=fill)
    s.path("M56,110 Q72,104 88,110 Q86,140 72,150 Q58,140 56,110 Z", fill="#8e80aa", stroke=False, opacity=0.5)
    s.path("M46,190 C44,176 52,172 58,176 C62,180 62,188 60,192 Z", fill=CAT, sw=2.5)
    s.path("M98,190 C100,176 92,172 86,176 C82,180 82,188 84,192 Z", fill=CAT, sw=2.5)
    # head with ears (the eyes image is drawn at (69.5, 47))
    s.path("M36,40 L34,6 L62,22 Z", fill=fill)
    s.path("M104,40 L106,6 L78,22 Z", fill=fill)
    s.path("M40,30 L39,14 L54,23 Z", fill="#ff9ab8", stroke=False, opacity=0.8)
    s.path("M100,30 L101,14 L86,23 Z", fill="#ff9ab8", stroke=False, opacity=0.8)
    s.ellipse(70, 54, 44, 38, fill=fill)
    s.highlight(52, 28, 10, 5, op=0.3, rot=-20)
    # nose, mouth, whiskers
    s.path("M65,66 L75,66 L70,72 Z", fill="#ff8ab0", sw=1.8)
    s.path("M70,72 Q66,78 60,76 M70,72 Q74,78 80,76", stroke=INK, sw=2)
    for dy in (-2, 4):
        s.line(50, 70 + dy, 22, 66 + dy * 1.8, stroke=BONE, sw=1.4, opacity=0.8)
        s.line(90, 70 + dy, 118, 66 + dy * 1.8, stroke=BONE, sw=1.4, opacity=0.8)
    # a little orange collar with a bell
    s.path("M40,92 Q72,104 104,92", stroke=INK, sw=9)
    s.path("M40,92 Q72,104 104,92", stroke=ORANGE, sw=5.5)
    s.circle(72, 102, 6, fill=GOLD, sw=2)


def cat_eyes(s, look):
    """Two eyes; look > 0 turns the pupils to the viewer's right."""
    for x in (15, 45):
        s.ellipse(x, 10, 12, 8.3, fill=s.rad([(0, "#f4ff9a"), (0.7, "#c6e83a"), (1, "#8ab81e")], cx=0.5, cy=0.4, r=0.6))
        s.ellipse(x + look, 10, 3.2, 7, fill=INK, stroke=False)
        s.circle(x + look - 2.2, 7, 1.6, fill=WHITE, stroke=False)


@picture("Cat_eyesleft.png", 60, 20, sw=2)
def cat_eyes_left(s):
    # the cat looks to its own left: the viewer's right
    cat_eyes(s, 6.5)


@picture("Cat_eyesright.png", 60, 20, sw=2)
def cat_eyes_right(s):
    # the cat looks to its own right: the viewer's left
    cat_eyes(s, -6.5)


# ---- mummy ---------------------------------------------------------------------------------

@picture("Mummy.png", 134, 158, sw=3)
def mummy(s):
    wrap = s.lin([(0, "#fbf5e6"), (1, "#d6c8a8")], 0, 0, 1, 1)
    s.shadow(67, 154, 36, 3.5, op=0.2)
    # arms stretched forward to the sides
    s.path(rrect(6, 62, 40, 20, 9), fill=wrap, transform="rotate(-12 26 72)")
    s.path(rrect(88, 62, 40, 20, 9), fill=wrap, transform="rotate(12 108 72)")
    # legs and feet
    s.path(rrect(42, 112, 22, 38, 7), fill=wrap)
    s.path(rrect(70, 112, 22, 38, 7), fill=wrap)
    s.path(rrect(34, 142, 30, 12, 6), fill=wrap)
    s.path(rrect(70, 142, 30, 12, 6), fill=wrap)
    # body and head, one shape
    body = "M67,6 C90,6 100,22 100,44 L102,118 Q67,128 32,118 L34,44 C34,22 44,6 67,6 Z"
    s.path(body, fill=wrap)
    cp = s.clip('<path d="%s"/>' % body)
    for i, y in enumerate(range(16, 128, 11)):
        tilt = 7 if i % 2 else -7
        s.path("M24,%s Q67,%s 110,%s" % (fmt(y), fmt(y + tilt), fmt(y - tilt * 0.6)), stroke="#b8a882", sw=2.2,
               clip_path=cp)
    # eye gap with one big and one small eye
    s.path("M38,34 Q67,26 96,34 L96,48 Q67,42 38,48 Z", fill=INK, sw=2)
    s.circle(56, 40, 7, fill=WHITE, sw=1.6)
    s.circle(57, 41, 3.4, fill=INK, stroke=False)
    s.circle(81, 40, 4.5, fill=WHITE, sw=1.6)
    s.circle(81.5, 40.5, 2.2, fill=INK, stroke=False)
    s.path(body, fill="none")
    # loose bandage end
    s.path("M98,96 C108,100 112,110 106,120 L100,116 C104,110 102,104 96,102 Z", fill=wrap, sw=2)
    s.highlight(52, 18, 9, 4, op=0.5, rot=-20)


# ---- grim reapers ---------------------------------------------------------------------------

def reaper(s, cloak, cloak_dark):
    fill = s.lin([(0, lighten(cloak, 0.25)), (0.6, cloak), (1, cloak_dark)], 0, 0, 1, 1)
    s.shadow(84, 195, 60, 4, op=0.2)
    # scythe behind the reaper's right hand
    s.line(146, 192, 152, 18, stroke=INK, sw=9)
    s.line(146, 192, 152, 18, stroke="#8a5534", sw=5)
    s.path("M150,22 C126,4 80,4 52,28 C86,18 120,22 146,40 Z",
           fill=s.lin([(0, "#f0f2fa"), (1, "#9aa0b8")]), sw=3)
    s.path("M60,26 C90,14 122,16 144,32", stroke=WHITE, sw=1.5, opacity=0.8)
    # cloak
    s.path("M84,14 C112,14 126,40 126,70 C130,110 140,150 148,188 L132,180 L118,192 L102,182 L86,194 L70,182 "
           "L54,192 L40,180 L22,188 C30,150 40,110 42,70 C42,40 56,14 84,14 Z", fill=fill)
    s.path("M60,90 C56,130 54,160 52,186 M108,90 C112,130 116,160 118,186", stroke=cloak_dark, sw=2, opacity=0.6)
    # hood opening
    s.path("M84,30 C102,30 110,46 110,62 C110,80 98,92 84,92 C70,92 58,80 58,62 C58,46 66,30 84,30 Z",
           fill=s.rad([(0, "#3a2456"), (1, "#120a1c")], cx=0.5, cy=0.45, r=0.6), sw=3)
    s.ellipse(74, 62, 6, 7, fill=GOLD, stroke=False)
    s.ellipse(94, 62, 6, 7, fill=GOLD, stroke=False)
    s.circle(72.5, 60, 2, fill=WHITE, stroke=False)
    s.circle(92.5, 60, 2, fill=WHITE, stroke=False)
    # sleeve and bony hand on the scythe
    s.path("M112,96 C126,100 136,108 142,116 L132,126 C124,118 116,114 108,112 Z", fill=fill)
    for dy in (0, 6, 12):
        s.path(rrect(140, 106 + dy, 14, 5, 2.5), fill=BONE, sw=1.6)
    s.highlight(70, 28, 12, 5, op=0.4, rot=-25)


@picture("GrimReaperWhite.png", 180, 200, sw=3)
def reaper_white(s):
    reaper(s, "#f4f0fb", "#a89cc4")


@picture("GrimReaperOrange.png", 180, 200, sw=3)
def reaper_orange(s):
    reaper(s, ORANGE, "#b04a08")


# ---- the flying witch ---------------------------------------------------------------------------

@picture("Broomstick.png", 183, 117, sw=2.8)
def broomstick(s):
    # flies to the left; the game mirrors it for flights to the right
    # cape flowing behind (right)
    s.path("M96,48 C120,40 146,44 168,30 C160,50 150,62 126,70 C116,74 104,72 96,66 Z",
           fill=s.lin([(0, "#8a5cd0"), (1, "#4a2a86")]))
    # broom
    s.line(8, 84, 138, 96, stroke=INK, sw=8)
    s.line(8, 84, 138, 96, stroke="#b07a4a", sw=4.5)
    s.path("M132,88 L178,78 L182,92 L176,104 L180,114 L132,102 Z", fill=s.lin([(0, GOLD), (1, "#c4860c")]))
    for y in (86, 93, 100):
        s.line(138, y + 1, 176, y - 4 + (y - 86) * 0.9, stroke="#9a6a0c", sw=1.4)
    s.path(rrect(128, 86, 10, 18, 3), fill=ORANGE, sw=2)
    # dress sitting on the broom, legs hanging
    s.path("M72,54 C70,70 64,84 60,92 L110,96 C108,80 104,64 98,52 Z", fill=s.lin([(0, "#7a52b2"), (1, "#3e2666")]))
    s.path("M70,92 L64,108 L74,110 L80,94 Z", fill="#2c1a48")
    s.path("M62,106 L54,112 L68,114 Z", fill=INK)
    s.path("M90,96 L92,110 L100,108 L98,94 Z", fill="#2c1a48")
    s.path("M90,108 L84,114 L100,114 Z", fill=INK)
    # arms holding the broom in front
    s.path("M76,60 C62,66 48,74 38,82 L44,88 C54,82 66,76 80,70 Z", fill="#6a4a9a")
    s.circle(38, 86, 5.5, fill=SLIME, sw=2)
    # head
    s.path("M60,40 C48,40 46,58 58,62 C66,64 74,58 74,48 Z", fill="#ff8a30", stroke=False, opacity=0)
    s.circle(66, 46, 14, fill=s.rad([(0, SLIME_LIGHT), (1, SLIME_DARK)]))
    s.path("M52,44 L44,48 L52,50 Z", fill=SLIME, sw=2)  # pointy nose
    s.circle(60, 42, 2.6, fill=INK, stroke=False)
    s.path("M56,53 Q60,56 64,53", stroke=INK, sw=1.8)
    # hair flowing back
    s.path("M72,36 C84,36 92,44 100,40 C96,50 88,56 78,56 Z", fill="#e0402a")
    # hat tilted back
    s.path("M50,36 Q66,28 86,34 L86,38 Q66,34 48,40 Z", fill="#2c1a48")
    s.path("M56,34 C60,20 70,8 96,2 C86,12 82,22 80,32 Z", fill=s.lin([(0, "#6a4a9a"), (1, "#2c1a48")]))
    s.path("M58,30 Q70,26 81,29 L80,33 Q68,30 57,34 Z", fill=ORANGE, sw=1.6)
