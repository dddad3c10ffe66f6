"""Topic emblems (one per balloon type) and small shared icons, drawn
around (0, 0) within radius ~10, scaled by the caller."""

from .svg import tr
from . import palette as P

# topic order is the BalloonType numbering: light, love, work, home, world,
# myself, important
TOPIC_FILL = ["#fff4c4", "#ffd9e1", "#d9e4f5", "#ffe2bd", "#dcefcf", "#e7ddf6", "#ffd2c4"]
TOPIC_EDGE = ["#e2b640", "#d9607a", "#4f78b8", "#e08a3a", "#5f9a4e", "#8a6bb3", P.RED]
TOPIC_DEEP = ["#a67c1c", "#a83a55", "#2f4f86", "#a85a1c", "#3d6b30", "#5d4488", P.RED_DARK]


def emblem(s, topic, x, y, k=1.0):
    with s.group(tr=tr(x, y, s=k)):
        s.circle(0, 0, 12, fill=TOPIC_EDGE[topic], stroke=P.INK, sw=2)
        w = P.WHITE
        if topic == 0:      # light: a little star
            s.path("M0 -7.5 L2.2 -2.4 L7.5 -2.2 L3.4 1.2 L4.8 6.6 L0 3.6 L-4.8 6.6 L-3.4 1.2 "
                   "L-7.5 -2.2 L-2.2 -2.4 Z", fill=w, lj="round")
        elif topic == 1:    # love: heart
            s.path("M0 6.5 C-9 0 -8 -7 -3.6 -7 C-1.6 -7 -0.4 -5.6 0 -4.2 C0.4 -5.6 1.6 -7 3.6 -7 "
                   "C8 -7 9 0 0 6.5 Z", fill=w)
        elif topic == 2:    # work: briefcase
            s.rect(-7, -3.5, 14, 10, rx=1.5, fill=w)
            s.path("M-3 -3.5 V-6 H3 V-3.5", fill="none", stroke=w, sw=1.8)
            s.line(-7, 0.5, 7, 0.5, stroke=TOPIC_EDGE[2], sw=1.4)
        elif topic == 3:    # home: house
            s.path("M0 -7.5 L8 -0.5 L5.5 -0.5 L5.5 6.5 L-5.5 6.5 L-5.5 -0.5 L-8 -0.5 Z", fill=w,
                   lj="round")
            s.rect(-1.8, 1.5, 3.6, 5, fill=TOPIC_EDGE[3])
        elif topic == 4:    # world: globe
            s.circle(0, 0, 7.2, fill="none", stroke=w, sw=1.8)
            s.ellipse(0, 0, 3, 7.2, fill="none", stroke=w, sw=1.4)
            s.line(-7, 0, 7, 0, stroke=w, sw=1.4)
        elif topic == 5:    # myself: a person
            s.circle(0, -3.2, 3.4, fill=w)
            s.path("M-6.5 7 C-6.5 1 6.5 1 6.5 7 Z", fill=w)
        else:               # important: exclamation
            s.rect(-1.9, -7.5, 3.8, 10, rx=1.9, fill=w)
            s.circle(0, 5.6, 2.1, fill=w)


def padlock(s, x, y, k=1.0, body=P.GREY, dark=P.INK):
    with s.group(tr=tr(x, y, s=k)):
        s.path("M-7 -2 V-8 C-7 -16 7 -16 7 -8 V-2", fill="none", stroke=dark, sw=6)
        s.path("M-7 -2 V-8 C-7 -16 7 -16 7 -8 V-2", fill="none", stroke=P.GREY_LIGHT, sw=2.6)
        s.rect(-11, -3, 22, 17, rx=3.5, fill=body, stroke=dark, sw=2.4)
        s.circle(0, 4, 2.6, fill=dark)
        s.rect(-1, 4, 2, 5, fill=dark)


def sparkle(s, x, y, r, fill=P.GLOW, edge=P.AMBER):
    d = "M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        x, y - r, x + r * 0.2, y - r * 0.2, x + r, y, x + r * 0.2, y + r * 0.2,
        x, y + r, x - r * 0.2, y + r * 0.2, x - r, y, x - r * 0.2, y - r * 0.2, x, y - r)
    s.path(d, fill=fill, stroke=edge, sw=1.2)


def check(s, x, y, k=1.0, col=P.WHITE):
    with s.group(tr=tr(x, y, s=k)):
        s.path("M-7 0 L-2 5 L8 -6", fill="none", stroke=col, sw=3.6, lc="round", lj="round")


def lantern(s, x, y, k=1.0, lit=True):
    """A red paper lantern (chochin) centred at (x, y), about 40 x 60 at k=1."""
    with s.group(tr=tr(x, y, s=k)):
        s.line(0, -40, 0, -30, stroke=P.INK, sw=2.4)
        if lit:
            s.circle(0, 0, 36, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.45), (1, P.AMBER, 0)]))
            body = s.rad(0.45, 0.4, 0.6, [(0, "#ff8a5a"), (0.55, P.RED), (1, P.RED_DARK)])
        else:
            body = s.lin(0, 0, 1, 0, [(0, "#6b5a66"), (0.5, "#8a7a84"), (1, "#5a4a56")])
        s.rect(-9, -31, 18, 6, rx=1.5, fill=P.INK)
        s.rect(-9, 25, 18, 6, rx=1.5, fill=P.INK)
        s.path("M-8 -26 C-26 -22 -26 22 -8 26 L8 26 C26 22 26 -22 8 -26 Z", fill=body,
               stroke=P.INK, sw=2.4)
        for yy in (-16, -6, 4, 14):
            half = 20 if abs(yy) < 10 else 17.5
            s.path("M%g %g Q0 %g %g %g" % (-half, yy, yy + 2.5, half, yy), fill="none",
                   stroke=P.INK, sw=1.1, so=0.45)
        if lit:
            s.ellipse(-7, -8, 4, 9, fill=P.GLOW, fo=0.45)
        s.line(0, 31, 0, 38, stroke=P.INK, sw=2)
        s.path("M-3 38 L3 38 L2 46 L-2 46 Z", fill=P.RED_DARK if lit else P.GREY, stroke=P.INK,
               sw=1.2)
