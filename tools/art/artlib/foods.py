"""The eighteen oden foods, each drawn by one function around (0, 0) in a
box of about 80 x 70 units; the picture families (purchase buttons, pot
pieces, catalogue pictures, slots) place and scale them.

Food ids follow the master data: 1 daikon, 2 egg, 3 konnyaku, 4 chikuwa,
5 atsuage, 6 ganmodoki, 7 hanpen, 8 kelp knot, 9 shirataki, 10 gobo-maki,
11 satsuma-age, 12 potato, 13 chikuwabu, 14 tsukune, 15 mochi kinchaku,
16 cabbage roll, 17 octopus, 18 beef tendon.
"""

import math

from .svg import tr
from . import palette as P

NAMES = ["", "daikon", "egg", "konnyaku", "chikuwa", "atsuage", "ganmodoki", "hanpen",
         "kelp knot", "shirataki", "gobo-maki", "satsuma-age", "potato", "chikuwabu",
         "tsukune", "mochi kinchaku", "cabbage roll", "octopus", "beef tendon"]

SW = 2.4
INK = P.INK


def _pth(s, d, fill, sw=SW, **kw):
    s.path(d, fill=fill, stroke=INK, sw=sw, lj="round", **kw)


def _skewer(s, x1, y1, x2, y2):
    s.line(x1, y1, x2, y2, stroke=INK, sw=6.5)
    s.line(x1, y1, x2, y2, stroke="#e2c489", sw=3.5)


def daikon(s):
    top, bot = -10, 12
    _pth(s, "M-34 %g L-34 %g A34 13 0 0 0 34 %g L34 %g Z" % (top, bot, bot, top), "#dba45e")
    s.path("M-30 %g L-30 %g M30 %g L30 %g" % (top + 4, bot + 2, top + 4, bot + 2),
           fill="none", stroke=P.WHITE, sw=2, so=0.25)
    s.ellipse(0, top, 34, 13, fill=s.rad(0.5, 0.5, 0.6, [(0, "#fbe6b8"), (0.7, "#efc581"),
              (1, "#d9a055")]), stroke=INK, sw=SW)
    s.ellipse(0, top, 26, 9.5, fill="none", stroke="#d9a055", sw=1.6, so=0.7)
    s.path("M-10 %g L10 %g M10 %g L-10 %g" % (top - 4, top + 4, top - 4, top + 4),
           fill="none", stroke="#b97a3a", sw=2.2, lc="round")


def egg(s):
    s.ellipse(0, 0, 24, 31, fill=s.rad(0.42, 0.38, 0.65, [(0, "#f6d39a"), (0.6, "#e1a55a"),
              (1, "#b8742f")]), stroke=INK, sw=SW)
    s.ellipse(-9, -13, 5, 8, fill=P.WHITE, fo=0.6, tr="rotate(20 -9 -13)")


def konnyaku(s):
    _pth(s, "M-34 24 L0 -32 L34 24 Q34 30 28 30 L-28 30 Q-34 30 -34 24 Z", "#7b7180")
    _pth(s, "M-34 24 L-34 30 Q-34 36 -28 36 L28 36 Q34 36 34 30 L34 24 Q34 30 28 30 "
            "L-28 30 Q-34 30 -34 24 Z", "#5c5461")
    for (x, y) in ((-8, 0), (6, -10), (12, 14), (-16, 18), (0, 20), (20, 22), (-4, -16),
                   (-22, 24), (4, 6), (14, 2)):
        s.circle(x, y, 1.3, fill=INK, fo=0.7)
    s.path("M-14 8 L-2 20 M-4 -6 L14 12 M6 -18 L22 0", fill="none", stroke="#5c5461", sw=2)
    s.path("M-4 -22 L-24 14", fill="none", stroke=P.WHITE, sw=2, so=0.3, lc="round")


def chikuwa(s):
    with s.group(tr="rotate(-18)"):
        _pth(s, "M-36 -14 L30 -14 L30 14 L-36 14 Z", "#f2ddb0")
        _pth(s, "M-36 -14 L30 -14 L30 -2 C14 2 -20 0 -36 -4 Z", "#b86f32", sw=1.6)
        for x in (-26, -12, 2, 16):
            s.ellipse(x, -8, 5, 2.4, fill="#8e4f1f", fo=0.7)
        s.ellipse(30, 0, 8, 14, fill="#f6e3bb", stroke=INK, sw=SW)
        s.ellipse(30, 0, 4, 7.5, fill="#6b4a34", stroke=INK, sw=1.6)
        s.ellipse(-36, 0, 8, 14, fill="#e6c99a", stroke=INK, sw=SW)


def hanpen(s):
    _pth(s, "M-30 -6 L2 -26 L34 -6 L2 14 Z", "#fdfaf1")
    _pth(s, "M-30 -6 L-30 8 L2 28 L2 14 Z", "#e9dfc9")
    _pth(s, "M2 14 L2 28 L34 8 L34 -6 Z", "#d9ccb1")
    s.path("M-14 -8 L2 -18 L18 -8", fill="none", stroke="#e4c99a", sw=2, so=0.7)


def atsuage(s):
    _pth(s, "M-32 -10 L-8 -24 L34 -14 L10 0 Z", "#cf8c3e")
    _pth(s, "M-32 -10 L10 0 L10 26 L-32 16 Z", "#b8702c")
    _pth(s, "M10 0 L34 -14 L34 12 L10 26 Z", "#f6ecd6")
    s.path("M14 6 L30 -4 M14 14 L30 4", fill="none", stroke="#e2d3b3", sw=1.6)
    for (x, y) in ((-20, 2), (-6, 8), (-16, 12), (-24, 8), (0, 14)):
        s.circle(x, y, 1.6, fill="#8a4f1c", fo=0.6)


def ganmodoki(s):
    _pth(s, "M-34 -2 L-34 8 A34 16 0 0 0 34 8 L34 -2 Z", "#a8662a")
    s.ellipse(0, -2, 34, 16, fill=s.rad(0.5, 0.45, 0.6, [(0, "#dfa559"), (1, "#bd7a34")]),
              stroke=INK, sw=SW)
    for (x, y, c) in ((-14, -4, "#e0703a"), (10, -8, P.GREEN), (18, 2, "#e0703a"),
                      (-4, 4, P.GREEN), (2, -6, INK), (-22, 2, INK), (24, -6, INK)):
        s.rect(x - 2.4, y - 1.4, 4.8, 2.8, rx=1, fill=c, tr="rotate(%d %g %g)" % (x * 3, x, y))


def kinchaku(s):
    _pth(s, "M-24 -6 C-40 4 -34 32 0 32 C34 32 40 4 24 -6 C14 -12 -14 -12 -24 -6 Z",
         s.rad(0.45, 0.4, 0.7, [(0, "#e0a55b"), (1, "#b8702c")]))
    _pth(s, "M-12 -10 L-22 -30 L-8 -22 L0 -34 L8 -22 L22 -30 L12 -10 Z", "#c98740")
    s.path("M-16 -10 Q0 -4 16 -10", fill="none", stroke="#f0e2b0", sw=4.5, lc="round")
    s.path("M-16 -10 Q0 -4 16 -10", fill="none", stroke=INK, sw=1.2, so=0.6)
    s.path("M4 -8 Q14 -2 10 8 M4 -8 Q-2 2 -6 6", fill="none", stroke="#f0e2b0", sw=3.6,
           lc="round")
    s.path("M-20 10 Q-18 22 -6 26", fill="none", stroke=P.WHITE, sw=2, so=0.3)


def gyusuji(s):
    _skewer(s, -30, 36, 26, -36)
    for (x, y, r) in ((-14, 16, -30), (9, -12, -18)):
        with s.group(tr="translate(%g %g) rotate(%g)" % (x, y, r)):
            _pth(s, "M-22 -6 C-18 -16 -4 -12 2 -14 C10 -17 20 -14 22 -6 C24 2 20 10 12 12 "
                    "C4 14 -6 10 -14 13 C-22 14 -26 4 -22 -6 Z",
                 s.lin(0, 0, 0, 1, [(0, "#c48a55"), (1, "#7a4a2a")]))
            s.path("M-18 0 C-8 -4 6 2 18 -3", fill="none", stroke="#f1d7a8", sw=3.2, so=0.85,
                   lc="round")
            s.path("M-12 -9 C-4 -11 6 -10 12 -11", fill="none", stroke=P.WHITE, sw=1.6,
                   so=0.45, lc="round")


def shirataki(s):
    col = "#ebe5d5"
    _pth(s, "M-6 -2 C-24 -30 -40 -8 -30 8 C-22 20 -10 10 -6 -2 C-2 10 10 22 22 10 "
            "C34 -4 18 -30 -6 -2 Z", col)
    for off in (-4, 0, 4):
        s.path("M-8 0 C-22 -%g -34 -8 -28 4 M-4 0 C6 -%g 26 -14 22 4" % (20 + off, 20 + off),
               fill="none", stroke="#c9c1ad", sw=1.3)
    for (x, y) in ((-24, 18), (-14, 22), (16, 20), (26, 16)):
        s.path("M%g %g Q%g %g %g %g" % (x - 6, y - 8, x, y, x + 2, y + 10), fill="none",
               stroke=INK, sw=4.6, lc="round")
        s.path("M%g %g Q%g %g %g %g" % (x - 6, y - 8, x, y, x + 2, y + 10), fill="none",
               stroke=col, sw=2.2, lc="round")
    s.rect(-11, -11, 10, 22, rx=4, fill="#e9d49a", stroke=INK, sw=2)
    s.path("M-22 -14 Q-14 -20 -8 -12", fill="none", stroke=P.WHITE, sw=2, so=0.6)


def konbu(s):
    _pth(s, "M-34 10 C-30 -22 -4 -30 6 -10 C14 6 30 -8 34 -22 L34 -6 C30 10 12 22 2 6 "
            "C-6 -8 -24 -4 -22 18 Z", "#33533a")
    _pth(s, "M-6 -14 C-2 -2 8 2 6 14 C4 26 -12 30 -22 18 C-14 20 -4 18 -4 8 C-4 0 -12 -8 -6 -14 Z",
         "#2a4530")
    s.path("M-28 4 C-24 -14 -8 -20 0 -8 M16 -6 C22 -8 28 -14 32 -18", fill="none",
           stroke="#7fa37a", sw=2, so=0.8, lc="round")
    s.path("M-10 22 C-2 22 4 16 4 10", fill="none", stroke="#7fa37a", sw=1.6, so=0.6)


def satsuma(s):
    _pth(s, "M-36 -2 L-36 6 A36 14 0 0 0 36 6 L36 -2 Z", "#a9652a")
    s.ellipse(0, -2, 36, 14, fill="#d8954a", stroke=INK, sw=SW)
    for (x, y, r) in ((-18, -4, 3), (-4, -8, 2.2), (10, -2, 3.4), (22, -6, 2), (0, 4, 2),
                      (-26, 0, 1.8)):
        s.circle(x, y, r, fill="#b8742f", stroke="#8a4f1c", sw=0.8)
    s.path("M-22 -10 Q0 -16 22 -10", fill="none", stroke=P.GLOW, sw=2, so=0.45)


def tsukune(s):
    _skewer(s, -38, 30, 36, -30)
    for (x, y) in ((-20, 16), (0, 0), (20, -16)):
        s.circle(x, y, 13.5, fill=s.rad(0.4, 0.35, 0.7, [(0, "#b78256"), (1, "#7e5033")]),
                 stroke=INK, sw=SW)
        s.path("M%g %g Q%g %g %g %g" % (x - 7, y - 5, x - 2, y - 10, x + 4, y - 9), fill="none",
               stroke="#f0d2a8", sw=2.4, so=0.8, lc="round")


def potato(s):
    _pth(s, "M-28 -6 C-28 -26 -6 -30 8 -28 C26 -26 32 -10 30 4 C28 22 12 30 -4 28 "
            "C-22 26 -30 12 -28 -6 Z", s.rad(0.42, 0.38, 0.7, [(0, "#f6dc86"), (0.8, "#e2b354"),
                                                                (1, "#c48f3c")]))
    for (x, y) in ((-12, -12), (12, -4), (-4, 12), (16, 14)):
        s.ellipse(x, y, 2.4, 1.6, fill="#a8742f", fo=0.7)
    s.path("M-16 -20 Q-4 -26 8 -22", fill="none", stroke=P.WHITE, sw=2.4, so=0.45, lc="round")


def gobomaki(s):
    with s.group(tr="rotate(-18)"):
        _pth(s, "M-34 -13 L28 -13 L28 13 L-34 13 Z", s.lin(0, 0, 0, 1, [(0, "#d99a4c"),
                                                                       (1, "#a8652a")]))
        for x in (-24, -10, 4, 18):
            s.path("M%g -13 Q%g 0 %g 13" % (x, x + 5, x), fill="none", stroke="#8a4f1c", sw=1.6,
                   so=0.6)
        s.ellipse(28, 0, 7, 13, fill="#e9c48a", stroke=INK, sw=SW)
        s.circle(28, 0, 5, fill="#6b4a2e", stroke=INK, sw=1.4)
        # the burdock root sticking out of the end
        s.rect(-46, -4, 14, 8, rx=3, fill="#6b4a2e", stroke=INK, sw=2)
        s.ellipse(-34, 0, 7, 13, fill="#c9843e", stroke=INK, sw=SW)
        s.circle(-34, 0, 4.6, fill="#6b4a2e")
        s.path("M-28 -9 L20 -9", fill="none", stroke=P.WHITE, sw=2, so=0.3, lc="round")


def cabbage(s):
    _pth(s, "M-32 -14 C-32 -26 28 -26 30 -14 L30 14 C28 26 -32 26 -32 14 Z",
         s.lin(0, 0, 0, 1, [(0, "#c8e09a"), (1, "#86ad5c")]))
    s.path("M-20 -18 C-14 -4 -14 8 -20 20 M-4 -20 C2 -6 2 8 -4 22 M12 -20 C18 -6 18 8 12 22",
           fill="none", stroke="#6c9448", sw=1.8, so=0.8)
    s.ellipse(30, 0, 9, 14, fill="#d8eab2", stroke=INK, sw=SW)
    s.path("M30 -8 C36 -6 36 6 30 6 C26 6 26 -2 30 -2", fill="none", stroke="#86ad5c", sw=1.6)
    s.path("M-6 -21 C-9 -6 -9 8 -6 21", fill="none", stroke=INK, sw=5.5, lc="round")
    s.path("M-6 -21 C-9 -6 -9 8 -6 21", fill="none", stroke="#f0e2b0", sw=3, lc="round")


def tako(s):
    _skewer(s, -34, 34, -6, -36)
    _pth(s, "M-24 22 C-40 -2 -20 -34 6 -32 C30 -30 38 -8 24 8 C14 18 2 10 6 0 "
            "C10 -8 22 -6 20 2 C26 -10 14 -22 0 -20 C-16 -18 -24 0 -12 20 Z",
         s.lin(0, 0, 1, 1, [(0, "#d65a6a"), (1, "#a83448")]))
    for (x, y, r) in ((-16, 10, 3.4), (-20, -4, 3.2), (-14, -18, 3), (0, -24, 2.8),
                      (14, -20, 2.6), (22, -8, 2.4)):
        s.circle(x, y, r, fill="#f6cdb8", stroke=INK, sw=1.2)
    s.path("M-4 -28 Q10 -30 22 -22", fill="none", stroke=P.WHITE, sw=2, so=0.35)


def chikuwabu(s):
    with s.group(tr="rotate(-18)"):
        _pth(s, "M-34 -16 L22 -16 L22 16 L-34 16 Z", "#efe6d0")
        for y in (-9, 0, 9):
            s.line(-32, y, 20, y, stroke="#d7c9a8", sw=2.2)
        n = 8
        pts = []
        for i in range(n * 2):
            a = math.pi * i / n
            r = 17 if i % 2 == 0 else 12.5
            pts.append((22 + r * 0.55 * math.cos(a), r * math.sin(a)))
        s.poly(pts, fill="#f8f1e0", stroke=INK, sw=SW, lj="round")
        s.ellipse(22, 0, 3, 5.5, fill="#cdb98e", stroke=INK, sw=1.4)


DRAW = [None, daikon, egg, konnyaku, chikuwa, atsuage, ganmodoki, hanpen, konbu,
        shirataki, gobomaki, satsuma, potato, chikuwabu, tsukune, kinchaku, cabbage, tako,
        gyusuji]

FOOD_IDS = list(range(1, 19))


def draw_food(s, fid, x, y, k=1.0, rot=0):
    with s.group(tr=tr(x, y, s=k, rot=rot)):
        DRAW[fid](s)
