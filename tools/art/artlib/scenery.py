"""Shared scenery pieces for backgrounds and ending stills: skies, stars,
moon, sun, city, hills, trees, the stall seen from the lane, and small
full-body figures of the guests."""

import math
import random

from .svg import tr
from . import palette as P
from . import people
from .emblems import lantern


def sky(s, w, h, stops):
    s.rect(0, 0, w, h, fill=s.lin(0, 0, 0, 1, stops))


def stars(s, w, h, n, seed, y0=0):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(y0, h)
        r = rnd.choice((0.8, 1.0, 1.2, 1.6, 2.2))
        s.circle(x, y, r, fill=P.STAR, fo=rnd.uniform(0.35, 0.95))
        if r > 2:
            s.path("M%g %g V%g M%g %g H%g" % (x, y - 6, y + 6, x - 6, y, x + 6), fill="none",
                   stroke=P.STAR, sw=0.8, so=0.6)


def moon(s, x, y, r, crescent=True):
    s.circle(x, y, r * 3.2, fill=s.rad(0.5, 0.5, 0.5, [(0, P.STAR, 0.25), (1, P.STAR, 0)]))
    s.circle(x, y, r, fill="#fbf4dc")
    for (dx, dy, rr) in ((-0.3, -0.2, 0.18), (0.25, 0.3, 0.12), (0.1, -0.45, 0.1)):
        s.circle(x + dx * r, y + dy * r, rr * r, fill="#e9dfc0")


def sun(s, x, y, r, col=P.GLOW):
    s.circle(x, y, r * 3, fill=s.rad(0.5, 0.5, 0.5, [(0, col, 0.6), (1, col, 0)]))
    s.circle(x, y, r, fill=col)


def city(s, w, base, seed, col=P.NIGHT1, lit=0.5, hmin=40, hmax=140):
    rnd = random.Random(seed)
    x = -10
    while x < w:
        bw = rnd.uniform(34, 80)
        bh = rnd.uniform(hmin, hmax)
        s.rect(x, base - bh, bw, bh + 2, fill=col)
        if rnd.random() < 0.3:
            s.rect(x + bw * 0.4, base - bh - 16, 3, 16, fill=col)
        for wy in range(int(base - bh + 10), int(base - 6), 14):
            for wx in range(int(x + 6), int(x + bw - 8), 12):
                if rnd.random() < lit * 0.45:
                    s.rect(wx, wy, 5, 6, fill=P.GLOW, fo=rnd.uniform(0.35, 0.8))
        x += bw + rnd.uniform(-6, 4)


def hills(s, w, y, amp, col, seed, n=5):
    rnd = random.Random(seed)
    d = "M0 %g " % y
    step = w / float(n)
    for i in range(n):
        x1 = (i + 0.5) * step
        x2 = (i + 1) * step
        d += "Q%g %g %g %g " % (x1, y - rnd.uniform(0.3, 1.0) * amp, x2, y)
    d += "V%g H0 Z" % (y + 400)
    s.path(d, fill=col)


def tree(s, x, y, h, crown, trunk=P.WOOD_DARK, blossom=None, seed=1):
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (x - 6, y, x - 3, y - h * 0.6, x + 3, y - h * 0.6,
           x + 6, y), fill=trunk, stroke=P.INK, sw=2)
    rnd = random.Random(seed)
    for i in range(7):
        cx = x + rnd.uniform(-h * 0.3, h * 0.3)
        cy = y - h * 0.65 + rnd.uniform(-h * 0.25, h * 0.15)
        s.circle(cx, cy, h * rnd.uniform(0.16, 0.24), fill=crown, stroke=P.INK, sw=2)
    if blossom:
        for i in range(26):
            cx = x + rnd.uniform(-h * 0.42, h * 0.42)
            cy = y - h * 0.65 + rnd.uniform(-h * 0.35, h * 0.2)
            s.circle(cx, cy, rnd.uniform(2, 4), fill=blossom, fo=0.9)


def pole_and_wires(s, x, top, base, w):
    s.rect(x - 5, top, 10, base - top, fill=P.NIGHT0)
    s.rect(x - 22, top + 16, 44, 5, fill=P.NIGHT0)
    s.rect(x - 16, top + 34, 32, 4, fill=P.NIGHT0)
    for (y0, sag) in ((top + 18, 40), (top + 35, 30)):
        s.path("M%g %g Q%g %g %g %g" % (-20, y0 + 30, x / 2.0, y0 + sag + 20, x - 20, y0),
               fill="none", stroke=P.NIGHT0, sw=1.6)
        s.path("M%g %g Q%g %g %g %g" % (x + 20, y0, (x + w) / 2.0, y0 + sag, w + 20, y0 + 24),
               fill="none", stroke=P.NIGHT0, sw=1.6)


def steam_wisps(s, x, y, n=3, h=60, sw=6, op=0.55):
    for i in range(n):
        xx = x + (i - (n - 1) / 2.0) * 22
        s.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g" % (
            xx, y, xx - 14, y - h * 0.3, xx + 14, y - h * 0.5, xx, y - h * 0.7,
            xx - 10, y - h * 0.85, xx + 6, y - h * 0.95, xx, y - h), fill="none",
            stroke=P.STEAM, sw=sw, so=op, lc="round")


def stall_outside(s, x, y, k=1.0, glow=True, noren_up=False, guests=()):
    """The cart stall seen from the lane; (x, y) is the middle of the ground line."""
    with s.group(tr=tr(x, y, s=k)):
        if glow:
            s.ellipse(0, -120, 300, 200, fill=s.rad(0.5, 0.5, 0.5, [(0, P.AMBER, 0.45),
                                                                   (1, P.AMBER, 0)]))
        s.ellipse(0, 4, 200, 16, fill=P.NIGHT0, fo=0.6)
        # posts and roof
        for px in (-150, 150):
            s.rect(px - 7, -300, 14, 300, fill=P.WOOD, stroke=P.INK, sw=2.4)
        s.path("M-190 -300 L190 -300 L172 -334 L-172 -334 Z", fill=P.WOOD_DARK, stroke=P.INK,
               sw=3, lj="round")
        s.rect(-196, -304, 392, 14, rx=3, fill=P.WOOD_MID, stroke=P.INK, sw=2.4)
        # inner light
        s.rect(-143, -290, 286, 170, fill=s.lin(0, 0, 0, 1, [(0, "#ffd88a"), (1, P.AMBER)]))
        # shelf with bottles
        s.rect(-143, -250, 286, 6, fill=P.WOOD_DARK)
        for i, bx in enumerate(range(-120, 120, 34)):
            c = [P.GREEN_DARK, P.RED_DARK, "#5a3424", P.NIGHT3][i % 4]
            s.rect(bx, -284, 14, 34, rx=4, fill=c, stroke=P.INK, sw=1.6)
            s.rect(bx + 4, -292, 6, 10, fill=c, stroke=P.INK, sw=1.4)
        # noren
        if not noren_up:
            for i in range(4):
                nx = -143 + i * 72
                s.path("M%g -290 H%g V-214 Q%g -208 %g -214 Z" % (nx + 2, nx + 70, nx + 36, nx + 2),
                       fill=P.NIGHT3, stroke=P.INK, sw=2)
            s.circle(0, -250, 18, fill="none", stroke=P.WHITE, sw=3)
            s.path("M-6 -258 L6 -258 L0 -268 Z", fill=P.WHITE)
            s.circle(0, -249, 5, fill=P.WHITE)
            s.rect(-5, -242, 10, 7, fill=P.WHITE)
        else:
            s.rect(-143, -296, 286, 10, fill=P.NIGHT3, stroke=P.INK, sw=2)
        # counter and cart body
        s.rect(-170, -124, 340, 18, rx=4, fill=P.WOOD_LIGHT, stroke=P.INK, sw=2.6)
        s.rect(-160, -106, 320, 70, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD)]),
               stroke=P.INK, sw=2.6)
        for yy in (-84, -62):
            s.line(-158, yy, 158, yy, stroke=P.WOOD_DARK, sw=1.6)
        # pot with steam
        s.rect(-60, -140, 120, 18, rx=5, fill="#9a98aa", stroke=P.INK, sw=2.4)
        steam_wisps(s, 0, -146, n=3, h=90, sw=7, op=0.6)
        # guests on their stools, backs to the lane
        n = len(guests)
        for i, gid in enumerate(guests):
            gx = -130 + i * (260.0 / (n - 1)) if n > 1 else 0
            k2 = 0.42 if n < 6 else 0.3
            s.rect(gx - 16 * k2 / 0.42, -40, 32 * k2 / 0.42, 40, fill=P.WOOD_DARK, stroke=P.INK,
                   sw=2)
            back_of_guest(s, people.GUESTS[gid], gx, -44, k2)
        # wheels
        for wx in (-110, 110):
            s.circle(wx, -22, 22, fill=P.WOOD_DARK, stroke=P.INK, sw=3)
            s.circle(wx, -22, 6, fill=P.WOOD_MID, stroke=P.INK, sw=2)
            for a in range(0, 180, 45):
                r = math.radians(a)
                s.line(wx - 18 * math.cos(r), -22 - 18 * math.sin(r), wx + 18 * math.cos(r),
                       -22 + 18 * math.sin(r), stroke=P.INK, sw=1.6)
        # lanterns
        lantern(s, -166, -250, 1.0, lit=glow)
        lantern(s, 166, -250, 1.0, lit=glow)


def back_of_guest(s, p, x, y, k):
    """A guest seen from behind, sitting; (x, y) is the seat line."""
    with s.group(tr=tr(x, y, s=k)):
        s.path("M-52 0 C-54 -60 -40 -92 0 -92 C40 -92 54 -60 52 0 Z", fill=p.sleeve,
               stroke=P.INK, sw=3)
        s.rect(-10, -108, 20, 20, fill=p.skin, stroke=P.INK, sw=2.4)
        with s.group(tr="translate(0 -140) scale(%g)" % people.HEAD_SCALE):
            p.hair(p, s, "back", 3)
            for side in (-1, 1):
                s.ellipse(side * 30, 4, 6, 8.5, fill=p.skin, stroke=P.INK, sw=2.6)
            s.path("M-31 0 C-31 -26 -18 -34 0 -34 C18 -34 31 -26 31 0 C31 22 15 36 0 36 C-15 36 "
                   "-31 22 -31 0 Z", fill=p.skin, stroke=P.INK, sw=2.6)
            s.path("M-32 6 C-37 -28 -18 -44 0 -44 C18 -44 37 -28 32 6 C26 16 -26 16 -32 6 Z",
                   fill=p.hair_col, stroke=P.INK,
                   sw=2.6)
            p.hair(p, s, "front", 3)


def figure(s, p, x, y, k, level=4, pose="stand", legs="#2d2a3a"):
    """A small full-body person standing with feet at (x, y)."""
    with s.group(tr=tr(x, y, s=k)):
        s.ellipse(0, 0, 46, 8, fill=P.INK, fo=0.3)
        with s.group(tr="translate(0 -262) scale(%g)" % people.HEAD_SCALE):
            p.hair(p, s, "back", level)
        for side in (-1, 1):
            s.path("M%g -96 L%g -4 L%g -4 L%g -96 Z" % (side * 4, side * 6, side * 26, side * 28),
                   fill=legs, stroke=P.INK, sw=3, lj="round")
            s.ellipse(side * 17, -4, 14, 6, fill=P.INK)
        s.path("M-44 -200 C-50 -160 -44 -120 -36 -90 L36 -90 C44 -120 50 -160 44 -200 "
               "C30 -212 -30 -212 -44 -200 Z", fill=p.sleeve, stroke=P.INK, sw=3, lj="round")
        s.path("M-14 -208 L0 -170 L14 -208 Z", fill=collar(p), stroke=P.INK, sw=2.4, lj="round")
        lw = 22

        def limb(*pts):
            d = "M%g %g" % pts[0] + "".join(" L%g %g" % q for q in pts[1:])
            s.path(d, fill="none", stroke=P.INK, sw=lw + 5, lc="round", lj="round")
            s.path(d, fill="none", stroke=p.sleeve, sw=lw, lc="round", lj="round")

        if pose == "wave":
            limb((-38, -190), (-46, -140), (-42, -100))
            limb((38, -190), (66, -230), (62, -280))
            hands = ((-42, -98), (62, -284))
        elif pose == "cross":
            limb((-38, -190), (-40, -140), (22, -150))
            limb((38, -190), (40, -138), (-22, -146))
            hands = ((24, -152), (-24, -148))
        elif pose == "hold":
            limb((-38, -190), (-46, -140), (-42, -100))
            limb((38, -190), (44, -146), (14, -140))
            hands = ((-42, -98), (14, -140))
        else:
            limb((-38, -190), (-46, -140), (-42, -100))
            limb((38, -190), (46, -140), (42, -100))
            hands = ((-42, -98), (42, -98))
        for hx, hy in hands:
            s.circle(hx, hy, 9, fill=p.hands, stroke=P.INK, sw=2.6)
        s.rect(-11, -222, 22, 18, fill=p.skin, stroke=P.INK, sw=2.6)
        with s.group(tr="translate(0 -262) scale(%g)" % people.HEAD_SCALE):
            p.head(s, level)


def collar(p):
    from .chara import collar_colour
    return collar_colour(p)


def arches(s, w, top, h, col="#6a3a2e", train=False, lit=True, seed=1):
    """A brick railway viaduct across the picture, with an optional train."""
    s.rect(0, top, w, h, fill=col)
    s.rect(0, top, w, 10, fill="#4a2a22")
    span = 96
    for x in range(-40, int(w) + span, span):
        s.path("M%g %g V%g A%g %g 0 0 1 %g %g V%g Z" % (x + 12, top + h, top + h * 0.45,
               span / 2 - 12, h * 0.35, x + span - 12, top + h * 0.45, top + h),
               fill=P.NIGHT0 if lit else "#2a1c22", fo=0.85)
    rnd = random.Random(seed)
    for i in range(26):
        x, y = rnd.uniform(0, w), rnd.uniform(top + 14, top + h * 0.4)
        s.rect(x, y, 12, 5, fill="#8a4a3a", fo=0.5)
    if train:
        s.rect(-10, top - 30, w * 0.8, 28, rx=6, fill="#3a4060", stroke=P.INK, sw=2)
        for x in range(0, int(w * 0.8) - 20, 26):
            s.rect(x, top - 24, 16, 12, rx=2, fill=P.GLOW, fo=0.9)
        s.line(-10, top - 4, w * 0.8, top - 4, stroke=P.INK, sw=2)


def person(key, skin, sleeve, hair, hair_col, female=False, age=0, extras=(), hands=None):
    """An extra for the stills (family, audience): drawn like the guests."""
    return people.Person(key, 200, 100, skin, None, sleeve, hair, hair_col, female=female,
                         age=age, extras=extras, hands=hands)
