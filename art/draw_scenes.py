"""Large pictures: the background, the haunted house, credits, logo, icons and editions."""

import math
import random

from catalog import picture
from picture_words import WORDS
from svgkit import (INK, NIGHT, PURPLE, PURPLE_LIGHT, LAVENDER, ORANGE, ORANGE_LIGHT,
                    ORANGE_DARK, SLIME, SLIME_DARK, SLIME_LIGHT, BONE, BONE_SHADE, RED,
                    RED_DARK, GOLD, BROWN, BROWN_DARK, GREY, GREY_LIGHT, WHITE, TEAL, BLUE,
                    lighten, darken, mix, fmt, star_points, heart_path, rounded_poly)
from draw_ui import rrect, panel, web_corner
from draw_things import pumpkin_at, candy_at, witch_hat_at, QUESTION_GREY
from draw_creatures import bat_glyph, eye_pair


# ---- background ------------------------------------------------------------------------

@picture("Background.png", 570, 380, sw=2)
def background(s):
    # A pale twilight: light where the question texts sit, darker only near the ground.
    s.rect(0, 0, 570, 380, fill=s.lin([(0, "#f7f2fc"), (0.45, "#ece3f6"), (0.75, "#ddd0ee"), (1, "#cbbbe3")]),
           stroke=False)
    # moon with a soft halo
    s.circle(474, 104, 70, fill=s.rad([(0, "#fff7dc", 0.9), (1, "#fff7dc", 0)], cx=0.5, cy=0.5, r=0.5), stroke=False)
    s.circle(474, 104, 38, fill=s.rad([(0, "#fffbea"), (1, "#f8ecc4")], cx=0.4, cy=0.35, r=0.8), stroke="#eadbb0", sw=1.5)
    for (x, y, r) in ((462, 94, 7), (486, 116, 5), (482, 90, 3.5)):
        s.circle(x, y, r, fill="#efe0b4", stroke=False, opacity=0.7)
    # wisps of cloud
    for (x, y, w) in ((120, 70, 120), (330, 150, 150), (520, 176, 90)):
        s.path("M%s,%s q%s,-18 %s,0 q%s,-14 %s,2 q%s,4 %s,8 z" % (
            fmt(x - w / 2), fmt(y), fmt(w * 0.2), fmt(w * 0.4), fmt(w * 0.2), fmt(w * 0.35), fmt(w * 0.1), fmt(w * 0.25)),
            fill=WHITE, stroke=False, opacity=0.55)
    # bats far away, by the moon
    for (x, y, w) in ((420, 64, 22), (446, 44, 14), (520, 58, 16)):
        bat_glyph(s, x, y, w, "#bba8d8")
    # distant hills with bare trees and a far-off house
    s.path("M0,262 C80,236 160,250 240,258 C330,266 400,236 480,242 C520,246 550,252 570,250 L570,380 L0,380 Z",
           fill="#d3c4ea", stroke=False)
    hill_col = "#c2b0de"
    s.path("M392,244 L392,212 L404,200 L416,212 L416,226 L430,226 L430,208 L442,196 L454,208 L454,244 Z",
           fill=hill_col, stroke=False)
    s.rect(398, 216, 6, 7, fill="#f6e8b8", stroke=False, opacity=0.9)
    s.rect(436, 214, 6, 7, fill="#f6e8b8", stroke=False, opacity=0.9)
    for (x, y, h) in ((150, 250, 44), (300, 262, 36), (530, 250, 40)):
        s.path("M%s,%s L%s,%s M%s,%s L%s,%s M%s,%s L%s,%s" % (
            x, y, x, y - h, x, y - h * 0.55, x - 12, y - h * 0.85, x, y - h * 0.7, x + 10, y - h),
            stroke=hill_col, sw=3.5)
    # faint twinkles in the sky
    rnd_st = random.Random(9)
    for _ in range(22):
        x, y = rnd_st.uniform(10, 560), rnd_st.uniform(10, 200)
        if (x - 474) ** 2 + (y - 104) ** 2 < 60 ** 2:
            continue
        s.poly(star_points(x, y, rnd_st.uniform(2.2, 3.6), 1.0, 4), fill=WHITE, stroke=False, opacity=0.9)
    # a crooked old tree by the right edge; like everything but the sky, the hills and the ground,
    # it keeps clear of the picture's edges, which the game draws out beyond them on wide screens
    tree = "#a692c8"
    s.path("M548,310 C546,270 552,240 540,214 C532,198 520,192 506,190 M541,218 C551,202 558,196 563,188 "
           "M544,250 C530,244 522,232 520,220 M540,214 C542,196 536,182 540,166", stroke=tree, sw=7)
    s.path("M506,190 l-10,-6 M506,190 l-6,8 M540,166 l-8,-8 M540,166 l6,-9 M520,220 l-9,-2",
           stroke=tree, sw=3.5)
    # an iron fence on the ridge
    fence = "#9c88c0"
    s.path("M128,300 C170,308 210,310 250,309", stroke=fence, sw=2.5)
    s.path("M128,290 C170,298 210,300 250,299", stroke=fence, sw=2)
    for i in range(9):
        x = 132 + i * 14
        base = 301 + 6 * math.sin(math.pi * i / 9)
        s.path("M%s,%s L%s,%s l-3,5 M%s,%s l3,5" % (fmt(x), fmt(base + 8), fmt(x), fmt(base - 16), fmt(x),
                                                   fmt(base - 16)), stroke=fence, sw=2.2)
    # near ground: a low hill on the left that carries the small tombstone
    s.path("M0,292 C30,290 70,294 110,304 C180,318 260,312 340,306 C420,300 500,310 570,304 L570,380 L0,380 Z",
           fill=s.lin([(0, "#ad98d2"), (1, "#8a74b4")]), stroke=False)
    s.path("M0,292 C30,290 70,294 110,304 C180,318 260,312 340,306 C420,300 500,310 570,304",
           stroke="#8e78b8", sw=2.5)
    rnd = random.Random(5)
    for _ in range(34):
        x = rnd.uniform(0, 570)
        y = 312 + rnd.uniform(0, 60)
        if x < 2 or x > 556:
            continue
        s.path("M%s,%s l3,-8 l2,7 l3,-9 l2,10" % (fmt(x), fmt(y)), stroke="#7a64a6", sw=1.6, opacity=0.8)
    # the small tombstone at the canvas's left edge (image point 45, 275)
    s.path("M29,297 L29,266 C29,256 36,253 45,253 C54,253 61,256 61,266 L61,297 Z",
           fill=s.lin([(0, "#c9c1d8"), (1, "#9a8fb0")], 0, 0, 1, 1), stroke="#5d5078", sw=2)
    s.text(45, 269, "RIP", 9.5, fill="#6d6088")
    s.line(37, 280, 53, 280, stroke="#7d7098", sw=1.4)
    s.line(39, 286, 51, 286, stroke="#7d7098", sw=1.4)
    s.path("M24,298 Q45,290 66,298 Z", fill="#8a74b4", stroke=False)
    for x in (26, 58):
        s.path("M%s,299 l2,-7 l2,6 l2,-8 l2,9" % x, stroke="#6e58a0", sw=1.4)
    # two little pumpkins resting on the ground
    s.begin(opacity=0.85)
    pumpkin_at(s, 232, 330, 30)
    pumpkin_at(s, 258, 336, 22, face=False)
    s.end()


# ---- haunted house ---------------------------------------------------------------------

@picture("HauntedHouse.png", 228, 250, sw=3)
def haunted_house(s):
    wall = s.lin([(0, "#8a68b4"), (1, "#4e3276")], 0, 0, 1, 1)
    roof = s.lin([(0, "#4a2f6e"), (1, "#1e1030")])
    lit = s.rad([(0, "#fffbd0"), (0.6, GOLD), (1, ORANGE)], cx=0.5, cy=0.5, r=0.7)
    s.shadow(114, 246, 100, 4, op=0.25)
    # tower on the right
    s.path("M150,86 L198,86 L196,246 L152,246 Z", fill=wall)
    s.path("M142,90 L174,6 L206,90 Z", fill=roof)
    s.path("M174,6 L170,-2", stroke=INK, sw=2)
    s.path(rrect(164, 108, 20, 30, 9), fill=lit, sw=2.5)
    s.path(rrect(164, 160, 20, 30, 9), fill=lit, sw=2.5)
    # main house
    s.path("M26,118 L156,114 L158,246 L24,246 Z", fill=wall)
    s.path("M12,124 L88,36 L170,120 Z", fill=roof)
    s.path("M60,60 L60,30 L76,30 L76,44 Z", fill="#3a2456")  # chimney
    s.circle(88, 88, 15, fill=lit, sw=2.5)
    s.line(88, 73, 88, 103, stroke=INK, sw=2)
    s.line(73, 88, 103, 88, stroke=INK, sw=2)
    for (x, y) in ((40, 136), (120, 134)):
        s.path(rrect(x, y, 26, 32, 3), fill=lit, sw=2.5)
        s.line(x + 13, y, x + 13, y + 32, stroke=INK, sw=2)
        s.line(x, y + 16, x + 26, y + 16, stroke=INK, sw=2)
    # a boarded window
    s.line(118, 132, 148, 168, stroke=BROWN, sw=5)
    s.line(118, 132, 148, 168, stroke=INK, sw=1, opacity=0.5)
    # wall planks
    for y in (182, 196, 210, 224):
        s.line(28, y, 78, y, stroke="#3e2660", sw=1.2, opacity=0.5)
        s.line(120, y, 156, y, stroke="#3e2660", sw=1.2, opacity=0.5)
    # the front door: 35 x 46, centred at (98, 222)
    s.path("M80.5,245 L80.5,212 C80.5,203 88,199 98,199 C108,199 115.5,203 115.5,212 L115.5,245 Z",
           fill=s.lin([(0, "#6a3e22"), (1, "#3a2010")]), sw=3)
    s.line(98, 201, 98, 245, stroke=INK, sw=1.5, opacity=0.6)
    s.circle(108, 226, 2.6, fill=GOLD, sw=1.2)
    s.rect(74, 244, 48, 5, rx=2, fill="#7a6a92", sw=2)
    # cobweb under the roof and a bat on the tower
    web_corner(s, 26, 124, 22, 0, col=WHITE, op=0.7)
    bat_glyph(s, 200, 40, 24, NIGHT)
    pumpkin_at(s, 40, 234, 28)
    s.highlight(60, 150, 4, 20, op=0.15)


# ---- credits -----------------------------------------------------------------------------

def social_bubble(s, cx, cy):
    """Generic 'chat with us' link icon."""
    s.circle(cx, cy + 1.5, 22, fill=darken(TEAL, 0.4))
    s.circle(cx, cy, 22, fill=s.lin([(0, lighten(TEAL, 0.25)), (1, darken(TEAL, 0.15))]))
    s.path("M%s,%s h20 a5,5 0 0 1 5,5 v10 a5,5 0 0 1 -5,5 h-10 l-7,6 v-6 h-3 a5,5 0 0 1 -5,-5 v-10 a5,5 0 0 1 5,-5 z"
           % (fmt(cx - 10), fmt(cy - 12)), fill=WHITE, sw=2)
    for dx in (-6, 0, 6):
        s.circle(cx + dx + 2.5, cy - 4, 2, fill=TEAL, stroke=False)


def social_thumb(s, cx, cy):
    """Generic 'like us' link icon."""
    s.circle(cx, cy + 1.5, 22, fill=darken(BLUE, 0.4))
    s.circle(cx, cy, 22, fill=s.lin([(0, lighten(BLUE, 0.25)), (1, darken(BLUE, 0.15))]))
    s.path("M%s,%s h6 v16 h-6 z" % (fmt(cx - 13), fmt(cy - 3)), fill=WHITE, sw=2)
    s.path("M%s,%s l5,-9 c2,-4 7,-3 6,2 l-1,6 h7 c3,0 5,3 4,6 l-3,9 c-1,2 -2,3 -5,3 h-13 z"
           % (fmt(cx - 5), fmt(cy - 2)), fill=WHITE, sw=2)


@picture("Credits.png", 480, 320, sw=3)
def credits(s):
    panel(s, 480, 320, r=28, m=3)
    web_corner(s, 16, 16, 60, 0)
    web_corner(s, 464, 16, 60, 1)
    s.text(240, 34, "Credits", 30, fill=ORANGE_LIGHT, stroke=INK, sw=5)
    s.text(240, 64, "The Noggintrap Halloween", 17, fill=PURPLE)
    s.text(238, 88, "Follow us for new tricks!", 13, fill=QUESTION_GREY)
    # link icons where the credits scene puts its two touch areas
    social_bubble(s, 207, 117)
    social_thumb(s, 270, 116)
    lines = [
        ("Game, art and sounds", "Fennwick Games"),
        ("Lettering", "Cherry Bomb One by Satsuyako"),
        ("Music played with", "the FluidR3 GM sound font"),
    ]
    # The scene's Back button stands over the bottom of the picture (its top edge at y 255).
    y = 153
    for head, body in lines:
        s.text(240, y, head, 12, fill="#7a5aa8")
        s.text(240, y + 16, body, 14, fill=QUESTION_GREY)
        y += 32
    s.begin(transform="translate(36,132) scale(0.36)")
    from draw_creatures import ghost_body
    ghost_body(s)
    s.end()
    pumpkin_at(s, 424, 176, 52)
    bat_glyph(s, 410, 96, 36, NIGHT)
    bat_glyph(s, 70, 104, 24, NIGHT)


# ---- logo -----------------------------------------------------------------------------------

@picture("LogoNew.png", 291, 130, sw=3)
def logo(s):
    s.text(52, 18, "The", 22, fill=WHITE, stroke=INK, sw=5)
    bat_glyph(s, 250, 14, 34, NIGHT)
    orange = s.lin([(0, "#ffd070"), (0.5, ORANGE), (1, ORANGE_DARK)])
    s.text(147.5, 58, "Noggintrap", 44, fill=PURPLE, stroke=PURPLE, sw=11, transform="translate(2,4)")
    s.text(147.5, 58, "Noggintrap", 44, fill=orange, stroke=INK, sw=7)
    green = s.lin([(0, SLIME_LIGHT), (0.6, SLIME), (1, SLIME_DARK)])
    s.text(150, 104, "Halloween", 40, fill=PURPLE, stroke=PURPLE, sw=11, transform="translate(2,4)")
    s.text(150, 104, "Halloween", 40, fill=green, stroke=INK, sw=7)


# ---- application icon -----------------------------------------------------------------------

@picture("AppIcon.png", 256, 256, sw=6)
def app_icon(s):
    s.path(rrect(4, 4, 248, 248, 52), fill=s.lin([(0, "#6a48a8"), (1, "#241238")]), stroke=False)
    s.circle(196, 62, 26, fill="#fff4cc", stroke=False, opacity=0.9)
    for (x, y, r) in ((40, 48, 3), (70, 26, 2), (222, 126, 2.5), (28, 140, 2)):
        s.circle(x, y, r, fill=WHITE, stroke=False, opacity=0.8)
    pumpkin_at(s, 128, 160, 190)
    witch_hat_at(s, 124, 62, 130, rot=-12)
    bat_glyph(s, 200, 36, 40, INK)


# ---- editions list ----------------------------------------------------------------------------

def edition_tile(s, top, bottom):
    s.path(rrect(3, 4, 54, 54, 12), fill=INK, stroke=False, opacity=0.3)
    s.path(rrect(3, 2, 54, 54, 12), fill=s.lin([(0, top), (1, bottom)]), sw=2.5)
    s.path(rrect(7, 5, 46, 18, 8), fill=WHITE, stroke=False, opacity=0.2)


@picture("Edition1Icon.png", 60, 60, sw=2.2)
def edition_christmas(s):
    edition_tile(s, "#e05a5a", "#9c1f22")
    s.rect(27, 40, 6, 9, fill=BROWN, sw=1.8)
    s.poly([(30, 10), (46, 42), (14, 42)], fill=s.lin([(0, "#7ee04a"), (1, "#2f7a1a")]))
    s.poly([(30, 8), (40, 26), (20, 26)], fill="#6cd040")
    for (x, y, c) in ((25, 30, GOLD), (35, 36, WHITE), (30, 22, "#ff9ab8")):
        s.circle(x, y, 2.3, fill=c, sw=1)
    s.poly(star_points(30, 9, 5.5, 2.2), fill=GOLD, sw=1.4)


@picture("Edition2Icon.png", 60, 60, sw=2.2)
def edition_halloween(s):
    edition_tile(s, "#8a5cd0", "#3e2666")
    pumpkin_at(s, 30, 31, 42)


@picture("Edition3Icon.png", 60, 60, sw=2.2)
def edition_easter(s):
    edition_tile(s, "#9cd8f2", "#4f8fe0")
    egg = "M30,10 C40,10 46,26 46,36 C46,46 39,51 30,51 C21,51 14,46 14,36 C14,26 20,10 30,10 Z"
    s.path(egg, fill="#fff4d0")
    cp = s.clip('<path d="%s"/>' % egg)
    s.path("M10,28 L18,24 L26,30 L34,24 L42,30 L50,26", stroke="#ff7aa0", sw=3.5, clip_path=cp)
    s.path("M10,40 Q30,34 50,40", stroke="#7ee04a", sw=3.5, clip_path=cp)
    s.path(egg, fill="none")
    s.highlight(24, 20, 4, 6, op=0.6)


@picture("Edition4Icon.png", 60, 60, sw=2.2)
def edition_valentine(s):
    edition_tile(s, "#ffb0c8", "#e0407a")
    s.path(heart_path(30, 31, 36, 32), fill=s.rad([(0, "#ff8a9e"), (1, "#c41f3a")]))
    s.highlight(22, 23, 4, 2.5, op=0.6, rot=-30)


@picture("Edition5Icon.png", 60, 60, sw=2.2)
def edition_harvest(s):
    edition_tile(s, "#f2b05a", "#b0580c")
    leaf = [(30, 8), (35, 18), (45, 14), (42, 26), (52, 28), (42, 36), (46, 44), (32, 40), (30, 50),
            (28, 40), (14, 44), (18, 36), (8, 28), (18, 26), (15, 14), (25, 18)]
    s.poly(leaf, fill=s.lin([(0, "#ff8a30"), (1, "#c0300c")]))
    s.path("M30,52 L30,18 M30,34 L40,26 M30,36 L20,28", stroke=INK, sw=1.6)


@picture("Edition6Icon.png", 60, 60, sw=2.2)
def edition_shamrock(s):
    edition_tile(s, "#a6e35c", "#3f8f22")
    s.path("M30,32 Q34,44 40,52", stroke=INK, sw=4.5)
    s.path("M30,32 Q34,44 40,52", stroke="#2f7a1a", sw=2.2)
    for a in (-90, 30, 150):
        r = math.radians(a)
        x, y = 30 + 10 * math.cos(r), 29 + 10 * math.sin(r)
        s.path(heart_path(x, y, 18, 16), fill=s.lin([(0, "#7ee04a"), (1, "#2f7a1a")]),
               transform="rotate(%s %s %s)" % (fmt(a + 90), fmt(x), fmt(y)))


@picture("Edition7Icon.png", 60, 60, sw=2.2)
def edition_new_year(s):
    edition_tile(s, "#4a5aa8", "#1a1e50")
    for k, col in enumerate((GOLD, "#ff7aa0", "#8ff0e2")):
        cx, cy, r = (22, 22, 13), (40, 26, 11), (30, 42, 9)
        x, y, rr = [(22, 22, 13), (40, 27, 11), (28, 42, 9)][k]
        for i in range(10):
            a = math.radians(i * 36 + k * 12)
            s.line(x + rr * 0.3 * math.cos(a), y + rr * 0.3 * math.sin(a), x + rr * math.cos(a), y + rr * math.sin(a),
                   stroke=col, sw=2)
        s.circle(x, y, 2, fill=WHITE, stroke=False)


@picture("Edition8Icon.png", 60, 60, sw=2.2)
def edition_summer(s):
    edition_tile(s, "#fff0a0", "#f2b830")
    for i in range(12):
        a = math.radians(i * 30)
        s.line(30 + 14 * math.cos(a), 27 + 14 * math.sin(a), 30 + 20 * math.cos(a), 27 + 20 * math.sin(a),
               stroke="#f28a1e", sw=3)
    s.circle(30, 27, 11, fill=s.rad([(0, "#fff6b0"), (1, ORANGE)]))
    s.path(rrect(8, 38, 44, 13, 4), fill=PURPLE, sw=2, transform="rotate(-8 30 44)")
    s.text(30, 44.5, "SOON", 9, fill=WHITE, transform="rotate(-8 30 44)")


for _i in range(1, 9):
    picture("Edition%dCaption.png" % _i, 100, 22, sw=0)(
        lambda s, i=_i: s.text(50, 11, WORDS["EDITION_CAPTION_%d" % i], 16, fill=QUESTION_GREY))
