"""Objects of the questions: pumpkins, candy, potions, signs, tapes, bombs, webs..."""

import math
import random

from catalog import picture
from picture_words import WORDS
from svgkit import (INK, NIGHT, PURPLE, PURPLE_LIGHT, LAVENDER, ORANGE, ORANGE_LIGHT,
                    ORANGE_DARK, SLIME, SLIME_DARK, SLIME_LIGHT, BONE, BONE_SHADE, RED,
                    RED_DARK, GOLD, BROWN, BROWN_DARK, GREY, GREY_LIGHT, WHITE, TEAL, BLUE,
                    lighten, darken, mix, fmt, star_points, heart_path, rounded_poly)
from draw_ui import rrect

QUESTION_GREY = "#323232"   # the colour of question texts


# ---- pumpkin -------------------------------------------------------------------

def pumpkin_body(s, face=True, mood="grin"):
    """Jack-o'-lantern in a 132 x 116 box."""
    s.shadow(66, 108, 50, 6, op=0.18)
    lobes = [(24, 64, 24, 40, ORANGE_DARK), (108, 64, 24, 40, ORANGE_DARK),
             (42, 63, 30, 45, ORANGE), (90, 63, 30, 45, ORANGE), (66, 62, 27, 47, ORANGE_LIGHT)]
    for (x, y, rx, ry, c) in lobes:
        s.ellipse(x, y, rx, ry, fill=s.rad([(0, lighten(c, 0.3)), (0.6, c), (1, darken(c, 0.25))],
                                           cx=0.4, cy=0.3, r=0.8))
    s.path("M62,20 C60,12 61,6 66,2 L72,5 C69,9 69,14 71,20 Z", fill=s.lin([(0, SLIME), (1, SLIME_DARK)]), sw=2.5)
    s.path("M70,10 C78,4 88,8 90,14", stroke=SLIME_DARK, sw=2.5)
    s.highlight(52, 32, 9, 5, op=0.45, rot=-30)
    if not face:
        return
    glow = s.rad([(0, "#fff6a0"), (0.6, GOLD), (1, ORANGE)], cx=0.5, cy=0.4, r=0.7)
    s.poly([(34, 60), (46, 40), (56, 60)], fill=glow, sw=2.5)
    s.poly([(76, 60), (86, 40), (98, 60)], fill=glow, sw=2.5)
    s.poly([(61, 70), (66, 62), (71, 70)], fill=glow, sw=2)
    if mood == "grin":
        s.path("M28,74 Q66,104 104,74 L96,78 L90,74 L84,84 L76,80 L66,88 L56,80 L48,84 L42,74 L36,78 Z",
               fill=glow, sw=2.5)
    else:
        s.path("M40,80 Q66,98 92,80 Q66,90 40,80 Z", fill=glow, sw=2.5)


def pumpkin_at(s, cx, cy, w, face=True, rot=0):
    k = w / 132.0
    s.begin(transform="translate(%s,%s) rotate(%s) scale(%s) translate(-66,-58)" % (fmt(cx), fmt(cy), fmt(rot), fmt(k)))
    pumpkin_body(s, face)
    s.end()


@picture("Pumpkin.png", 132, 116, sw=3)
def pumpkin(s):
    pumpkin_body(s)


# ---- candy ----------------------------------------------------------------------

def candy_at(s, cx, cy, w, c1=ORANGE, c2=PURPLE, rot=0):
    k = w / 72.0
    s.begin(transform="translate(%s,%s) rotate(%s) scale(%s) translate(-36,-18.5)" % (fmt(cx), fmt(cy), fmt(rot), fmt(k)))
    for side in (-1, 1):
        x0 = 36 + side * 13
        x1 = 36 + side * 33
        s.path("M%s,18.5 L%s,4 Q%s,18.5 %s,33 Z" % (fmt(x0), fmt(x1), fmt(x1 - side * 5), fmt(x1)),
               fill=s.lin([(0, lighten(c2, 0.3)), (1, c2)]), sw=2.2)
        for t in (0.45, 0.75):
            xm = x0 + (x1 - x0) * t
            s.line(x0 + side * 2, 18.5, xm, 18.5 - 13 * t, stroke=INK, sw=1, opacity=0.5)
            s.line(x0 + side * 2, 18.5, xm, 18.5 + 13 * t, stroke=INK, sw=1, opacity=0.5)
    body = '<ellipse cx="36" cy="18.5" rx="17" ry="14"/>'
    cp = s.clip(body)
    s.ellipse(36, 18.5, 17, 14, fill=s.rad([(0, lighten(c1, 0.35)), (1, c1)]), stroke=False)
    for dx in (-14, -3, 8, 19):
        s.path("M%s,2 Q%s,18 %s,34" % (fmt(36 + dx), fmt(36 + dx - 9), fmt(36 + dx)), stroke=BONE, sw=4,
               clip_path=cp, opacity=0.95)
    s.ellipse(36, 18.5, 17, 14, sw=2.2)
    s.highlight(31, 11, 6, 3, op=0.6, rot=-20)
    s.end()


@picture("Candy.png", 72, 37, sw=2.2)
def candy(s):
    candy_at(s, 36, 18.5, 72)


# ---- bag of sweets -------------------------------------------------------------------

@picture("Bag.png", 188, 190, sw=3.5)
def bag(s):
    s.shadow(94, 184, 72, 6)
    # sweets peeking out of the top
    s.path("M128,40 L140,4", stroke=BONE, sw=4)
    s.circle(141, 6, 10, fill=s.rad([(0, "#ff9ad0"), (1, "#d2408e")]), sw=2.5)
    s.path("M134,4 Q141,0 148,8", stroke=WHITE, sw=2, opacity=0.8)
    s.rect(84, 4, 18, 34, rx=3, fill="#7a4a2a", sw=2.5, transform="rotate(-8 93 21)")
    s.line(88, 8, 97, 34, stroke="#a86a3a", sw=2, opacity=0.8)
    candy_at(s, 60, 22, 58, c1=SLIME, c2=ORANGE, rot=-25)
    candy_at(s, 110, 20, 56, c1=RED, c2=PURPLE_LIGHT, rot=15)
    candy_at(s, 40, 30, 40, c1=GOLD, c2=PURPLE, rot=30)
    # the paper bag
    body = "M26,42 L162,42 L176,176 Q94,188 12,176 Z"
    s.path(body, fill=s.lin([(0, ORANGE_LIGHT), (0.6, ORANGE), (1, ORANGE_DARK)], 0, 0, 1, 1))
    s.path("M22,36 L166,36 L168,52 L20,52 Z", fill=s.lin([(0, "#ffc870"), (1, ORANGE)]))
    s.path("M32,62 L26,170", stroke=darken(ORANGE, 0.2), sw=2, opacity=0.5)
    s.path("M156,62 L162,170", stroke=darken(ORANGE, 0.2), sw=2, opacity=0.5)
    # jack-o'-lantern face printed on the bag
    s.poly([(52, 96), (66, 74), (80, 96)], fill=NIGHT, sw=2.5)
    s.poly([(108, 96), (122, 74), (136, 96)], fill=NIGHT, sw=2.5)
    s.poly([(88, 108), (94, 98), (100, 108)], fill=NIGHT, sw=2)
    s.path("M46,118 Q94,162 142,118 L132,124 L124,118 L116,132 L106,126 L94,136 L82,126 L72,132 L64,118 L56,124 Z",
           fill=NIGHT, sw=2.5)
    s.highlight(44, 62, 10, 5, op=0.35, rot=-20)


# ---- potion --------------------------------------------------------------------------

@picture("Potion.png", 156, 202, sw=3.5)
def potion(s):
    s.shadow(78, 196, 52, 5)
    glass = "M64,60 L64,84 C28,96 16,124 18,146 C20,176 46,196 78,196 C110,196 136,176 138,146 C140,124 128,96 92,84 L92,60 Z"
    s.path(glass, fill=s.rad([(0, "#f3ecff", 0.9), (1, "#b9a3e0", 0.85)], cx=0.4, cy=0.4, r=0.8))
    cp = s.clip('<path d="%s"/>' % glass)
    s.path("M0,122 Q40,110 78,122 T156,120 L156,202 L0,202 Z",
           fill=s.rad([(0, "#e8ff9a"), (0.5, SLIME), (1, SLIME_DARK)], cx=0.5, cy=0.6, r=0.7), stroke=False, clip_path=cp)
    s.path("M0,122 Q40,110 78,122 T156,120", stroke=darken(SLIME_DARK, 0.2), sw=2, clip_path=cp)
    for (x, y, r) in ((58, 150, 6), (92, 168, 4.5), (100, 140, 7), (70, 178, 3.5), (82, 134, 3)):
        s.circle(x, y, r, fill=WHITE, stroke=darken(SLIME_DARK, 0.1), sw=1.2, opacity=0.75)
    s.path(glass, fill="none")
    # rising bubbles above the neck
    for (x, y, r) in ((96, 20, 5), (104, 8, 3.5), (88, 10, 2.5)):
        s.circle(x, y, r, fill=SLIME_LIGHT, sw=1.8)
    s.path(rrect(58, 50, 40, 12, 5), fill=s.lin([(0, PURPLE_LIGHT), (1, PURPLE)]))
    s.path(rrect(62, 24, 32, 30, 6), fill=s.lin([(0, "#d9a271"), (1, BROWN)]))
    s.line(68, 32, 68, 46, stroke=BROWN_DARK, sw=1.5, opacity=0.6)
    s.line(86, 30, 86, 44, stroke=BROWN_DARK, sw=1.5, opacity=0.6)
    s.highlight(44, 128, 8, 20, op=0.55, rot=20)
    s.highlight(70, 72, 3, 8, op=0.5)
    # skull tag on a string
    s.path("M92,60 C110,64 118,72 120,84", stroke=BROWN_DARK, sw=1.6)
    s.path(rrect(108, 82, 26, 24, 5), fill=BONE, sw=2)
    s.circle(121, 92, 6.5, fill=INK, stroke=False)
    s.circle(118.5, 91, 1.8, fill=BONE, stroke=False)
    s.circle(123.5, 91, 1.8, fill=BONE, stroke=False)
    s.rect(118, 97, 6, 4, fill=INK, stroke=False)


# ---- cauldron ---------------------------------------------------------------------------

@picture("Cauldron.png", 200, 157, sw=3.5)
def cauldron(s):
    # flames under the pot
    for (x, h, w) in ((66, 30, 15), (100, 38, 18), (134, 30, 15)):
        d = "M%s,154 C%s,146 %s,%s %s,%s C%s,%s %s,%s %s,154 Z" % (
            fmt(x - w), fmt(x - w - 2), fmt(x - w * 0.6), fmt(154 - h * 0.55), fmt(x), fmt(154 - h),
            fmt(x + w * 0.6), fmt(154 - h * 0.55), fmt(x + w + 2), fmt(146), fmt(x + w))
        s.path(d, fill=s.lin([(0, GOLD), (0.6, ORANGE), (1, RED)]), sw=2.2)
        s.path("M%s,154 C%s,148 %s,%s %s,%s C%s,%s %s,148 %s,154 Z" % (
            fmt(x - w * 0.45), fmt(x - w * 0.5), fmt(x - w * 0.2), fmt(154 - h * 0.35), fmt(x), fmt(154 - h * 0.6),
            fmt(x + w * 0.2), fmt(154 - h * 0.35), fmt(x + w * 0.5), fmt(x + w * 0.45)),
            fill="#fff2a0", stroke=False)
    for x in (46, 154):
        s.path("M%s,128 L%s,152 L%s,152 L%s,126 Z" % (fmt(x - 8), fmt(x - 12), fmt(x + 2), fmt(x + 6)), fill="#2c2438")
    body = "M14,52 C6,94 30,140 100,142 C170,140 194,94 186,52 Z"
    s.path(body, fill=s.rad([(0, "#6a5a80"), (0.5, "#3a3048"), (1, "#1e1828")], cx=0.35, cy=0.25, r=0.9))
    s.highlight(48, 82, 12, 22, op=0.22, rot=25)
    for side in (-1, 1):
        s.ellipse(100 + side * 92, 66, 8, 12, fill="#3a3048", sw=3)
    s.ellipse(100, 50, 92, 18, fill=s.lin([(0, "#7a6a92"), (1, "#2c2438")]))
    s.ellipse(100, 50, 80, 12, fill=s.rad([(0, SLIME_LIGHT), (0.6, SLIME), (1, SLIME_DARK)], cx=0.5, cy=0.5, r=0.6), sw=2.5)
    # slime drip over the rim
    s.path("M64,58 C64,70 70,74 72,66 C74,76 82,76 82,60 Z", fill=SLIME, sw=2.5)
    s.path("M128,58 C128,74 136,76 138,58 Z", fill=SLIME, sw=2.5)
    for (x, y, r) in ((78, 42, 7), (110, 38, 9), (132, 46, 5), (94, 26, 5), (118, 16, 3.5), (70, 28, 3)):
        s.circle(x, y, r, fill=s.rad([(0, WHITE), (0.4, SLIME_LIGHT), (1, SLIME)]), sw=2)


# ---- coffin ----------------------------------------------------------------------------------

@picture("Coffin.png", 194, 217, sw=4)
def coffin(s):
    outer = [(62, 4), (132, 4), (178, 62), (150, 212), (44, 212), (16, 62)]
    s.path(rounded_poly(outer, 8), fill=s.lin([(0, "#9a6446"), (1, "#5a331d")], 0, 0, 1, 1))
    inner = [(68, 16), (126, 16), (164, 64), (140, 200), (54, 200), (30, 64)]
    s.path(rounded_poly(inner, 6), fill=s.lin([(0, "#b27a52"), (1, "#7a4a2a")], 0, 0, 1, 1), sw=2.5)
    for (x1, y1, x2, y2) in ((50, 40, 70, 190), (120, 30, 128, 120), (80, 150, 110, 196)):
        s.path("M%s,%s Q%s,%s %s,%s" % (x1, y1, (x1 + x2) / 2 + 6, (y1 + y2) / 2, x2, y2),
               stroke=BROWN_DARK, sw=1.4, opacity=0.45)
    # bone-white cross
    s.path("M88,46 H106 V80 H132 V98 H106 V164 H88 V98 H62 V80 H88 Z", fill=s.lin([(0, WHITE), (1, BONE_SHADE)]), sw=3)
    for (x, y) in ((66, 10), (128, 10), (24, 62), (170, 62), (48, 206), (146, 206)):
        s.circle(x, y, 3.2, fill=GREY_LIGHT, sw=1.5)
    s.highlight(58, 52, 6, 20, op=0.25, rot=30)


# ---- witch hat --------------------------------------------------------------------------------

def witch_hat_at(s, cx, cy, w, rot=0):
    k = w / 145.0
    s.begin(transform="translate(%s,%s) rotate(%s) scale(%s) translate(-72.5,-65)" % (fmt(cx), fmt(cy), fmt(rot), fmt(k)))
    s.ellipse(72, 108, 69, 17, fill=s.lin([(0, "#6a4a9a"), (1, "#2c1a48")]))
    s.path("M30,106 C40,80 50,56 62,36 C72,20 92,6 118,10 C104,16 94,26 90,40 C100,62 108,84 116,106 Q72,116 30,106 Z",
           fill=s.lin([(0, "#7a52b2"), (1, "#3a2260")], 0, 0, 1, 1))
    s.path("M36,90 Q74,100 110,90 L115,104 Q72,114 31,104 Z", fill=s.lin([(0, ORANGE_LIGHT), (1, ORANGE_DARK)]))
    s.path(rrect(62, 88, 22, 18, 3), fill=GOLD, sw=2.5)
    s.path(rrect(68, 93, 10, 8, 2), fill=s.lin([(0, "#e0a21c"), (1, "#b07a10")]), sw=1.5)
    s.path("M70,40 C66,52 60,70 56,84", stroke=WHITE, sw=4, opacity=0.25)
    s.poly(star_points(98, 58, 6, 2.5), fill=GOLD, sw=1.5)
    s.end()


@picture("WitchHat.png", 145, 130, sw=3.5)
def witch_hat(s):
    witch_hat_at(s, 72.5, 65, 145)


# ---- calendar tile ---------------------------------------------------------------------------

@picture("Calendar.png", 68, 68, sw=2)
def calendar(s):
    s.path(rrect(4, 7, 61, 59, 7), fill=INK, stroke=False, opacity=0.25)
    s.path(rrect(3, 5, 61, 59, 7), fill=s.lin([(0, WHITE), (1, "#ebe3d2")]))
    s.path("M3,12 A7,7 0 0 1 10,5 H57 A7,7 0 0 1 64,12 V26 H3 Z", fill=s.lin([(0, "#8a5cd0"), (1, "#54308f")]))
    s.line(3, 26, 64, 26, stroke=INK, sw=2)
    s.path(rrect(3, 5, 61, 59, 7), fill="none")
    for x in (17, 51):
        s.path(rrect(x - 3, 1, 6, 10, 3), fill=GREY_LIGHT, sw=1.6)
    # page curl at the bottom right
    s.path("M64,52 L64,58 A6,6 0 0 1 58,64 L52,64 Q60,62 64,52 Z", fill=BONE_SHADE, sw=1.4)


# ---- tombstone ----------------------------------------------------------------------------------

def tombstone_body(s, text="RIP"):
    """Tombstone in a 143 x 188 box."""
    s.path("M4,184 Q20,160 72,164 Q124,160 140,184 Z", fill=s.lin([(0, "#7cc04a"), (1, "#3e7a26")]))
    stone = "M18,172 L18,70 C18,30 44,8 72,8 C100,8 126,30 126,70 L126,172 Z"
    s.path(stone, fill=s.lin([(0, "#c3bdd0"), (0.5, "#a49cb6"), (1, "#7a718e")], 0, 0, 1, 1))
    s.path("M30,160 L30,72 C30,40 50,22 72,22 C94,22 114,40 114,72 L114,160", stroke="#6d6482", sw=2, opacity=0.6)
    s.text(72, 70, text, 36, fill="#5d5472", stroke="#d9d4e3", sw=2)
    s.line(46, 104, 98, 104, stroke="#6d6482", sw=3, opacity=0.7)
    s.line(52, 118, 92, 118, stroke="#6d6482", sw=3, opacity=0.7)
    s.line(56, 132, 88, 132, stroke="#6d6482", sw=3, opacity=0.7)
    s.path("M110,30 L100,48 L108,58 L98,76", stroke="#5d5472", sw=2)
    s.path("M18,150 Q30,140 40,150 Q50,142 58,152 L58,172 L18,172 Z", fill=SLIME_DARK, stroke=False, opacity=0.45)
    s.highlight(42, 40, 8, 16, op=0.3, rot=30)
    for x in (12, 30, 112, 132):
        s.path("M%s,182 L%s,166 L%s,180 L%s,164 L%s,182" % (x, x + 3, x + 6, x + 9, x + 12), stroke=SLIME_DARK,
               sw=2, fill="#6fb040")


@picture("Tombstone.png", 143, 188, sw=3.5)
def tombstone(s):
    tombstone_body(s)


# ---- lantern and its pivot -----------------------------------------------------------------------

@picture("Lanturn.png", 121, 200, sw=3)
def lantern(s):
    # wire handle; the game hangs the lantern on a bolt at (49.5, 10)
    s.path("M27,46 Q60.5,-38 94,46", stroke=INK, sw=5.5)
    s.path("M27,46 Q60.5,-38 94,46", stroke="#a8a0b8", sw=2.5)
    glow = s.rad([(0, "#fffbd0", 1), (0.5, GOLD, 0.9), (1, ORANGE, 0.8)], cx=0.5, cy=0.55, r=0.6)
    s.path("M30,62 L91,62 C98,92 98,130 91,160 L30,160 C23,130 23,92 30,62 Z", fill=glow)
    # candle
    s.path(rrect(50, 116, 21, 40, 4), fill=BONE, sw=2.2)
    s.path("M60.5,92 C54,102 54,112 60.5,114 C67,112 67,102 60.5,92 Z",
           fill=s.rad([(0, WHITE), (0.5, "#fff2a0"), (1, ORANGE)], cx=0.5, cy=0.7, r=0.6), sw=2)
    # frame bars
    for x in (42, 79):
        s.path("M%s,62 C%s,100 %s,122 %s,160" % (x, x - 3 if x < 60 else x + 3, x - 3 if x < 60 else x + 3, x),
               stroke=NIGHT, sw=4)
    s.path("M30,62 L91,62 C98,92 98,130 91,160 L30,160 C23,130 23,92 30,62 Z", fill="none", sw=4, stroke=NIGHT)
    s.highlight(36, 92, 4, 14, op=0.5)
    # cap and base
    s.path("M36,40 L85,40 L96,64 L25,64 Z", fill=s.lin([(0, PURPLE_LIGHT), (1, NIGHT)]))
    s.path(rrect(50, 30, 21, 12, 4), fill=PURPLE, sw=2.5)
    s.path(rrect(20, 158, 81, 16, 5), fill=s.lin([(0, PURPLE_LIGHT), (1, NIGHT)]))
    s.path("M32,174 L89,174 L84,194 L37,194 Z", fill=s.lin([(0, PURPLE), (1, NIGHT)]))
    s.line(28, 64, 93, 64, stroke=ORANGE_LIGHT, sw=2, opacity=0.7)


@picture("LanternPivot.png", 24, 24, sw=1.8)
def lantern_pivot(s):
    s.circle(12, 12.6, 10, fill=INK, stroke=False, opacity=0.35)
    s.circle(12, 12, 10, fill=s.rad([(0, "#fff0b0"), (0.5, "#e0b040"), (1, "#8a6010")]))
    s.line(7, 12, 17, 12, stroke=INK, sw=2.2)
    s.line(12, 7, 12, 17, stroke=INK, sw=2.2)
    s.highlight(9, 8, 3, 1.6, op=0.7, rot=-30)


# ---- balloons -------------------------------------------------------------------------------------

@picture("Balloon.png", 131, 163, sw=3.5)
def balloon(s):
    s.path("M65.5,128 C56,138 76,146 64,160", stroke=INK, sw=2)
    s.poly([(65.5, 118), (57, 130), (74, 130)], fill=ORANGE_DARK, sw=2.5)
    body = "M65.5,4 C100,4 120,32 120,62 C120,96 90,120 65.5,122 C41,120 11,96 11,62 C11,32 31,4 65.5,4 Z"
    s.path(body, fill=s.rad([(0, "#ffd090"), (0.45, ORANGE), (1, ORANGE_DARK)], cx=0.38, cy=0.3, r=0.8))
    # friendly pumpkin face
    s.poly([(38, 62), (48, 44), (58, 62)], fill=NIGHT, sw=2)
    s.poly([(73, 62), (83, 44), (93, 62)], fill=NIGHT, sw=2)
    s.path("M36,76 Q65.5,106 95,76 Q65.5,92 36,76 Z", fill=NIGHT, sw=2)
    s.rect(60, 84, 11, 7, fill=ORANGE, stroke=False)
    s.highlight(40, 26, 12, 7, op=0.55, rot=-35)
    s.highlight(30, 44, 3, 6, op=0.4, rot=-20)


@picture("BalloonPop.png", 120, 129, sw=3)
def balloon_pop(s):
    pts = []
    rnd = random.Random(3)
    for i in range(24):
        r = 56 if i % 2 == 0 else 30 + rnd.uniform(-4, 6)
        a = math.radians(i * 15 - 90)
        pts.append((60 + r * math.cos(a), 64 + r * 1.02 * math.sin(a)))
    s.poly(pts, fill=s.rad([(0, "#fffbd0"), (0.5, GOLD), (1, ORANGE)], cx=0.5, cy=0.5, r=0.6))
    for (x, y, rot) in ((16, 22, -30), (104, 28, 35), (18, 108, 20), (100, 108, -25)):
        s.path("M-7,-4 L6,-6 L4,5 L-5,6 Z", fill=ORANGE, sw=2, transform="translate(%d,%d) rotate(%d)" % (x, y, rot))
    s.text(60, 64, "POP!", 26, fill=WHITE, stroke=INK, sw=5)


# ---- caution tape and its buttons -------------------------------------------------------------------

@picture("CautionTape.png", 545, 60, sw=2.5)
def caution_tape(s):
    # tiles end to end: everything repeats with a period of 545 / 4
    s.rect(0, 9, 545, 42, fill=s.lin([(0, "#ffe680"), (0.5, "#ffd23f"), (1, "#e8b020")]), stroke=False)
    s.line(0, 9, 545, 9, stroke=INK, sw=2.5)
    s.line(0, 51, 545, 51, stroke=INK, sw=2.5)
    s.rect(0, 12, 545, 4, fill=INK, stroke=False, opacity=0.85)
    s.rect(0, 44, 545, 4, fill=INK, stroke=False, opacity=0.85)
    period = 545 / 4.0
    for i in range(5):
        x = i * period
        # a small skull between the words
        s.circle(x, 28.5, 7.5, fill=INK, stroke=False)
        s.rect(x - 4.5, 31, 9, 6, rx=1.5, fill=INK, stroke=False)
        s.circle(x - 3, 28, 2.2, fill="#ffd23f", stroke=False)
        s.circle(x + 3, 28, 2.2, fill="#ffd23f", stroke=False)
        if i < 4:
            s.text(x + period / 2, 30, "CAUTION", 19, fill=INK, spacing=1.5)


def dome_button(s, top, bottom):
    s.ellipse(30, 36, 27, 20, fill="#5a5468")
    s.ellipse(30, 33, 27, 19, fill=s.lin([(0, "#d8d4e0"), (1, "#8a8496")]))
    s.path("M8,33 C8,10 52,10 52,33 C52,42 8,42 8,33 Z", fill=s.rad([(0, lighten(top, 0.4)), (0.5, top), (1, bottom)],
                                                                     cx=0.4, cy=0.3, r=0.8))
    s.highlight(22, 20, 9, 4.5, op=0.6, rot=-15)


@picture("CautionTapeButton_yes.png", 60, 60, sw=2.5)
def tape_button_yes(s):
    dome_button(s, "#7ee04a", "#2f8a1a")


@picture("CautionTapeButton_no.png", 60, 60, sw=2.5)
def tape_button_no(s):
    dome_button(s, "#ff5a4a", "#a81818")


# ---- bomb -----------------------------------------------------------------------------------------------

@picture("Bomb_bomb.png", 59, 56, sw=2.5)
def bomb_body(s):
    s.circle(29.5, 30, 24.5, fill=s.rad([(0, "#6a6088"), (0.45, "#2e2842"), (1, "#120e1c")], cx=0.35, cy=0.3, r=0.85))
    s.path(rrect(22, 2, 15, 8, 2), fill=s.lin([(0, "#c8c4d4"), (1, "#6a6478")]), sw=2)
    s.highlight(19, 18, 6, 3.5, op=0.45, rot=-35)


@picture("Bomb_wick.png", 33, 31, sw=2)
def bomb_wick(s):
    d = "M3,29 C4,18 12,14 18,14 C26,14 30,8 30,2"
    s.path(d, stroke=INK, sw=5.5)
    s.path(d, stroke="#d8a868", sw=3)
    for t in (0.2, 0.4, 0.6, 0.8):
        pass
    s.path(d, stroke=BROWN, sw=1.2, stroke_dasharray="2 3")


@picture("Bomb_fuse.png", 38, 39, sw=1.5)
def bomb_spark(s):
    s.poly(star_points(19, 19.5, 18, 6, 8), fill=s.rad([(0, WHITE), (0.4, GOLD), (1, ORANGE)], cx=0.5, cy=0.5, r=0.55),
           sw=1.5)
    s.poly(star_points(19, 19.5, 9, 3.5, 6, rot=-60), fill=WHITE, stroke=False)
    for (x, y) in ((4, 6), (33, 5), (35, 33), (5, 34)):
        s.circle(x, y, 1.6, fill=GOLD, stroke=False)


# ---- spider web ----------------------------------------------------------------------------------------------

@picture("SpiderWeb.png", 70, 70, sw=1.2)
def spider_web(s):
    rnd = random.Random(11)
    cx, cy = 35, 35
    n = 9
    spokes = []
    for i in range(n):
        a = math.radians(i * 360 / n + rnd.uniform(-8, 8))
        r = 33.5 + rnd.uniform(-1.5, 1)
        spokes.append((a, r))
    outline = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a, r in spokes]
    # milky silk between the threads, so that layers of web hide what lies beneath
    silk = s.rad([(0, "#f6f4fb", 0.72), (0.7, "#ece8f4", 0.55), (1, "#e4e0ee", 0.35)], cx=0.5, cy=0.5, r=0.5)
    s.poly(outline, fill=silk, stroke=False)
    threads = []
    for a, r in spokes:
        threads.append("M%s,%s L%s,%s" % (fmt(cx), fmt(cy), fmt(cx + r * math.cos(a)), fmt(cy + r * math.sin(a))))
    for k in (0.22, 0.4, 0.58, 0.76, 0.94):
        pts = [(cx + r * k * math.cos(a), cy + r * k * math.sin(a)) for a, r in spokes]
        d = "M%s,%s" % (fmt(pts[0][0]), fmt(pts[0][1]))
        for j in range(1, n + 1):
            p0, p1 = pts[j - 1], pts[j % n]
            mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
            mx += (cx - mx) * 0.12
            my += (cy - my) * 0.12
            d += " Q%s,%s %s,%s" % (fmt(mx), fmt(my), fmt(p1[0]), fmt(p1[1]))
        threads.append(d)
    d = " ".join(threads)
    s.path(d, stroke="#6a5a82", sw=2.2, opacity=0.55)
    s.path(d, stroke=WHITE, sw=1.1)


# ---- street sign -----------------------------------------------------------------------------------------

STREET_BOARDS = [  # (centre y, text, points right)
    (22, WORDS["STREET_BOARD_1"], True),
    (59, WORDS["STREET_ODD_SHORT"], False),   # the odd board: 57 above the sign's centre (116)
    (96, WORDS["STREET_BOARD_3"], True),
    (133, WORDS["STREET_BOARD_4"], False),
]


@picture("StreetSign.png", 174, 232, sw=2.5)
def street_sign(s):
    s.shadow(87, 228, 40, 4)
    s.path("M58,228 Q87,210 116,228 Z", fill="#5a9a34", stroke=False)
    s.path(rrect(81, 6, 12, 222, 4), fill=s.lin([(0, "#4a3a5e"), (0.5, "#7a6a92"), (1, "#3a2c4c")], 0, 0, 1, 0))
    s.circle(87, 6, 6, fill=ORANGE, sw=2)
    for (y, text, right) in STREET_BOARDS:
        h = 28
        x0, x1 = 11, 163
        if right:
            pts = [(x0, y - h / 2), (x1 - 9, y - h / 2), (x1 + 4, y), (x1 - 9, y + h / 2), (x0, y + h / 2)]
        else:
            pts = [(x0 + 9, y - h / 2), (x1, y - h / 2), (x1, y + h / 2), (x0 + 9, y + h / 2), (x0 - 4, y)]
        s.path(rounded_poly([(px, py + 2) for px, py in pts], 3), fill=INK, stroke=False, opacity=0.3)
        s.path(rounded_poly(pts, 3), fill=s.lin([(0, "#3f9a55"), (1, "#23663a")]))
        s.path(rounded_poly([(px, py) for px, py in pts], 3), stroke=WHITE, sw=1, opacity=0.35,
               transform="translate(87,%s) scale(0.93,0.8) translate(-87,%s)" % (fmt(y), fmt(-y)))
        s.text(87 + (3 if not right else -3), y, text, 15, fill=WHITE)
    # a little pumpkin at the foot of the post
    pumpkin_at(s, 116, 214, 34)


# ---- welcome sign -----------------------------------------------------------------------------------------

@picture("HalloweenSign.png", 244, 219, sw=3)
def halloween_sign(s):
    place = WORDS["SIGN_PLACE_NAME"]
    year = WORDS["SIGN_FOUNDED_YEAR"]
    s.shadow(122, 212, 104, 6)
    s.path("M10,214 Q122,186 234,214 Z", fill="#5a9a34", stroke=False)
    for x in (46, 198):
        s.path(rrect(x - 7, 110, 14, 102, 3), fill=s.lin([(0, "#8a5534"), (1, "#5a331d")], 0, 0, 1, 0))
    board = "M12,22 Q122,8 232,22 L236,146 Q122,158 8,146 Z"
    s.path("M12,26 Q122,12 232,26 L236,150 Q122,162 8,150 Z", fill=INK, stroke=False, opacity=0.3)
    s.path(board, fill=s.lin([(0, "#6a4a86"), (1, "#3e2858")]))
    s.path("M24,32 Q122,20 220,32 L223,138 Q122,148 21,138 Z", stroke="#a98fd0", sw=1.5, opacity=0.7,
           stroke_dasharray="6 4")
    for (x, y) in ((22, 30), (222, 30), (20, 138), (224, 138)):
        s.circle(x, y, 3, fill="#c8bcd8", sw=1.2)
    s.text(122, 44, "Welcome to", 18, fill=BONE)
    s.text(122, 80, place, 34, fill=ORANGE_LIGHT, stroke=INK, sw=5)
    s.text(122, 118, "Founded %d" % year, 20, fill=BONE)
    # decorations: bats on the board's corner, pumpkins at the posts
    from draw_creatures import bat_glyph
    bat_glyph(s, 206, 12, 30, NIGHT)
    bat_glyph(s, 226, 2, 18, NIGHT)
    pumpkin_at(s, 26, 190, 44)
    pumpkin_at(s, 214, 194, 34)


# ---- chocolate bar ----------------------------------------------------------------------------------------------

@picture("ChocolateBar.png", 344, 183, sw=3.5)
def chocolate_bar(s):
    name = WORDS["CHOCOLATE_WRAPPER_NAME"]
    s.shadow(172, 170, 160, 8)
    # exposed chocolate on the left
    s.path(rrect(10, 38, 140, 118, 10), fill="#4a2414")
    s.path(rrect(10, 32, 140, 118, 10), fill=s.lin([(0, "#8a4a2a"), (1, "#5a2c16")]))
    for r in range(2):
        for c in range(3):
            x, y = 20 + c * 40, 42 + r * 52
            s.path(rrect(x, y, 34, 44, 5), fill=s.lin([(0, "#a05c36"), (1, "#6a3418")], 0, 0, 1, 1), sw=2)
            s.path("M%s,%s h26 M%s,%s v34" % (x + 4, y + 4, x + 4, y + 4), stroke="#c88a60", sw=2, opacity=0.7)
    # torn foil
    s.path("M120,30 L134,40 L124,54 L138,66 L126,80 L140,94 L126,108 L140,122 L126,136 L136,152 L150,152 L150,30 Z",
           fill=s.lin([(0, "#f0f0f6"), (0.5, "#b8b8c8"), (1, "#e8e8f0")], 0, 0, 1, 1), sw=2.5)
    # wrapper
    wr = "M140,24 L330,24 L336,34 L330,44 L336,54 L330,64 L336,74 L330,84 L336,94 L330,104 L336,114 L330,124 L336,134 L330,144 L336,154 L330,160 L140,160 Z"
    s.path(wr, fill=s.lin([(0, "#8a5cd0"), (1, "#4a2a86")]))
    s.path("M140,118 L334,118 L334,146 L140,146 Z", fill=s.lin([(0, ORANGE_LIGHT), (1, ORANGE_DARK)]), sw=2.5)
    s.text(237, 132, "MILK CHOCOLATE", 13, fill=NIGHT)
    words = name.split(" ", 1)
    s.text(237, 56, words[0], 30, fill=ORANGE_LIGHT, stroke=INK, sw=5)
    s.text(237, 92, words[1] if len(words) > 1 else "", 32, fill=WHITE, stroke=INK, sw=5)
    from draw_creatures import bat_glyph
    bat_glyph(s, 176, 34, 26, NIGHT)
    s.highlight(200, 32, 44, 4, op=0.3)


# ---- seed packet -------------------------------------------------------------------------------------------

def seed_packet(s, label):
    # packet paper
    s.path(rrect(8, 8, 143, 203, 6), fill=INK, stroke=False, opacity=0.3)
    body = "M6,6 L149,6 L149,207 L6,207 Z"
    s.path(body, fill=s.lin([(0, "#7a52b2"), (1, "#3e2666")]))
    # crimped top edge
    s.path("M6,6 " + " ".join("L%s,%s" % (fmt(6 + i * 143 / 24.0), 2 if i % 2 else 6) for i in range(25)) + " Z",
           fill="#5a3a8f", sw=1.5)
    # the label strip (its centre 85 above the packet's centre)
    s.path(rrect(10, 7.5, 135, 28, 5), fill=s.lin([(0, WHITE), (1, "#efe8d8")]), sw=2)
    if label:
        s.text(77.5, 21.5, label, 25, fill=QUESTION_GREY)
    # picture window with a pumpkin patch
    win = rrect(16, 44, 123, 116, 8)
    cp = s.clip('<path d="%s"/>' % win)
    s.path(win, fill=s.lin([(0, "#ffd9a0"), (1, "#ffb870")]), stroke=False)
    s.circle(110, 70, 14, fill="#fff4c8", stroke=False, clip_path=cp)
    s.path("M16,128 Q70,112 139,126 L139,160 L16,160 Z", fill="#6fb040", stroke=False, clip_path=cp)
    s.path("M20,130 C40,120 60,136 80,126", stroke=SLIME_DARK, sw=2, clip_path=cp)
    s.begin(clip_path=cp)
    pumpkin_at(s, 76, 118, 78)
    pumpkin_at(s, 34, 140, 34, face=False)
    pumpkin_at(s, 124, 142, 30, face=False)
    s.end()
    s.path(win, fill="none", sw=2.5)
    # seeds and the word SEEDS
    s.text(77.5, 180, "SEEDS", 24, fill=ORANGE_LIGHT, stroke=INK, sw=4)
    for (x, y, r) in ((24, 196, 20), (132, 196, -20), (40, 200, 40), (116, 200, -40)):
        s.ellipse(x, y, 4.5, 2.8, fill=BONE, sw=1.2, transform="rotate(%d %d %d)" % (r, x, y))
    s.path(body, fill="none")


@picture("PumpkinSeeds.png", 155, 213, sw=3)
def pumpkin_seeds(s):
    seed_packet(s, WORDS["SEED_KIND"])


@picture("PumpkinSeedsBlank.png", 155, 213, sw=3)
def pumpkin_seeds_blank(s):
    seed_packet(s, None)


# ---- trick-or-treat sign ----------------------------------------------------------------------------------

@picture("TrickOrTreat.png", 160, 160, sw=3.5)
def trick_or_treat(s):
    s.circle(80, 82, 75, fill=INK, stroke=False, opacity=0.3)
    s.circle(80, 79, 75, fill=s.rad([(0, "#ffc870"), (0.6, ORANGE), (1, ORANGE_DARK)]))
    s.circle(80, 79, 66, stroke="#ffd9a0", sw=1.5, stroke_dasharray="5 4", opacity=0.8)
    s.circle(80, 79, 46, fill=s.rad([(0, "#6d48a8"), (1, "#2a1840")], cx=0.45, cy=0.4, r=0.7), sw=3)
    s.text(80, 20, "TRICK", 17, fill=NIGHT)
    s.text(80, 139, "TREAT", 17, fill=NIGHT)
    s.text(17, 80, "or", 13, fill=NIGHT)
    s.text(143, 80, "or", 13, fill=NIGHT)
    for (x, y, r) in ((56, 52, 3), (106, 60, 2.5), (62, 110, 2), (104, 104, 3)):
        s.poly(star_points(x, y, r * 1.6, r * 0.6), fill=GOLD, stroke=False, opacity=0.8)
    s.highlight(52, 30, 16, 6, op=0.35, rot=-25)


# ---- warp zone --------------------------------------------------------------------------------------

@picture("WarpZone.png", 90, 90, sw=3)
def warp_zone(s):
    s.circle(45, 45, 42, fill=s.rad([(0, "#f4ffc0"), (0.25, SLIME), (0.6, "#2a9a8a"), (1, NIGHT)], cx=0.5, cy=0.5, r=0.5))
    arms = []
    for k in range(4):
        pts = []
        for i in range(40):
            t = i / 39.0
            a = math.radians(k * 90 + t * 300)
            r = 4 + t * 37
            pts.append((45 + r * math.cos(a), 45 + r * math.sin(a)))
        arms.append("M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts))
    s.path(" ".join(arms), stroke=PURPLE, sw=5, opacity=0.7)
    s.path(" ".join(arms), stroke=WHITE, sw=1.6, opacity=0.75)
    s.circle(45, 45, 42, stroke=INK, sw=3.5)
    s.circle(45, 45, 38.5, stroke=PURPLE_LIGHT, sw=2, opacity=0.8)
    s.circle(45, 45, 6, fill=WHITE, stroke=False, opacity=0.9)


# ---- eyes ------------------------------------------------------------------------------------------

EYE_LID = "M5,40 C18,14 62,14 75,40 C62,66 18,66 5,40 Z"


@picture("Eye_open.png", 80, 80, sw=3)
def eye_open(s):
    s.path(EYE_LID, fill=s.rad([(0, WHITE), (0.7, "#f4eef6"), (1, "#d8c8dc")], cx=0.5, cy=0.45, r=0.6))
    cp = s.clip('<path d="%s"/>' % EYE_LID)
    for (x1, y1, x2, y2) in ((8, 38, 22, 34), (10, 46, 22, 44), (72, 38, 58, 34), (70, 46, 58, 46)):
        s.path("M%s,%s Q%s,%s %s,%s" % (x1, y1, (x1 + x2) / 2, y1 - 4, x2, y2), stroke="#e05a5a", sw=1.2,
               clip_path=cp, opacity=0.8)
    s.circle(40, 40, 15, fill=s.rad([(0, SLIME_LIGHT), (0.6, SLIME), (1, SLIME_DARK)], cx=0.5, cy=0.5, r=0.55), sw=2,
             clip_path=cp)
    s.circle(40, 40, 7, fill=INK, stroke=False)
    s.circle(35, 35, 3.5, fill=WHITE, stroke=False)
    s.path(EYE_LID, fill="none")
    for (x1, y1, x2, y2) in ((20, 24, 16, 16), (32, 19, 30, 10), (46, 19, 48, 10), (60, 24, 64, 16)):
        s.line(x1, y1, x2, y2, stroke=INK, sw=2.5)


@picture("Eye_closed.png", 80, 80, sw=3)
def eye_closed(s):
    s.path(EYE_LID, fill=s.lin([(0, "#b89ad8"), (1, "#8060b0")]))
    s.path("M7,41 C20,56 60,56 73,41", stroke=INK, sw=3)
    for (x1, y1, x2, y2) in ((22, 50, 18, 58), (34, 53, 32, 62), (46, 53, 48, 62), (58, 50, 62, 58)):
        s.line(x1, y1, x2, y2, stroke=INK, sw=2.5)
    s.highlight(30, 28, 12, 4, op=0.35)


# ---- thermometer frame -------------------------------------------------------------------------------------

@picture("TemperatureBarOverlay.png", 411, 83, sw=3)
def temperature_bar_overlay(s):
    # Outer glass tube with the bulb at the left; the window and the bulb hole are cut out,
    # so the game's bar (x 47.5..397.5, y 27.5..51.5) and bulb (r 20 at x 30) show through.
    outer = "M48.65,18 H383.5 A23.5,23.5 0 0 1 383.5,65 H48.65 A30,30 0 1 1 48.65,18 Z"
    hole = "M43.4,30 H384.5 A10.5,10.5 0 0 1 384.5,51 H43.4 A17.5,17.5 0 1 1 43.4,30 Z"
    s.path(outer + " " + hole, fill=s.lin([(0, "#ffffff", 0.95), (0.5, "#e4dcf0", 0.9), (1, "#b8a8d4", 0.95)]),
           fill_rule="evenodd")
    s.path(hole, fill="none", sw=2.5)
    # scale marks: 0 to 200 along the window, every 20, the middle one marked
    for i in range(11):
        x = 47.5 + i * 35
        if x < 60 or x > 392:
            continue
        big = i % 5 == 0
        s.line(x, 19.5, x, 26 if big else 24, stroke=INK, sw=2 if big else 1.4)
        s.line(x, 63.5, x, 55 if big else 57, stroke=INK, sw=2 if big else 1.4)
    s.text(222.5, 9, "100", 11, fill="#5a3a8f")
    s.path("M56,24 H376", stroke=WHITE, sw=2.5, opacity=0.8)
    s.path("M14,30 A20,20 0 0 1 26,18", stroke=WHITE, sw=2.5, opacity=0.8)
