"""The application icon: a lit lantern over the stall's counter at night,
on a rounded square that reads at 48 px as well as at 256."""

import random

from . import palette as P
from .emblems import lantern
from .svg import Svg

SIZE = 256


def app_icon():
    s = Svg(SIZE, SIZE)
    s.rect(8, 8, 240, 240, rx=44, fill=s.lin(0, 0, 0, 1, [(0, P.NIGHT1), (1, P.NIGHT3)]),
           stroke=P.INK, sw=6)
    rnd = random.Random(48)
    for _ in range(9):
        x, y = rnd.uniform(30, 226), rnd.uniform(28, 110)
        if abs(x - 128) > 52:
            s.circle(x, y, rnd.uniform(1.6, 3.2), fill=P.STAR, fo=0.8)
    # the counter: a wooden board with the pot's steam rising behind it
    for dx in (-62, 62):
        s.path("M%g 190 C%g 174 %g 166 %g 150" % (128 + dx, 118 + dx, 138 + dx, 128 + dx),
               fill="none", stroke=P.STEAM, sw=7, lc="round", so=0.35)
    s.rect(20, 192, 216, 32, rx=8, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD)]),
           stroke=P.INK, sw=5)
    s.line(34, 201, 222, 201, stroke=P.WOOD_LIGHT, sw=3, so=0.45, lc="round")
    lantern(s, 128, 98, k=2.0)
    return s
