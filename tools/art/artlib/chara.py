"""Guest pictures: counter (ch1), catalogue cards (ch2), review (ch3),
diary icons (ch4) and lock cells (ch5)."""

from .svg import Svg, tr
from . import palette as P
from . import people
from .emblems import padlock

CARD_W, CARD_H = 180, 200
ICON = 96
CELL_W, CELL_H = 480, 84


def counter(gid, level):
    return people.GUESTS[gid].draw(level)


def card(gid, level):
    """Catalogue button picture of guest gid at a familiarity level."""
    p = people.GUESTS[gid]
    s = Svg(CARD_W, CARD_H)
    card_back(s)
    k = min(0.8, (CARD_H - 26) / float(p.H))
    fw = people.W * k
    x = (CARD_W - fw) / 2
    y = CARD_H - 8 - p.H * k
    p.draw(level, s, dx=x, dy=y, scale=k)
    card_edge(s)
    return s


def card_back(s, locked=False):
    if locked:
        fill = s.lin(0, 0, 0, 1, [(0, "#3a3d57"), (1, "#25273a")])
    else:
        fill = s.lin(0, 0, 0, 1, [(0, P.NIGHT3), (0.7, P.NIGHT2), (1, "#3b2b3a")])
    s.rect(4, 4, CARD_W - 8, CARD_H - 8, rx=16, fill=fill)
    if not locked:
        s.circle(CARD_W / 2, 74, 70, fill=s.rad(0.5, 0.5, 0.5, [(0, P.AMBER, 0.55),
                                                                (1, P.AMBER, 0)]))


def card_edge(s):
    s.rect(4, 4, CARD_W - 8, CARD_H - 8, rx=16, fill="none", stroke=P.INK, sw=4)
    s.rect(9, 9, CARD_W - 18, CARD_H - 18, rx=12, fill="none", stroke=P.GOLD, sw=1.6, so=0.6)


def card_locked():
    s = Svg(CARD_W, CARD_H)
    card_back(s, locked=True)
    # the shape of a person, unknown yet
    s.circle(CARD_W / 2, 82, 30, fill="#4a4d68")
    s.path("M40 196 C40 130 140 130 140 196 Z", fill="#4a4d68")
    padlock(s, CARD_W / 2, 150, 1.5)
    card_edge(s)
    return s


def review_cleared():
    """Shown by the review prompt once the game is finished: the keeper beaming."""
    return people.KEEPER.draw(4)


# ----------------------------------------------------------------------------
def bust(s, p, cx, cy, r, level=3, silhouette=None):
    """Head and shoulders of person p inside the circle (cx, cy, r)."""
    k = r / 62.0
    # shoulders bounded by the circle's lower arc
    import math
    yb = cy + r * 0.42
    dx = math.sqrt(r * r - (yb - cy) ** 2)
    col = silhouette or p.sleeve
    p.bust = True
    with s.group(tr=tr(cx, cy - r * 0.06, s=k * people.HEAD_SCALE)):
        p.hair(p, s, "back", level) if not silhouette else None
    neck = silhouette or p.skin
    s.rect(cx - 10 * k, cy + r * 0.2, 20 * k, r * 0.4, fill=neck, stroke=P.INK,
           sw=2 if not silhouette else 0)
    s.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g A%g %g 0 0 1 %g %g Z" % (
        cx - dx, yb, cx - dx * 0.8, cy + r * 0.3, cx - r * 0.35, cy + r * 0.36, cx, cy + r * 0.38,
        cx + r * 0.35, cy + r * 0.36, cx + dx * 0.8, cy + r * 0.3, cx + dx, yb,
        r, r, cx - dx, yb), fill=col, stroke=P.INK if not silhouette else "none", sw=2.4)
    if not silhouette:
        # collar hint in the clothes' inner colour
        s.path("M%g %g L%g %g L%g %g Z" % (cx - r * 0.18, cy + r * 0.37, cx + r * 0.18,
               cy + r * 0.37, cx, cy + r * 0.7), fill=collar_colour(p), stroke=P.INK, sw=1.8)
    with s.group(tr=tr(cx, cy - r * 0.06, s=k * people.HEAD_SCALE)):
        if silhouette:
            s.path("M-31 0 C-31 -26 -18 -34 0 -34 C18 -34 31 -26 31 0 C31 22 15 36 0 36 "
                   "C-15 36 -31 22 -31 0 Z", fill=silhouette)
            s.circle(0, 2, 40, fill=silhouette)
        else:
            p.head(s, level)
    p.bust = False


def collar_colour(p):
    return {"salaryman": P.WHITE, "comedian": "#f2c94c", "kiosk_keeper": P.CREAM,
            "radio_voice": P.CREAM, "nurse": "#9cc7e0", "taxi_driver": P.WHITE,
            "moth_student": "#4f6b4a", "piano_tuner": "#3a3a46", "baker": "#f4f1ea",
            "keeper": P.WHITE}.get(p.key, P.WHITE)


def diary_icon(gid):
    """Round face icon; gid -1 is the keeper."""
    p = people.KEEPER if gid < 0 else people.GUESTS[gid]
    s = Svg(ICON, ICON)
    c = ICON / 2
    s.circle(c, c, 44, fill=s.lin(0, 0, 0, 1, [(0, P.NIGHT3), (1, P.NIGHT2)]))
    s.circle(c, c - 8, 34, fill=s.rad(0.5, 0.5, 0.5, [(0, P.AMBER, 0.5), (1, P.AMBER, 0)]))
    bust(s, p, c, c, 44, level=3)
    s.circle(c, c, 44, fill="none", stroke=P.INK, sw=4)
    s.circle(c, c, 40, fill="none", stroke=P.GOLD, sw=1.6, so=0.6)
    return s


def lock_cell(gid):
    """A locked grumble cell; gid -1 draws a blank lock, otherwise the guest
    whose visits open it, in shadow."""
    s = Svg(CELL_W, CELL_H)
    s.rect(3, 3, CELL_W - 6, CELL_H - 6, rx=14, fill=s.lin(0, 0, 0, 1, [(0, "#55586e"),
                                                                         (1, "#3d3f52")]),
           stroke=P.INK, sw=3)
    s.rect(9, 9, CELL_W - 18, CELL_H - 18, rx=10, fill="none", stroke=P.GREY_LIGHT, sw=1.4,
           so=0.4, stroke_dasharray="6 5")
    padlock(s, 44, 42, 1.6)
    r = 30
    cx, cy = CELL_W - 50, CELL_H / 2
    s.circle(cx, cy, r + 2, fill="#2e3042", stroke=P.INK, sw=2.4)
    if gid < 0:
        s.circle(cx, cy - 6, 11, fill="#4b4e66")
        s.path("M%g %g C%g %g %g %g %g %g Z" % (cx - 20, cy + 22, cx - 20, cy + 4, cx + 20,
               cy + 4, cx + 20, cy + 22), fill="#4b4e66")
    else:
        bust(s, people.GUESTS[gid], cx, cy, r, level=3)
        s.circle(cx, cy, r + 1, fill="#2e3042", fo=0.45)
    s.circle(cx, cy, r + 2, fill="none", stroke=P.INK, sw=2.4)
    return s
