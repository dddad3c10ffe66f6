"""Grumble balloons (one shape and colour per topic), the spoiled balloon,
and the topic title frames / list cells (textindex)."""

import math

from .svg import Svg
from . import palette as P
from .emblems import emblem, TOPIC_FILL, TOPIC_EDGE, TOPIC_DEEP

BW, BH = 224, 128          # balloon picture
TX, TY = 112, 124          # tip of the tail
BADGE = (146, 112)         # the topic badge hangs below the body, right of the tail,
                           # so it never covers text (text boxes: src/stall/BalloonLayout.cpp)
FRAME_W, FRAME_H = 480, 84


def _tail(cx=TX, w=22, y0=98):
    return "M%g %g L%g %g L%g %g" % (cx - w / 2, y0, TX, TY, cx + w / 2, y0)


def _rounded(x0, y0, x1, y1, r, tail=True, tw=24):
    d = "M%g %g H%g " % (x0 + r, y0, x1 - r)
    d += "A%g %g 0 0 1 %g %g V%g A%g %g 0 0 1 %g %g " % (r, r, x1, y0 + r, y1 - r, r, r,
                                                     x1 - r, y1)
    if tail:
        d += "H%g L%g %g L%g %g " % (TX + tw / 2, TX + 4, TY, TX - tw / 2, y1)
    d += "H%g A%g %g 0 0 1 %g %g V%g A%g %g 0 0 1 %g %g Z" % (x0 + r, r, r, x0, y1 - r,
                                                            y0 + r, r, r, x0 + r, y0)
    return d


def _bumpy(cx, cy, rx, ry, n, amp, phase=0.0, tail=True, jag=False):
    """Closed outline around an ellipse with n bumps (or spikes when jag)."""
    pts = []
    for i in range(n):
        a0 = phase + 2 * math.pi * i / n
        a1 = phase + 2 * math.pi * (i + 0.5) / n
        pts.append((a0, a1))
    d = ""
    for i, (a0, a1) in enumerate(pts):
        x0, y0 = cx + rx * math.cos(a0), cy + ry * math.sin(a0)
        a2 = phase + 2 * math.pi * (i + 1) / n
        x2, y2 = cx + rx * math.cos(a2), cy + ry * math.sin(a2)
        xm = cx + (rx + amp) * math.cos(a1)
        ym = cy + (ry + amp * ry / rx) * math.sin(a1)
        if i == 0:
            d += "M%.2f %.2f " % (x0, y0)
        if jag:
            d += "L%.2f %.2f L%.2f %.2f " % (xm, ym, x2, y2)
        else:
            d += "Q%.2f %.2f %.2f %.2f " % (xm + (xm - (x0 + x2) / 2) * 0.9,
                                           ym + (ym - (y0 + y2) / 2) * 0.9, x2, y2)
    return d + "Z"


def _body(topic):
    if topic == 0:   # light: a plain round balloon
        return "M112 6 C176 6 216 22 216 54 C216 84 180 100 130 101 L118 124 L108 101 C52 100 " \
               "8 86 8 54 C8 22 48 6 112 6 Z"
    if topic == 1:   # love: two soft lobes on top
        return "M112 22 C100 4 60 2 36 8 C8 16 6 46 10 66 C14 90 50 100 96 101 L106 124 " \
               "L120 101 C170 100 210 90 214 66 C218 46 216 16 188 8 C164 2 124 4 112 22 Z"
    if topic == 2:   # work: a neat card
        return _rounded(8, 8, 216, 100, 10)
    if topic == 3:   # home: a roof on top
        return "M112 2 L148 18 L196 18 C208 18 216 26 216 38 L216 84 C216 94 208 100 196 100 " \
               "L124 100 L114 124 L102 100 L28 100 C16 100 8 94 8 84 L8 38 C8 26 16 18 28 18 " \
               "L76 18 Z"
    return None


def balloon(topic):
    s = Svg(BW, BH)
    fill, edge = TOPIC_FILL[topic], TOPIC_EDGE[topic]
    grad = s.lin(0, 0, 0, 1, [(0, P.WHITE), (0.55, fill), (1, fill)])
    d = _body(topic)
    if topic == 4:   # world: a cloud
        s.path(_bumpy(112, 54, 96, 40, 12, 9), fill=grad, stroke=P.INK, sw=3, lj="round")
        s.path("M98 92 L112 124 L126 92 Z", fill=fill, stroke=P.INK, sw=3, lj="round")
        s.path("M100 90 L124 90", fill="none", stroke=fill, sw=6)
    elif topic == 5:  # myself: a thought bubble with circles for a tail
        s.path(_bumpy(112, 50, 98, 38, 9, 7, phase=0.3), fill=grad, stroke=P.INK, sw=3,
               lj="round")
        s.circle(104, 104, 8, fill=fill, stroke=P.INK, sw=2.6)
        s.circle(112, 119, 4.5, fill=fill, stroke=P.INK, sw=2.2)
    elif topic == 6:  # important: a burst
        s.path(_bumpy(112, 52, 92, 38, 18, 12, jag=True), fill=grad, stroke=P.INK, sw=3,
               lj="round")
        s.path("M98 88 L112 124 L128 88 Z", fill=fill, stroke=P.INK, sw=3, lj="round")
        s.path("M100 86 L126 86", fill="none", stroke=fill, sw=7)
        s.path(_bumpy(112, 52, 88, 35, 18, 9, jag=True), fill="none", stroke=edge, sw=2,
               so=0.8)
    else:
        s.path(d, fill=grad, stroke=P.INK, sw=3, lj="round")
    # inner edge in the topic colour, then a highlight
    if topic in (0, 1, 2, 3):
        s.path(d, fill="none", stroke=edge, sw=2, so=0.55, tr="translate(112 54) scale(0.93) "
               "translate(-112 -54)")
    s.path("M40 22 Q70 14 100 15", fill="none", stroke=P.WHITE, sw=4, so=0.8, lc="round")
    emblem(s, topic, BADGE[0], BADGE[1], 0.95)
    return s


def spoiled():
    s = Svg(BW, BH)
    d = "M112 10 C170 8 214 24 212 56 C210 78 196 84 186 96 C176 108 160 96 150 102 " \
        "L136 122 L128 100 C100 104 88 112 70 102 C56 94 40 100 26 88 C8 74 8 56 14 40 " \
        "C24 18 60 10 112 10 Z"
    s.path(d, fill=s.lin(0, 0, 0, 1, [(0, "#d9d2bf"), (1, "#b7ad93")]), stroke=P.INK, sw=3,
           lj="round")
    for (x, y, rx, ry) in ((60, 44, 18, 10), (150, 66, 22, 12), (112, 30, 12, 6),
                           (44, 76, 10, 6)):
        s.ellipse(x, y, rx, ry, fill="#8f8468", fo=0.45)
    s.path("M96 12 L104 30 L94 42 L106 58", fill="none", stroke=P.INK, sw=2, so=0.6)
    # flies
    for (x, y) in ((176, 22), (196, 38), (30, 26)):
        s.ellipse(x - 3, y - 4, 4, 2.6, fill=P.WHITE, fo=0.8, stroke=P.INK, sw=1,
                  tr="rotate(-30 %g %g)" % (x - 3, y - 4))
        s.ellipse(x + 3, y - 4, 4, 2.6, fill=P.WHITE, fo=0.8, stroke=P.INK, sw=1,
                  tr="rotate(30 %g %g)" % (x + 3, y - 4))
        s.circle(x, y, 3, fill=P.INK)
    s.path("M168 30 Q160 40 170 44 Q180 48 188 40", fill="none", stroke=P.INK, sw=1.2,
           so=0.5, stroke_dasharray="3 3")
    return s


def title_frame(topic):
    """Title frame of a grumble and cell of the grumble lists."""
    s = Svg(FRAME_W, FRAME_H)
    fill, edge, deep = TOPIC_FILL[topic], TOPIC_EDGE[topic], TOPIC_DEEP[topic]
    s.rect(3, 7, FRAME_W - 6, FRAME_H - 8, rx=16, fill=P.INK, fo=0.3)
    s.rect(3, 3, FRAME_W - 6, FRAME_H - 8, rx=16, fill=s.lin(0, 0, 0, 1, [(0, edge),
                                                                           (1, deep)]),
           stroke=P.INK, sw=3)
    s.rect(78, 11, FRAME_W - 90, FRAME_H - 24, rx=10, fill=s.lin(0, 0, 0, 1, [
        (0, P.WHITE), (1, fill)]), stroke=P.INK, sw=2)
    s.circle(42, (FRAME_H - 4) / 2, 28, fill=fill, stroke=P.INK, sw=2.4)
    emblem(s, topic, 42, (FRAME_H - 4) / 2, 1.75)
    s.path("M22 14 Q40 9 60 12", fill="none", stroke=P.WHITE, sw=2.4, so=0.45, lc="round")
    return s
