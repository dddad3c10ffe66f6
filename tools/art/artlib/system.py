"""Level gauges (four lanterns, n lit) and badges."""

from .svg import Svg
from . import palette as P
from .emblems import lantern, sparkle, check
from .glyphs import draw_text

GAUGE_W, GAUGE_H = 168, 48


def level_gauge(n):
    s = Svg(GAUGE_W, GAUGE_H)
    s.rect(2, 14, GAUGE_W - 4, 22, rx=11, fill=P.NIGHT1, fo=0.85, stroke=P.INK, sw=2.4)
    s.line(14, 8, GAUGE_W - 14, 8, stroke=P.INK, sw=2.4)
    for i in range(4):
        x = 24 + i * 40
        lantern(s, x, 27, 0.42, lit=i < n)
    return s


def badge_new():
    s = Svg(84, 44)
    s.rect(2, 4, 80, 38, rx=19, fill=P.INK, fo=0.3)
    s.rect(2, 2, 80, 36, rx=18, fill=s.lin(0, 0, 0, 1, [(0, "#ff6a4d"), (1, P.RED_DARK)]),
           stroke=P.INK, sw=2.6)
    draw_text(s, "NEW", 42, 9, 22, fill=P.CREAM, ink=None, weight=5.5)
    return s


def badge_complete():
    s = Svg(72, 72)
    import math
    pts = []
    for i in range(24):
        a = math.pi * 2 * i / 24 - math.pi / 2
        r = 33 if i % 2 == 0 else 28
        pts.append((36 + r * math.cos(a), 36 + r * math.sin(a)))
    s.poly(pts, fill=s.lin(0, 0, 0, 1, [(0, P.GLOW), (1, P.AMBER)]), stroke=P.INK, sw=2.4,
           lj="round")
    s.circle(36, 36, 22, fill=P.RED, stroke=P.INK, sw=2.4)
    s.circle(36, 36, 18, fill="none", stroke=P.GLOW, sw=1.4, so=0.8)
    check(s, 36, 37, 1.6, col=P.CREAM)
    return s


def badge_alert():
    s = Svg(44, 44)
    s.circle(22, 23, 19, fill=P.INK, fo=0.3)
    s.circle(22, 21, 19, fill=s.lin(0, 0, 0, 1, [(0, "#ff6a4d"), (1, P.RED_DARK)]),
             stroke=P.INK, sw=2.6)
    draw_text(s, "!", 22, 9, 24, fill=P.CREAM, ink=None, weight=6)
    return s
