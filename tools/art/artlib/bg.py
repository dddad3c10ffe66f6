"""Full-screen backgrounds (640 x 1136) and the ending stills (544 x 328)."""

import random

from .svg import Svg, tr
from . import palette as P
from . import people
from . import scenery as sc
from .emblems import lantern, sparkle
from .foods import draw_food

SW, SH = 640, 1136
COUNTER_TOP = 752          # layout y -184, where the guests' pictures end
EW, EH = 544, 328


# --------------------------------------------------------------------------
# the stall at night, behind the guests

def stall_night():
    s = Svg(SW, SH)
    sc.sky(s, SW, 780, [(0, P.NIGHT0), (0.45, P.NIGHT1), (0.72, P.NIGHT2), (1, "#3d4582")])
    sc.stars(s, SW, 520, 70, seed=7, y0=250)
    sc.moon(s, 478, 356, 30)
    # the lane: far houses and city, a pole with wires
    sc.city(s, SW, 600, seed=3, col="#1d2249", lit=0.7, hmin=60, hmax=170)
    sc.arches(s, SW, 548, 92, col="#4a2c30", train=True, seed=5)
    sc.pole_and_wires(s, 560, 380, 700, SW)
    s.rect(0, 636, SW, 150, fill=s.lin(0, 0, 0, 1, [(0, "#2a2c4a"), (1, "#1b1c33")]))
    s.ellipse(320, 700, 300, 50, fill=P.AMBER, fo=0.12)
    for (x, y, w) in ((60, 672, 70), (230, 690, 90), (420, 668, 60), (540, 700, 80)):
        s.rect(x, y, w, 3, rx=1.5, fill=P.GLOW, fo=0.15)
    # warm light from the stall over everything
    s.rect(0, 0, SW, COUNTER_TOP, fill=s.rad(0.5, 0.95, 0.75, [(0, P.AMBER, 0.32),
                                                              (1, P.AMBER, 0)]))
    # posts
    for x in (0, SW - 36):
        s.rect(x, 0, 36, COUNTER_TOP, fill=s.lin(0, 0, 1, 0, [(0, P.WOOD_DARK), (0.5, P.WOOD),
                                                              (1, P.WOOD_DARK)]),
               stroke=P.INK, sw=3)
        for y in range(120, COUNTER_TOP, 140):
            s.line(x + 10, y, x + 12, y + 60, stroke=P.WOOD_DARK, sw=2)
    # eave: roof board and beam
    s.rect(0, 0, SW, 46, fill=P.WOOD_DARK)
    for x in range(0, SW, 40):
        s.path("M%g 0 V46" % x, fill="none", stroke=P.INK, sw=2, so=0.5)
    s.rect(-4, 40, SW + 8, 44, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD)]),
           stroke=P.INK, sw=3)
    s.line(0, 52, SW, 52, stroke=P.WOOD_LIGHT, sw=2, so=0.6)
    # noren: five panels, the stall's mark in the middle
    pw = (SW - 72) / 5.0
    for i in range(5):
        x0 = 36 + i * pw + 3
        x1 = x0 + pw - 6
        s.path("M%g 84 H%g V252 Q%g 258 %g 252 Z" % (x0, x1, (x0 + x1) / 2, x0),
               fill=s.lin(0, 0, 0, 1, [(0, P.NIGHT3), (1, "#2a3468")]), stroke=P.INK, sw=2.6)
        s.rect(x0, 84, x1 - x0, 16, fill="#222a58")
        s.line(x0 + 6, 238, x1 - 6, 238, stroke=P.WHITE, sw=2, so=0.35)
        if i in (1, 3):
            cx = (x0 + x1) / 2
            for k in range(3):
                y = 150 + k * 22
                s.path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - 30, y, cx - 15, y - 10, cx, y,
                       cx + 15, y + 10, cx + 30, y), fill="none", stroke=P.WHITE, sw=3, so=0.55,
                       lc="round")
    cx = SW / 2.0
    s.circle(cx, 170, 50, fill="none", stroke=P.WHITE, sw=5)
    s.line(cx, 112, cx, 228, stroke=P.WHITE, sw=4)
    s.path("M%g 128 L%g 150 L%g 150 Z" % (cx, cx + 15, cx - 15), fill=P.WHITE, lj="round")
    s.circle(cx, 168, 12, fill=P.WHITE)
    s.rect(cx - 12, 186, 24, 20, rx=2, fill=P.WHITE)
    # lanterns hanging from the eave
    for x in (92, SW - 92):
        s.line(x, 84, x, 250, stroke=P.INK, sw=2)
        lantern(s, x, 300, 1.6)
    # below the counter line nothing shows through
    s.rect(0, COUNTER_TOP, SW, SH - COUNTER_TOP, fill=P.WOOD_DARK)
    return s


def stall_counter():
    """The counter in front of the guests, from layout y -184 down to -568."""
    h = SH - COUNTER_TOP
    s = Svg(SW, h)
    s.rect(0, 0, SW, h, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (0.5, P.WOOD), (1, "#5a3522")]))
    for y in range(96, h, 58):
        s.line(0, y, SW, y, stroke=P.WOOD_DARK, sw=2.4)
    rnd = random.Random(11)
    for _ in range(26):
        x, y = rnd.uniform(0, SW), rnd.uniform(96, h)
        s.path("M%g %g q%g %g %g 0" % (x, y, rnd.uniform(20, 40), rnd.uniform(-3, 3),
               rnd.uniform(40, 90)), fill="none", stroke=P.WOOD_DARK, sw=1.4, so=0.6)
    # the top board the guests lean on
    s.rect(-4, -4, SW + 8, 78, fill=s.lin(0, 0, 0, 1, [(0, "#d9a06a"), (1, P.WOOD_LIGHT)]),
           stroke=P.INK, sw=3)
    s.line(0, 6, SW, 6, stroke=P.GLOW, sw=3, so=0.55)
    for (x, y, w) in ((40, 30, 120), (260, 46, 140), (470, 26, 110)):
        s.path("M%g %g q%g -4 %g 0" % (x, y, w / 2, w), fill="none", stroke=P.WOOD_MID, sw=2,
               so=0.7)
    s.rect(0, 74, SW, 22, fill=P.WOOD_DARK, stroke=P.INK, sw=2.4)
    s.rect(0, 96, SW, 16, fill=P.INK, fo=0.3)
    # a chopstick box on the left, a mustard pot on the right
    s.rect(10, 18, 44, 34, rx=4, fill=P.RED_DARK, stroke=P.INK, sw=2.4)
    for i in range(5):
        s.line(16 + i * 7, 22, 18 + i * 7, 0, stroke=P.INK, sw=4.5)
        s.line(16 + i * 7, 22, 18 + i * 7, 0, stroke="#e2c489", sw=2.4)
    s.rect(10, 18, 44, 10, rx=3, fill=P.RED, stroke=P.INK, sw=2)
    s.path("M590 52 C586 34 590 22 608 20 C626 22 630 34 626 52 Z", fill=P.CREAM, stroke=P.INK,
           sw=2.4)
    s.rect(592, 14, 32, 9, rx=4, fill=P.NIGHT3, stroke=P.INK, sw=2)
    s.line(612, 14, 624, -6, stroke=P.INK, sw=3)
    return s


# --------------------------------------------------------------------------
# title and ending backdrop

def title():
    s = Svg(SW, SH)
    sc.sky(s, SW, SH, [(0, P.NIGHT0), (0.5, P.NIGHT1), (0.8, P.NIGHT2), (1, "#3d4582")])
    sc.stars(s, SW, 700, 110, seed=21)
    sc.moon(s, 520, 120, 44)
    sc.city(s, SW, 860, seed=9, col="#1d2249", lit=0.7, hmin=120, hmax=300)
    sc.city(s, SW, 900, seed=13, col=P.NIGHT1, lit=0.55, hmin=50, hmax=150)
    sc.pole_and_wires(s, 90, 560, 900, SW)
    s.rect(0, 896, SW, SH - 896, fill=s.lin(0, 0, 0, 1, [(0, "#2a2c4a"), (1, "#15162b")]))
    s.ellipse(330, 990, 320, 80, fill=P.AMBER, fo=0.16)
    rnd = random.Random(5)
    for _ in range(40):
        x, y = rnd.uniform(0, SW), rnd.uniform(930, SH)
        s.ellipse(x, y, rnd.uniform(10, 22), rnd.uniform(3, 5), fill="#3a3c5c", fo=0.7)
    sc.stall_outside(s, 320, 1000, 1.45, guests=(0, 4, 1))
    return s


def ending_back():
    s = Svg(SW, SH)
    sc.sky(s, SW, SH, [(0, P.NIGHT0), (0.55, P.NIGHT1), (0.85, P.NIGHT2), (1, "#4a3c6a")])
    sc.stars(s, SW, SH * 0.8, 120, seed=33)
    s.rect(0, 0, SW, SH, fill=s.rad(0.5, 1.05, 0.7, [(0, P.AMBER, 0.35), (1, P.AMBER, 0)]))
    # steam drifting up from an unseen pot
    for (x, y, r) in ((150, 1040, 120), (330, 960, 150), (500, 1060, 110), (260, 820, 90),
                      (440, 760, 70)):
        s.circle(x, y, r, fill=s.rad(0.5, 0.5, 0.5, [(0, P.STEAM, 0.16), (1, P.STEAM, 0)]))
    return s


# --------------------------------------------------------------------------
# ending stills

def _frame_still(fn):
    def build():
        s = Svg(EW, EH)
        fn(s)
        s.rect(1.5, 1.5, EW - 3, EH - 3, fill="none", stroke=P.INK, sw=3)
        return s
    return build


G = people.GUESTS


def _rain(s, seed):
    rnd = random.Random(seed)
    for _ in range(60):
        x, y = rnd.uniform(0, EW), rnd.uniform(0, EH)
        s.line(x, y, x - 4, y + 14, stroke=P.STAR, sw=1.4, so=0.35)


def _bakery(s, x, y, w, h, open_):
    """A small bakery front; (x, y) is its bottom left."""
    s.rect(x, y - h, w, h, fill="#c9b48a", stroke=P.INK, sw=2.4)
    s.rect(x - 8, y - h - 18, w + 16, 22, rx=3, fill=P.WOOD_DARK, stroke=P.INK, sw=2.4)
    # the sign: a loaf
    s.ellipse(x + w / 2, y - h - 7, 18, 7, fill="#e1a55a", stroke=P.INK, sw=1.6)
    s.path("M%g %g l6 -5 m2 5 l6 -5 m2 5 l6 -5" % (x + w / 2 - 12, y - h - 4), fill="none",
           stroke=P.INK, sw=1.2)
    ox, ow, oh = x + 16, w - 32, h - 22
    if open_:
        s.rect(ox, y - oh, ow, oh, fill=s.lin(0, 0, 0, 1, [(0, "#ffe3a0"), (1, P.AMBER)]),
               stroke=P.INK, sw=2)
        for sy in (y - oh + 24, y - oh + 52):
            s.rect(ox + 6, sy, ow - 12, 5, fill=P.WOOD)
            for bx in range(int(ox + 12), int(ox + ow - 16), 22):
                s.ellipse(bx + 8, sy - 6, 9, 6, fill="#d99a4c", stroke=P.INK, sw=1.4)
        s.rect(ox, y - oh, ow, 14, fill="#8a8a98", stroke=P.INK, sw=2)
        s.rect(ox - 30, y - 4, ow + 60, 8, fill=P.AMBER, fo=0.35)
    else:
        s.rect(ox, y - oh, ow, oh, fill="#8a8a98", stroke=P.INK, sw=2)
        for ly in range(int(y - oh + 8), int(y), 8):
            s.line(ox, ly, ox + ow, ly, stroke="#6a6a78", sw=1.6)


def still_prologue(s):
    sc.sky(s, EW, EH, [(0, "#2a2a60"), (0.55, "#8a4a78"), (0.85, "#e08a6a"), (1, "#f0b07a")])
    sparkle(s, 90, 40, 6, fill=P.STAR, edge=P.STAR)
    sc.city(s, EW, 150, seed=2, col="#4a3560", lit=0.3, hmin=30, hmax=90)
    sc.arches(s, EW, 150, 110, train=True, seed=3)
    s.rect(0, 258, EW, 70, fill="#3a2a40")
    sc.stall_outside(s, 330, 306, 0.56, glow=True, noren_up=True)
    sc.figure(s, people.KEEPER, 170, 310, 0.36, level=3, pose="wave")


def still_kazuo(s):
    """Before four in the morning, outside the bakery, with a flask of tea."""
    sc.sky(s, EW, EH, [(0, P.NIGHT0), (0.6, P.NIGHT2), (1, "#6a5a8a")])
    sc.stars(s, EW, 120, 30, seed=8)
    sc.city(s, EW, 200, seed=4, col=P.NIGHT1, lit=0.15, hmin=40, hmax=120)
    s.rect(0, 270, EW, 58, fill="#2a2c4a")
    _bakery(s, 250, 276, 230, 150, open_=False)
    # street lamp
    s.rect(150, 120, 6, 156, fill=P.NIGHT0)
    s.path("M153 122 Q153 110 170 110", fill="none", stroke=P.NIGHT0, sw=5)
    s.circle(172, 116, 40, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.6), (1, P.GLOW, 0)]))
    s.rect(164, 110, 16, 9, rx=3, fill=P.GLOW, stroke=P.INK, sw=1.6)
    sc.figure(s, G[0], 200, 300, 0.38, level=3, pose="hold")
    s.rect(200, 236, 12, 26, rx=4, fill="#8fa98a", stroke=P.INK, sw=2)


def still_kenta(s):
    """The autumn festival stage in a rice storehouse, forty-one people on sacks."""
    sc.sky(s, EW, EH, [(0, "#5a4a8a"), (0.6, "#e0805a"), (1, "#f6b870")])
    s.rect(0, 250, EW, 78, fill="#8a6a3a")
    # the storehouse: white walls, dark roof, doors wide open
    s.path("M110 250 V100 H434 V250 Z", fill="#f0ebe0", stroke=P.INK, sw=2.4)
    s.path("M92 104 L140 60 H404 L452 104 Z", fill="#3a3440", stroke=P.INK, sw=2.4, lj="round")
    s.rect(180, 126, 184, 124, fill=s.lin(0, 0, 0, 1, [(0, "#ffd88a"), (1, P.AMBER)]),
           stroke=P.INK, sw=2.4)
    for dx in (-44, 184):
        s.rect(180 + dx, 126, 44, 124, fill=P.WOOD, stroke=P.INK, sw=2)
    s.line(272, 180, 272, 236, stroke=P.INK, sw=2.4)
    s.circle(272, 176, 5, fill=P.INK)
    sc.figure(s, G[1], 236, 240, 0.3, level=4, pose="wave")
    for (x, y) in ((60, 40), (480, 60), (40, 160), (500, 180), (140, 30)):
        s.path("M%g %g l6 -10 l4 8 l8 -4 l-4 10 l8 4 l-10 2 l0 8 l-6 -6 l-8 4 l2 -10 z" % (x, y),
               fill="#d9503a", stroke=P.INK, sw=1)
    # the audience on sacks, his mother in the front row
    rnd = random.Random(7)
    for i in range(16):
        x = 20 + i * 33 + rnd.uniform(-5, 5)
        s.ellipse(x, 326, 20, 12, fill="#d9c49a", stroke=P.INK, sw=1.6)
        s.circle(x, 294 - rnd.uniform(0, 6), 12, fill="#2a2030")
        s.rect(x - 14, 300, 28, 22, rx=8, fill="#2a2030")
    mother = sc.person("mother", P.SKIN[3], "#b85a6a", people.hair_bun, "#5a4a50", female=True,
                       age=2)
    sc.figure(s, mother, 320, 330, 0.24, level=4, pose="wave")


def still_fumi(s):
    """A very small woman on a lawn, suspicious of it, a handrail behind her."""
    sc.sky(s, EW, EH, [(0, "#8ab8e8"), (1, "#e8f2f6")])
    sc.sun(s, 470, 60, 26, col="#fff6c0")
    s.rect(0, 150, EW, 178, fill="#8cc070")
    s.path("M60 150 V70 H420 V150 Z", fill="#e8e0d0", stroke=P.INK, sw=2)
    for x in range(80, 400, 50):
        s.rect(x, 88, 30, 36, fill="#bcd6ee", stroke=P.INK, sw=1.6)
    s.path("M40 70 H440 L420 54 H60 Z", fill="#a85a4a", stroke=P.INK, sw=2)
    # the handrail along the path
    s.rect(0, 176, EW, 20, fill="#d9cdb0")
    s.line(0, 170, EW, 170, stroke=P.GREY, sw=5)
    for x in range(20, EW, 70):
        s.line(x, 170, x, 192, stroke=P.GREY, sw=4)
    # picnic blanket and basket
    s.path("M210 300 L420 286 L460 318 L240 328 Z", fill="#e86a5a", stroke=P.INK, sw=2)
    for i in range(1, 5):
        s.line(210 + i * 42, 300 - i * 2.8, 240 + i * 44, 328 - i * 2, stroke=P.WHITE, sw=3,
               so=0.7)
    s.rect(380, 272, 40, 28, rx=5, fill=P.WOOD_LIGHT, stroke=P.INK, sw=2)
    s.path("M386 272 Q400 254 414 272", fill="none", stroke=P.INK, sw=2.4)
    sc.figure(s, G[2], 160, 318, 0.3, level=1, pose="cross")


def still_rie(s):
    """One in the morning, the last forecast on Night Shift Radio."""
    s.rect(0, 0, EW, EH, fill=s.lin(0, 0, 0, 1, [(0, "#2a2d4a"), (1, "#1a1c30")]))
    # window on the night city
    s.rect(300, 30, 220, 150, fill=P.NIGHT0, stroke=P.INK, sw=3)
    with s.group(tr="translate(300 30)"):
        sc.stars(s, 220, 60, 14, seed=4)
        sc.city(s, 220, 150, seed=5, col=P.NIGHT2, lit=0.8, hmin=40, hmax=110)
    s.line(410, 30, 410, 180, stroke=P.INK, sw=3)
    # ON AIR lamp
    s.rect(60, 28, 160, 52, rx=10, fill=P.RED, stroke=P.INK, sw=3)
    s.rect(60, 28, 160, 52, rx=10, fill=s.rad(0.5, 0.5, 0.7, [(0, P.GLOW, 0.5), (1, P.RED, 0)]))
    from .glyphs import draw_text
    draw_text(s, "ON AIR", 140, 40, 28, fill=P.CREAM, ink=P.RED_DARK, weight=5, outline=1.6)
    sc.figure(s, G[3], 200, 292, 0.4, level=4, pose="hold")
    # desk, microphone, telephone lines lit up
    s.rect(0, 250, EW, 78, fill=P.WOOD, stroke=P.INK, sw=2.4)
    s.rect(0, 250, EW, 10, fill=P.WOOD_LIGHT)
    s.path("M262 250 L262 200 L236 184", fill="none", stroke=P.INK, sw=5, lj="round")
    s.rect(222, 166, 22, 34, rx=10, fill="#3a3a46", stroke=P.INK, sw=2.4,
           tr="rotate(-30 233 183)")
    s.rect(360, 226, 130, 26, rx=4, fill="#3a3a46", stroke=P.INK, sw=2)
    for i in range(6):
        s.circle(378 + i * 19, 239, 6, fill=P.GLOW if i != 4 else P.GREY, stroke=P.INK, sw=1.4)


def still_noriko(s):
    """Home at half past five in daylight; her son has made far too much curry."""
    s.rect(0, 0, EW, EH, fill="#f2e2c4")
    s.rect(40, 30, 170, 130, fill="#bfe0f2", stroke=P.INK, sw=3)
    sc.sun(s, 160, 70, 18)
    s.line(125, 30, 125, 160, stroke=P.INK, sw=3)
    s.rect(0, 240, EW, 88, fill="#d9b88a")
    s.path("M0 160 H544", fill="none", stroke=P.WOOD_MID, sw=4)
    # stove and the big pot
    s.rect(340, 150, 180, 100, fill="#e8e6ee", stroke=P.INK, sw=2.4)
    s.rect(380, 112, 90, 44, rx=6, fill="#c9443a", stroke=P.INK, sw=2.4)
    s.ellipse(425, 112, 45, 8, fill="#c98a2a", stroke=P.INK, sw=2)
    sc.steam_wisps(s, 425, 104, n=3, h=60, sw=5, op=0.8)
    son = sc.person("son", P.SKIN[0], "#5a86c5", people.hair_messy, "#2a2428")
    sc.figure(s, son, 330, 304, 0.34, level=3, pose="hold")
    s.line(342, 250, 380, 150, stroke=P.INK, sw=5)
    s.line(342, 250, 380, 150, stroke=P.WOOD_LIGHT, sw=2.6)
    # the table and two plates
    s.rect(40, 250, 230, 14, rx=4, fill=P.WOOD, stroke=P.INK, sw=2)
    for x in (90, 210):
        s.ellipse(x, 246, 34, 9, fill=P.WHITE, stroke=P.INK, sw=2)
        s.ellipse(x + 6, 244, 20, 5, fill="#c98a2a")
    sc.figure(s, G[4], 150, 296, 0.34, level=4, pose="stand")
    s.rect(40, 264, 230, 64, fill=P.WOOD_DARK, stroke=P.INK, sw=2)


def still_hideo(s):
    """Sunrise at the coast, the sun coming out of the sea like a fried egg."""
    sc.sky(s, EW, EH, [(0, "#6a7ac0"), (0.6, "#f4b0a0"), (1, "#ffe2b0")])
    s.path("M40 196 C36 170 70 150 100 160 C124 140 160 158 156 180 C168 196 140 206 120 200 "
           "C96 210 50 212 40 196 Z", fill=P.WHITE, fo=0.95, stroke=P.INK, sw=2)
    s.circle(100, 182, 18, fill=P.GOLD, stroke=P.INK, sw=2)
    s.rect(0, 196, EW, 70, fill=s.lin(0, 0, 0, 1, [(0, "#e8b0a0"), (1, "#6a8ac0")]))
    for y in (206, 220, 236):
        s.line(40, y, 170, y, stroke=P.GLOW, sw=3, so=0.6)
    s.rect(0, 262, EW, 66, fill="#4a4a5a")
    s.line(0, 292, EW, 292, stroke=P.WHITE, sw=3, stroke_dasharray="24 18", so=0.7)
    with s.group(tr="translate(260 286)"):
        s.path("M-90 0 V-30 Q-88 -40 -70 -42 L-46 -66 H34 L60 -42 Q86 -40 90 -28 V0 Z",
               fill="#e9c24a", stroke=P.INK, sw=3, lj="round")
        s.path("M-38 -60 H-6 V-42 H-56 Z M2 -60 H30 L50 -42 H2 Z", fill="#bcd6ee", stroke=P.INK,
               sw=2)
        s.rect(-20, -78, 36, 12, rx=3, fill=P.WHITE, stroke=P.INK, sw=2)
        s.rect(-90, -24, 180, 6, fill=P.GREEN_DARK)
        for wx in (-54, 54):
            s.circle(wx, 0, 16, fill=P.INK)
            s.circle(wx, 0, 7, fill=P.GREY_LIGHT)
    chie = sc.person("chie", P.SKIN[3], "#b87a9a", people.hair_bob, "#8a8494", female=True,
                     age=2)
    sc.figure(s, G[5], 400, 312, 0.34, level=4, pose="stand")
    sc.figure(s, chie, 450, 314, 0.3, level=4, pose="wave")


def still_yuri(s):
    """The lamp over the rice shop; her father holds the torch, she counts."""
    sc.sky(s, EW, EH, [(0, P.NIGHT0), (1, P.NIGHT2)])
    sc.stars(s, EW, 100, 30, seed=12)
    s.rect(60, 90, 420, 200, fill="#6a4a3a", stroke=P.INK, sw=2.4)
    s.path("M40 94 L270 50 L500 94 Z", fill="#3a3440", stroke=P.INK, sw=2.4, lj="round")
    s.rect(160, 100, 220, 40, rx=4, fill="#c9a46a", stroke=P.INK, sw=2.4)
    for i in range(4):
        s.rect(186 + i * 46, 110, 28, 20, rx=3, fill=P.WOOD_DARK, fo=0.8)
    s.rect(110, 160, 320, 130, fill="#3a2a22", stroke=P.INK, sw=2)
    for x in range(110, 430, 40):
        s.line(x, 160, x, 290, stroke="#2a1c16", sw=2)
    # the old lamp and its moths
    s.line(300, 140, 300, 156, stroke=P.INK, sw=2)
    s.circle(300, 168, 46, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.7), (1, P.GLOW, 0)]))
    s.path("M288 156 H312 L318 176 H282 Z", fill=P.GLOW, stroke=P.INK, sw=2)
    for (x, y, r) in ((270, 140, 0), (330, 150, 30), (316, 194, -20), (276, 196, 15),
                      (342, 176, 50)):
        s.path("M%g %g l-7 -4 l1 8 z m0 0 l7 -4 l-1 8 z" % (x, y), fill="#b89a6a", stroke=P.INK,
               sw=1, tr="rotate(%d %g %g)" % (r, x, y))
    s.rect(0, 290, EW, 38, fill="#2a2c4a")
    father = sc.person("father", P.SKIN[2], "#7a6a4a", people.hair_neat, "#8a8494", age=2)
    sc.figure(s, father, 190, 318, 0.34, level=4, pose="hold")
    s.path("M210 234 L300 180 L306 196 Z", fill=P.GLOW, fo=0.5)
    s.rect(200, 228, 18, 10, rx=3, fill="#3a3a46", stroke=P.INK, sw=1.6)
    sc.figure(s, G[6], 400, 318, 0.34, level=4, pose="wave")


def still_osamu(s):
    """The last tuning at Hillside Elementary; thirty children sing, flat."""
    s.rect(0, 0, EW, EH, fill="#efe2c8")
    for x in (40, 380):
        s.rect(x, 30, 124, 110, fill="#bfe0f2", stroke=P.INK, sw=3)
        sc.tree(s, x + 62, 150, 100, "#f4c2cc", trunk="#6a4a3a", blossom="#e98aa0", seed=x)
        s.rect(x, 30, 124, 110, fill="none", stroke=P.INK, sw=3)
    s.rect(0, 140, EW, 20, fill="#efe2c8")
    s.rect(0, 250, EW, 78, fill="#c9a46a")
    for y in (266, 290, 314):
        s.line(0, y, EW, y, stroke="#a8844a", sw=2)
    # the upright piano
    s.rect(200, 130, 150, 120, rx=4, fill="#3a2a24", stroke=P.INK, sw=3)
    s.rect(192, 178, 166, 16, fill="#2a1c16", stroke=P.INK, sw=2)
    s.rect(196, 180, 158, 8, fill=P.WHITE)
    for x in range(200, 352, 9):
        s.rect(x, 180, 4, 5, fill=P.INK)
    apprentice = sc.person("apprentice", P.SKIN[0], "#5a86c5", people.hair_ponytail, "#2e2428",
                           female=True)
    sc.figure(s, apprentice, 300, 286, 0.3, level=3, pose="hold")
    sc.figure(s, G[7], 150, 300, 0.36, level=3, pose="stand")
    rnd = random.Random(3)
    for i in range(14):
        x = 392 + (i % 5) * 30 + (i // 5) * 8
        y = 300 - (i // 5) * 20
        s.circle(x, y - 20, 10, fill=rnd.choice(P.SKIN), stroke=P.INK, sw=1.4)
        s.path("M%g %g a10 10 0 0 1 20 0 z" % (x - 10, y - 22), fill="#3b2a26")
        s.ellipse(x, y - 16, 2.6, 3, fill=P.MOUTH)
        s.rect(x - 10, y - 10, 20, 14, rx=5, fill=rnd.choice(("#e0703a", "#5a86c5", "#e8c24a")))
    for (x, y) in ((420, 200), (470, 186), (520, 204)):
        s.path("M%g %g v-16 l12 -3 v16" % (x, y), fill="none", stroke=P.INK, sw=2)
        s.circle(x - 3, y, 3.5, fill=P.INK)


def still_aoi(s):
    """Ten to four: the shutter goes up before he can walk past; melon bread."""
    sc.sky(s, EW, EH, [(0, P.NIGHT0), (1, "#3a3f6a")])
    _rain(s, 9)
    s.rect(0, 270, EW, 58, fill="#2a2c4a")
    s.ellipse(300, 286, 180, 16, fill=P.AMBER, fo=0.3)
    _bakery(s, 170, 276, 260, 170, open_=True)
    sc.figure(s, G[8], 330, 300, 0.36, level=3, pose="hold")
    s.ellipse(308, 222, 12, 9, fill="#e8b84a", stroke=P.INK, sw=1.6)
    s.path("M300 218 l14 8 m-10 -10 l10 12", fill="none", stroke="#b8842a", sw=1.2)
    sc.figure(s, G[0], 120, 306, 0.38, level=4, pose="hold")
    s.path("M60 186 Q120 146 180 186 Z", fill="#5a86c5", stroke=P.INK, sw=2.4)
    s.line(120, 186, 128, 240, stroke=P.INK, sw=2.4)


def still_keeper(s):
    """The first train over the arches; the pot washed, the lantern hung low."""
    sc.sky(s, EW, EH, [(0, "#3a4a90"), (0.55, "#e89a9a"), (1, "#ffd89a")])
    sc.sun(s, 460, 110, 30, col="#ffe0a0")
    sc.arches(s, EW, 120, 120, col="#7a4a3a", train=True, lit=False, seed=6)
    s.rect(0, 238, EW, 90, fill="#5a4a6a")
    sc.stall_outside(s, 330, 318, 0.6, glow=False, noren_up=True)
    sc.figure(s, people.KEEPER, 160, 318, 0.38, level=3, pose="hold")
    s.path("M140 270 L184 270 L178 300 L146 300 Z", fill="#9a98aa", stroke=P.INK, sw=2)
    sc.steam_wisps(s, 162, 262, n=2, h=40, sw=4, op=0.8)


def still_everyone(s):
    """The first cold night of the year: nobody arranged anything, they came."""
    sc.sky(s, EW, EH, [(0, P.NIGHT0), (1, P.NIGHT2)])
    sc.stars(s, EW, 120, 30, seed=5)
    # the new glass tower on the corner
    s.rect(380, 0, 150, 236, fill=s.lin(0, 0, 1, 0, [(0, "#3a4a80"), (1, "#22305a")]),
           stroke=P.INK, sw=2)
    rnd = random.Random(2)
    for y in range(6, 230, 10):
        for x in range(386, 526, 12):
            if rnd.random() < 0.5:
                s.rect(x, y, 8, 6, fill=P.GLOW, fo=rnd.uniform(0.3, 0.8))
    sc.city(s, 380, 236, seed=6, col=P.NIGHT1, lit=0.5, hmin=40, hmax=100)
    s.rect(0, 232, EW, 96, fill="#2a2c4a")
    sc.stall_outside(s, 262, 318, 0.9, guests=(2, 1, 5, 3, 4, 6, 7, 0, 8))


STILLS = [still_prologue, still_kazuo, still_kenta, still_fumi, still_rie, still_noriko,
          still_hideo, still_yuri, still_osamu, still_aoi, still_keeper, still_everyone]




PICTURES = [
    ("Textures/bg/stall_night", stall_night),
    ("Textures/bg/stall_counter", stall_counter),
    ("Textures/bg/title", title),
    ("Textures/bg/bg04_01", ending_back),
] + [("Textures/bg/ending%02d" % i, _frame_still(fn)) for i, fn in enumerate(STILLS)]
