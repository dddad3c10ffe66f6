"""Scene art under Textures/ui: counter pieces, buttons, tabs, popups,
conversation windows, paging and switches.  Sizes are native layout units;
the README lists each picture and what it is for."""

import math

from .svg import Svg, tr
from . import palette as P
from .glyphs import draw_text
from .emblems import lantern, sparkle, check, padlock
from .foods import draw_food
from . import chara, oden


# --------------------------------------------------------------------------
# shared shapes

def plate_button(s, x, y, w, h, top, bottom, r=None, edge=P.INK, depth=6):
    """A raised rounded button: shadow, body gradient, rim highlight."""
    r = h / 2.0 if r is None else r
    s.rect(x, y + depth, w, h - depth, rx=r, fill=P.INK, fo=0.45)
    s.rect(x, y, w, h - depth, rx=r, fill=s.lin(0, 0, 0, 1, [(0, top), (1, bottom)]),
           stroke=edge, sw=3)
    s.rect(x + 6, y + 4, w - 12, (h - depth) * 0.38, rx=min(r, (h - depth) * 0.19),
           fill=P.WHITE, fo=0.22)


def round_token(s, c, r, ring=P.RED, face=P.PAPER):
    s.circle(c, c + 5, r, fill=P.INK, fo=0.4)
    s.circle(c, c, r, fill=s.lin(0, 0, 0, 1, [(0, "#e8664a"), (1, P.RED_DARK)]) if ring == P.RED
             else s.lin(0, 0, 0, 1, [(0, P.NIGHT4), (1, P.NIGHT2)]), stroke=P.INK, sw=3.5)
    s.circle(c, c, r - 9, fill=s.lin(0, 0, 0, 1, [(0, P.WHITE), (1, face)]), stroke=P.INK,
             sw=2.4)
    s.path("M%g %g A%g %g 0 0 1 %g %g" % (c - r + 5, c - 6, r - 5, r - 5, c + r - 5, c - 6),
           fill="none", stroke=P.WHITE, sw=2.4, so=0.35, lc="round")


def paper_panel(s, x, y, w, h, frame=12, r=24):
    s.rect(x, y + 8, w, h - 8, rx=r, fill=P.INK, fo=0.4)
    s.rect(x, y, w, h - 8, rx=r, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD)]),
           stroke=P.INK, sw=3.5)
    s.rect(x + frame, y + frame, w - 2 * frame, h - 8 - 2 * frame, rx=r - frame / 2,
           fill=s.lin(0, 0, 0, 1, [(0, P.CREAM), (1, P.PAPER)]), stroke=P.INK, sw=2.4)
    s.rect(x + frame + 7, y + frame + 7, w - 2 * frame - 14, h - 8 - 2 * frame - 14,
           rx=r - frame, fill="none", stroke=P.PAPER_DARK, sw=2)
    for (cx, cy) in ((x + frame / 2 + 1, y + frame / 2 + 1), (x + w - frame / 2 - 1, y + frame / 2 + 1),
                     (x + frame / 2 + 1, y + h - 8 - frame / 2 - 1),
                     (x + w - frame / 2 - 1, y + h - 8 - frame / 2 - 1)):
        s.circle(cx, cy, 3.2, fill=P.GOLD, stroke=P.INK, sw=1.2)


def bubble(s, x0, y0, x1, y1, r, tip, fill, edge=P.INK, tw=30, sw=3):
    """Rounded box with a tail from the bottom edge to tip=(x, y)."""
    tx, ty = tip
    bx = min(max(tx, x0 + r + tw / 2), x1 - r - tw / 2)
    d = "M%g %g H%g A%g %g 0 0 1 %g %g V%g A%g %g 0 0 1 %g %g H%g L%g %g L%g %g H%g " \
        "A%g %g 0 0 1 %g %g V%g A%g %g 0 0 1 %g %g Z" % (
            x0 + r, y0, x1 - r, r, r, x1, y0 + r, y1 - r, r, r, x1 - r, y1, bx + tw / 2,
            tx, ty, bx - tw / 2, y1, x0 + r, r, r, x0, y1 - r, y0 + r, r, r, x0 + r, y0)
    s.path(d, fill=fill, stroke=edge, sw=sw, lj="round")
    return d


# --------------------------------------------------------------------------
# counter pieces

POT_W, POT_H = 620, 240
POT_FRONT_TOP = 150


def pot():
    s = Svg(POT_W, POT_H)
    steel = s.lin(0, 0, 0, 1, [(0, "#d8d6e2"), (0.5, "#9a98aa"), (1, "#6c6a7e")])
    s.rect(4, 14, POT_W - 8, POT_H - 18, rx=26, fill=steel, stroke=P.INK, sw=3.5)
    s.rect(18, 30, POT_W - 36, 150, rx=16, fill=s.lin(0, 0, 0, 1, [
        (0, P.BROTH_DARK), (0.25, P.BROTH), (1, P.BROTH_LIGHT)]), stroke=P.INK, sw=2.6)
    # dividers of the compartments
    for x in (168, 310, 452):
        s.line(x, 32, x - 8, 178, stroke="#c9c7d6", sw=4)
        s.line(x, 32, x - 8, 178, stroke=P.INK, sw=1.2, so=0.5)
    s.line(20, 92, POT_W - 20, 92, stroke="#c9c7d6", sw=3, so=0.7)
    # shine on the broth
    s.path("M60 70 Q200 58 320 66 Q450 74 560 62", fill="none", stroke=P.GLOW, sw=3, so=0.45,
           lc="round")
    for (x, y) in ((120, 120), (260, 136), (400, 112), (520, 128), (200, 90)):
        s.ellipse(x, y, 14, 4, fill=P.GLOW, fo=0.3)
    s.rect(4, 14, POT_W - 8, 22, rx=11, fill="#ecebf2", stroke=P.INK, sw=2.4)
    # the front wall, also given alone as pot_front
    _pot_front(s, POT_FRONT_TOP)
    return s


def _pot_front(s, y):
    s.path("M4 %g H%g V%g A22 22 0 0 1 %g %g H26 A22 22 0 0 1 4 %g Z" % (
        y, POT_W - 4, y + 64, POT_W - 26, y + 86, y + 64),
        fill=s.lin(0, 0, 0, 1, [(0, "#f0eff6"), (0.2, "#b9b7c8"), (1, "#6c6a7e")]),
        stroke=P.INK, sw=3.5, lj="round")
    s.line(12, y + 4, POT_W - 12, y + 4, stroke=P.WHITE, sw=3, so=0.7)
    for x in range(40, POT_W - 20, 90):
        s.circle(x, y + 44, 3.4, fill="#dcdbe6", stroke=P.INK, sw=1.2)
    s.path("M30 %g H%g" % (y + 70, POT_W - 30), fill="none", stroke=P.INK, sw=1.4, so=0.3)


def pot_front():
    s = Svg(POT_W, 90)
    _pot_front(s, 0)
    return s


def pot_gauge_frame():
    s = Svg(340, 56)
    s.rect(2, 6, 336, 48, rx=24, fill=P.INK, fo=0.4)
    s.rect(2, 2, 336, 46, rx=23, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD_DARK)]),
           stroke=P.INK, sw=3)
    s.rect(56, 13, 272, 24, rx=12, fill=P.NIGHT0, stroke=P.INK, sw=2)
    # a little pot with steam at the left end
    s.circle(27, 25, 20, fill=P.CREAM, stroke=P.INK, sw=2.4)
    s.path("M14 22 H40 L37 34 Q27 39 17 34 Z", fill="#9a98aa", stroke=P.INK, sw=2, lj="round")
    s.rect(12, 19, 30, 5, rx=2.5, fill="#d8d6e2", stroke=P.INK, sw=1.6)
    for x in (21, 29):
        s.path("M%g 16 Q%g 12 %g 9 Q%g 6 %g 3" % (x, x - 3, x, x + 3, x), fill="none",
               stroke=P.GREY, sw=1.8, lc="round")
    return s


def pot_gauge_fill():
    s = Svg(268, 20)
    s.rect(0, 0, 268, 20, rx=10, fill=s.lin(0, 0, 1, 0, [(0, P.RED), (0.6, P.AMBER),
                                                          (1, P.GOLD)]))
    s.rect(6, 3, 256, 5, rx=2.5, fill=P.WHITE, fo=0.4)
    return s


def steam():
    s = Svg(160, 140)
    for (x, y, r) in ((80, 80, 52), (46, 92, 36), (116, 90, 38), (70, 50, 36), (104, 56, 30)):
        s.circle(x, y, r, fill=s.rad(0.5, 0.5, 0.5, [(0, P.STEAM, 0.55), (0.6, P.STEAM, 0.3),
                                                     (1, P.STEAM, 0)]))
    return s


def coin():
    s = Svg(64, 64)
    s.circle(32, 34, 29, fill=P.INK, fo=0.35)
    s.circle(32, 31, 29, fill=s.lin(0, 0, 1, 1, [(0, "#ffe9a0"), (0.5, P.GOLD), (1, "#c98a1c")]),
             stroke=P.INK, sw=3)
    s.circle(32, 31, 21, fill="none", stroke="#b87f1a", sw=2.4)
    s.rect(25, 24, 14, 14, rx=1.5, fill=P.NIGHT1, stroke=P.INK, sw=2.4)
    s.path("M14 22 A20 20 0 0 1 26 12", fill="none", stroke=P.WHITE, sw=3, so=0.7, lc="round")
    return s


def digit(n):
    s = Svg(40, 56)
    draw_text(s, str(n), 20, 6, 44, fill=P.CREAM, ink=P.INK, weight=6.8, outline=3.2)
    return s


def money_plate():
    s = Svg(320, 80)
    s.rect(2, 8, 316, 70, rx=18, fill=P.INK, fo=0.4)
    s.rect(2, 2, 316, 70, rx=18, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD_DARK)]),
           stroke=P.INK, sw=3)
    s.rect(74, 12, 232, 50, rx=10, fill=P.NIGHT1, stroke=P.INK, sw=2)
    s.rect(78, 15, 224, 8, rx=4, fill=P.WHITE, fo=0.08)
    with s.group(tr="translate(6 5) scale(0.97)"):
        s.circle(32, 34, 29, fill=P.INK, fo=0.35)
        s.circle(32, 31, 26, fill=s.lin(0, 0, 1, 1, [(0, "#ffe9a0"), (0.5, P.GOLD),
                                                      (1, "#c98a1c")]), stroke=P.INK, sw=3)
        s.rect(26, 25, 12, 12, rx=1.5, fill=P.NIGHT1, stroke=P.INK, sw=2.2)
    return s


# --------------------------------------------------------------------------
# tabs and buttons

TAB = 120


def _tab(icon):
    s = Svg(TAB, TAB)
    round_token(s, TAB / 2, 54)
    icon(s, TAB / 2, TAB / 2)
    return s


def _icon_purchase(s, x, y):
    # a basket of foods
    draw_food(s, 3, x - 12, y - 8, 0.42, rot=-12)
    draw_food(s, 2, x + 12, y - 10, 0.42, rot=18)
    draw_food(s, 1, x, y - 4, 0.4)
    s.path("M%g %g H%g L%g %g Q%g %g %g %g Z" % (x - 30, y, x + 30, x + 22, y + 24, x, y + 30,
           x - 22, y + 24), fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_LIGHT), (1, P.WOOD)]),
           stroke=P.INK, sw=2.6, lj="round")
    for i in range(-2, 3):
        s.line(x + i * 10, y + 2, x + i * 8, y + 26, stroke=P.WOOD_DARK, sw=1.6)
    s.line(x - 28, y + 10, x + 28, y + 10, stroke=P.WOOD_DARK, sw=1.6)
    s.rect(x - 33, y - 4, 66, 8, rx=4, fill=P.WOOD_MID, stroke=P.INK, sw=2.2)


def _icon_guests(s, x, y):
    for (dx, col, k) in ((13, P.NIGHT4, 0.85), (-9, P.RED, 1.0)):
        with s.group(tr=tr(x + dx, y, s=k)):
            s.circle(0, -10, 11, fill=P.SKIN[0], stroke=P.INK, sw=2.4)
            s.path("M-9 -16 Q0 -26 9 -16 Q4 -19 -9 -14 Z", fill=P.INK)
            s.path("M-20 24 C-20 4 20 4 20 24 Z", fill=col, stroke=P.INK, sw=2.4, lj="round")


def _icon_diary(s, x, y):
    s.rect(x - 22, y - 28, 42, 54, rx=4, fill=P.NIGHT3, stroke=P.INK, sw=2.6)
    s.rect(x - 16, y - 28, 36, 54, rx=3, fill=P.CREAM, stroke=P.INK, sw=2.2)
    for yy in (-16, -6, 4, 14):
        s.line(x - 10, y + yy, x + 14, y + yy, stroke=P.PAPER_DARK, sw=2)
    s.rect(x - 24, y - 26, 6, 50, rx=2, fill=P.RED, stroke=P.INK, sw=1.8)
    with s.group(tr=tr(x + 14, y - 2, rot=35)):
        s.rect(-3.5, -30, 7, 40, rx=2, fill=P.WOOD_MID, stroke=P.INK, sw=2)
        s.path("M-3.5 10 L0 22 L3.5 10 Z", fill=P.INK)


def _icon_foods(s, x, y):
    # the classic oden skewer: triangle, ball, square
    s.line(x, y - 34, x, y + 34, stroke=P.INK, sw=6)
    s.line(x, y - 34, x, y + 34, stroke="#e2c489", sw=3)
    s.path("M%g %g L%g %g L%g %g Z" % (x, y - 30, x + 14, y - 8, x - 14, y - 8), fill="#7b7180",
           stroke=P.INK, sw=2.4, lj="round")
    s.circle(x, y + 4, 10, fill="#e1a55a", stroke=P.INK, sw=2.4)
    s.rect(x - 11, y + 16, 22, 16, rx=3, fill="#fdfaf1", stroke=P.INK, sw=2.4)


def _icon_settings(s, x, y):
    n = 8
    d = ""
    for i in range(n * 4):
        a = 2 * math.pi * i / (n * 4)
        r = 30 if (i % 4) in (0, 1) else 23
        px, py = x + r * math.cos(a + 0.2), y + r * math.sin(a + 0.2)
        d += ("M" if i == 0 else "L") + "%.2f %.2f " % (px, py)
    s.path(d + "Z", fill=s.lin(0, 0, 0, 1, [(0, "#c9c8d2"), (1, "#7d7c8a")]), stroke=P.INK,
           sw=2.6, lj="round")
    s.circle(x, y, 10, fill=P.CREAM, stroke=P.INK, sw=2.6)


def tab_purchase():
    return _tab(_icon_purchase)


def tab_guests():
    return _tab(_icon_guests)


def tab_diary():
    return _tab(_icon_diary)


def tab_foods():
    return _tab(_icon_foods)


def tab_settings():
    return _tab(_icon_settings)


def btn_close():
    s = Svg(80, 80)
    s.circle(40, 44, 34, fill=P.INK, fo=0.4)
    s.circle(40, 40, 34, fill=s.lin(0, 0, 0, 1, [(0, "#ef6a4c"), (1, P.RED_DARK)]),
             stroke=P.INK, sw=3)
    s.path("M28 28 L52 52 M52 28 L28 52", fill="none", stroke=P.INK, sw=11, lc="round")
    s.path("M28 28 L52 52 M52 28 L28 52", fill="none", stroke=P.CREAM, sw=6.5, lc="round")
    s.path("M16 32 A25 25 0 0 1 34 14", fill="none", stroke=P.WHITE, sw=3, so=0.4, lc="round")
    return s


def btn_back():
    s = Svg(112, 80)
    plate_button(s, 3, 4, 106, 74, P.NIGHT4, P.NIGHT2, r=26)
    d = "M70 37 H42 M54 23 L40 37 L54 51"
    s.path(d, fill="none", stroke=P.INK, sw=11, lc="round", lj="round")
    s.path(d, fill="none", stroke=P.CREAM, sw=6.5, lc="round", lj="round")
    return s


def btn_ok():
    s = Svg(220, 84)
    plate_button(s, 3, 3, 214, 78, P.GOLD, P.AMBER)
    s.circle(110, 38, 22, fill=P.CREAM, stroke=P.INK, sw=2.6)
    check(s, 110, 39, 1.5, col=P.RED)
    return s


def btn_cancel():
    s = Svg(220, 84)
    plate_button(s, 3, 3, 214, 78, P.NIGHT4, P.NIGHT2)
    s.circle(110, 38, 22, fill=P.CREAM, stroke=P.INK, sw=2.6)
    s.path("M101 29 L119 47 M119 29 L101 47", fill="none", stroke=P.NIGHT2, sw=5, lc="round")
    return s


def btn_wide_red():
    s = Svg(280, 88)
    plate_button(s, 3, 3, 274, 82, "#ef6a4c", P.RED_DARK)
    return s


def btn_wide_amber():
    s = Svg(280, 88)
    plate_button(s, 3, 3, 274, 82, P.GOLD, P.AMBER)
    return s


def btn_wide_indigo():
    s = Svg(280, 88)
    plate_button(s, 3, 3, 274, 82, P.NIGHT4, P.NIGHT2)
    return s


def btn_buy():
    s = Svg(300, 100)
    plate_button(s, 3, 3, 294, 94, "#ef6a4c", P.RED_DARK, r=30)
    # coins stacked by the money (text goes right of x = 96)
    for i, (x, y) in enumerate(((44, 60), (44, 50), (44, 40), (62, 58))):
        s.ellipse(x, y, 18, 7, fill=s.lin(0, 0, 0, 1, [(0, "#ffe9a0"), (1, "#c98a1c")]),
                  stroke=P.INK, sw=2.2)
    s.ellipse(44, 40, 7, 2.6, fill="#b87f1a")
    return s


def btn_reward():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.8), (1, P.AMBER, 0)]))
    s.rect(26, 54, 76, 52, rx=6, fill=s.lin(0, 0, 0, 1, [(0, "#ef6a4c"), (1, P.RED_DARK)]),
           stroke=P.INK, sw=3)
    s.rect(20, 40, 88, 20, rx=5, fill="#e8553c", stroke=P.INK, sw=3)
    s.rect(56, 40, 16, 66, fill=P.GOLD, stroke=P.INK, sw=2.4)
    s.path("M64 40 C50 20 30 28 44 40 Z M64 40 C78 20 98 28 84 40 Z", fill=P.GOLD, stroke=P.INK,
           sw=2.4, lj="round")
    # a play mark: the gift comes with a short video
    s.circle(100, 100, 18, fill=P.NIGHT2, stroke=P.INK, sw=2.6)
    s.path("M94 91 L109 100 L94 109 Z", fill=P.CREAM, lj="round")
    sparkle(s, 22, 26, 7)
    sparkle(s, 108, 24, 5)
    return s


def btn_help():
    s = Svg(80, 80)
    s.circle(40, 44, 34, fill=P.INK, fo=0.4)
    s.circle(40, 40, 34, fill=s.lin(0, 0, 0, 1, [(0, P.NIGHT4), (1, P.NIGHT2)]), stroke=P.INK,
             sw=3)
    draw_text(s, "?", 40, 19, 40, fill=P.CREAM, ink=P.INK, weight=6.5, outline=2.6)
    return s


def btn_ending():
    s = Svg(220, 84)
    plate_button(s, 3, 3, 214, 78, P.GOLD, P.AMBER)
    lantern(s, 84, 38, 0.62)
    s.circle(136, 38, 20, fill=P.NIGHT2, stroke=P.INK, sw=2.6)
    s.path("M130 28 L147 38 L130 48 Z", fill=P.CREAM, lj="round")
    return s


# --------------------------------------------------------------------------
# frames and windows

def popup_frame():
    s = Svg(560, 720)
    paper_panel(s, 4, 4, 552, 712)
    return s


def dialog_frame():
    s = Svg(520, 360)
    paper_panel(s, 4, 4, 512, 352)
    return s


def card_frame():
    """The dialog frame at the welcome-back card's height."""
    s = Svg(520, 460)
    paper_panel(s, 4, 4, 512, 452)
    return s


def panel():
    s = Svg(600, 920)
    paper_panel(s, 4, 4, 592, 912, frame=14, r=28)
    return s


def popup_title():
    s = Svg(480, 96)
    s.path("M4 30 L60 30 L60 84 L4 84 L22 57 Z", fill=P.RED_DARK, stroke=P.INK, sw=3, lj="round")
    s.path("M476 30 L420 30 L420 84 L476 84 L458 57 Z", fill=P.RED_DARK, stroke=P.INK, sw=3,
           lj="round")
    s.path("M44 84 L60 96 L60 84 Z M436 84 L420 96 L420 84 Z", fill=P.INK)
    s.rect(40, 8, 400, 76, rx=8, fill=s.lin(0, 0, 0, 1, [(0, "#ef6a4c"), (1, P.RED)]),
           stroke=P.INK, sw=3)
    s.rect(50, 16, 380, 60, rx=5, fill="none", stroke=P.GOLD, sw=2, so=0.8)
    sparkle(s, 70, 46, 7)
    sparkle(s, 410, 46, 7)
    return s


def titlebar():
    s = Svg(560, 104)
    s.path("M0 8 H510 L550 52 L510 96 H0 Z", fill=P.INK, fo=0.4)
    s.path("M0 2 H506 L546 46 L506 90 H0 Z", fill=s.lin(0, 0, 0, 1, [(0, P.NIGHT3), (1, P.NIGHT1)]),
           stroke=P.INK, sw=3, lj="round")
    s.path("M0 80 H516", fill="none", stroke=P.WOOD_MID, sw=6)
    s.path("M0 14 H500", fill="none", stroke=P.WHITE, sw=2, so=0.15)
    s.rect(0, 2, 16, 88, fill=P.RED, stroke=P.INK, sw=2.4)
    lantern(s, 56, 44, 0.72)
    return s


def dim():
    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, fill=P.NIGHT0, fo=0.72)
    return s


def talk_guest():
    s = Svg(260, 124)
    s.rect(6, 10, 248, 92, rx=26, fill=P.INK, fo=0.3)
    bubble(s, 6, 5, 254, 95, 26, (118, 121), s.lin(0, 0, 0, 1, [(0, P.WHITE), (1, P.CREAM)]))
    s.path("M30 18 Q70 11 110 13", fill="none", stroke=P.WHITE, sw=4, so=0.9, lc="round")
    return s


def talk_oyaji():
    s = Svg(260, 112)
    s.rect(6, 10, 248, 82, rx=10, fill=P.INK, fo=0.3)
    bubble(s, 6, 5, 254, 87, 10, (212, 110), s.lin(0, 0, 0, 1, [(0, "#fff0cf"), (1, "#f5d9a4")]),
           tw=26)
    s.rect(13, 12, 234, 68, rx=6, fill="none", stroke=P.WOOD_MID, sw=2, so=0.7)
    # the keeper's headband mark, big enough to read, in a corner of its own:
    # the text goes right of x 52 (src/scenes/GameScenes.cpp)
    with s.group(tr="translate(28 34)"):
        s.circle(0, 0, 20, fill=P.NIGHT3, stroke=P.INK, sw=2.6)
        s.circle(0, 3, 12, fill=P.SKIN[1], stroke=P.INK, sw=1.8)
        s.path("M-14 -4 Q0 -11 14 -4 L14 2 Q0 -5 -14 2 Z", fill=P.WHITE, stroke=P.INK, sw=1.4)
        s.path("M12 -3 L19 -8 L18 0 Z", fill=P.WHITE, stroke=P.INK, sw=1.2)
        for x in (-4.5, 4.5):
            s.line(x - 2, 5, x + 2, 5, stroke=P.INK, sw=1.8)
    return s


def talk_bill():
    s = Svg(260, 136)
    zig = "".join("L%g %g " % (250 - i * 12, 118 + (6 if i % 2 else 0)) for i in range(1, 21))
    d = "M10 8 H250 V118 " + zig + "L10 118 Z"
    s.path(d, fill=P.INK, fo=0.3, tr="translate(0 5)")
    s.path(d, fill=s.lin(0, 0, 0, 1, [(0, P.WHITE), (1, P.PAPER)]), stroke=P.INK, sw=3,
           lj="round")
    # a header strip with the coin and the red seal; the text goes below
    # y 44 (src/scenes/GameScenes.cpp), so neither covers a word
    s.line(22, 42, 238, 42, stroke=P.PAPER_DARK, sw=2)
    for y in (76, 104):
        s.line(30, y, 230, y, stroke=P.PAPER_DARK, sw=1.4, stroke_dasharray="4 5", so=0.7)
    s.circle(226, 25, 13, fill="none", stroke=P.RED, sw=3, so=0.85)
    s.rect(219.5, 18.5, 13, 13, rx=2, fill="none", stroke=P.RED, sw=2.2, so=0.85)
    with s.group(tr="translate(18 11) scale(0.44)"):
        s.circle(32, 31, 26, fill=P.GOLD, stroke=P.INK, sw=4)
        s.rect(25, 24, 14, 14, rx=1.5, fill=P.NIGHT1)
    return s


def talk_advice():
    s = Svg(260, 136)
    s.rect(6, 10, 248, 98, rx=30, fill=P.AMBER, fo=0.35)
    bubble(s, 6, 5, 254, 101, 30, (130, 132), s.rad(0.5, 0.4, 0.7, [(0, P.WHITE), (0.6, "#fff4cf"),
                                                                    (1, P.GLOW)]))
    s.rect(14, 13, 232, 80, rx=24, fill="none", stroke=P.GOLD, sw=2.4, so=0.9)
    sparkle(s, 22, 18, 9)
    sparkle(s, 240, 86, 7)
    sparkle(s, 236, 16, 5)
    return s


def still_frame():
    s = Svg(576, 360)
    s.rect(2, 6, 572, 352, rx=12, fill=P.INK, fo=0.4)
    s.rect(2, 2, 572, 352, rx=12, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD_DARK)]),
           stroke=P.INK, sw=3)
    s.rect(14, 14, 548, 332, rx=4, fill=P.NIGHT0, stroke=P.INK, sw=2.4)
    return s


# --------------------------------------------------------------------------
# paging, switches, settings icons

def dot(on):
    s = Svg(28, 28)
    if on:
        s.circle(14, 14, 13, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.9), (1, P.AMBER, 0)]))
        s.circle(14, 14, 8, fill=P.GOLD, stroke=P.INK, sw=2.2)
        s.circle(12, 12, 2.6, fill=P.WHITE, fo=0.8)
    else:
        s.circle(14, 14, 7, fill=P.NIGHT3, stroke=P.INK, sw=2.2)
    return s


def _arrow(rot):
    s = Svg(64, 96) if rot in (0, 180) else Svg(96, 64)
    w, h = s.w, s.h
    with s.group(tr="translate(%g %g) rotate(%g)" % (w / 2, h / 2, rot)):
        d = "M-12 -30 L16 0 L-12 30"
        s.path(d, fill="none", stroke=P.INK, sw=22, lc="round", lj="round", tr="translate(0 3)",
               so=0.4)
        s.path(d, fill="none", stroke=P.INK, sw=22, lc="round", lj="round")
        s.path(d, fill="none", stroke=P.AMBER, sw=14, lc="round", lj="round")
        s.path("M-12 -30 L16 0", fill="none", stroke=P.GLOW, sw=5, lc="round", so=0.8)
    return s


def arrow_right():
    return _arrow(0)


def arrow_left():
    return _arrow(180)


def arrow_down():
    return _arrow(90)


def arrow_up():
    return _arrow(-90)


def switch(on):
    s = Svg(150, 64)
    s.rect(3, 7, 144, 54, rx=27, fill=P.INK, fo=0.35)
    if on:
        track = s.lin(0, 0, 0, 1, [(0, P.AMBER), (1, "#d9802a")])
    else:
        track = s.lin(0, 0, 0, 1, [(0, "#3a3f62"), (1, P.NIGHT2)])
    s.rect(3, 3, 144, 54, rx=27, fill=track, stroke=P.INK, sw=3)
    kx = 118 if on else 32
    if on:
        s.path("M26 30 L38 40 L56 20", fill="none", stroke=P.CREAM, sw=5, lc="round",
               lj="round")
    else:
        s.circle(112, 30, 10, fill="none", stroke=P.GREY, sw=4)
    s.circle(kx, 33, 23, fill=P.INK, fo=0.35)
    s.circle(kx, 30, 23, fill=s.lin(0, 0, 0, 1, [(0, P.WHITE), (1, P.PAPER)]), stroke=P.INK,
             sw=2.6)
    return s


def switch_dot(on):
    s = Svg(36, 36)
    if on:
        s.circle(18, 18, 17, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.9), (1, P.AMBER, 0)]))
        s.circle(18, 18, 10, fill=P.RED, stroke=P.INK, sw=2.4)
        s.circle(15, 15, 3, fill=P.GLOW)
    else:
        s.circle(18, 18, 10, fill="#4b4e66", stroke=P.INK, sw=2.4)
    return s


def _settings_icon(draw):
    s = Svg(72, 72)
    s.circle(36, 38, 32, fill=P.INK, fo=0.35)
    s.circle(36, 36, 32, fill=s.lin(0, 0, 0, 1, [(0, P.WHITE), (1, P.PAPER)]), stroke=P.INK,
             sw=3)
    draw(s)
    return s


def icon_music():
    def d(s):
        s.path("M30 48 V20 L50 15 V43", fill="none", stroke=P.INK, sw=4, lj="round")
        s.ellipse(25, 48, 7, 5.5, fill=P.INK, tr="rotate(-20 25 48)")
        s.ellipse(45, 43, 7, 5.5, fill=P.INK, tr="rotate(-20 45 43)")
    return _settings_icon(d)


def icon_se():
    def d(s):
        s.path("M16 30 H25 L37 20 V52 L25 42 H16 Z", fill=P.INK, lj="round")
        s.path("M43 28 Q48 36 43 44 M49 22 Q58 36 49 50", fill="none", stroke=P.INK, sw=3.4,
               lc="round")
    return _settings_icon(d)


def icon_bell():
    def d(s):
        s.path("M22 46 C24 40 22 22 36 20 C50 22 48 40 50 46 Z", fill=P.GOLD, stroke=P.INK,
               sw=3, lj="round")
        s.rect(18, 45, 36, 5, rx=2.5, fill=P.INK)
        s.circle(36, 53, 4, fill=P.INK)
        s.circle(36, 18, 3, fill=P.INK)
    return _settings_icon(d)


# --------------------------------------------------------------------------
# list pieces

def diary_entry(blank):
    s = Svg(600, 120)
    s.rect(3, 8, 594, 108, rx=16, fill=P.INK, fo=0.3)
    s.rect(3, 3, 594, 108, rx=16, fill=s.lin(0, 0, 0, 1, [(0, P.CREAM), (1, P.PAPER)]) if not blank
           else s.lin(0, 0, 0, 1, [(0, "#d9cdb3"), (1, "#c4b696")]), stroke=P.INK, sw=3)
    for y in (20, 40, 60, 80, 100):
        s.circle(14, y, 3, fill=P.WOOD_MID, fo=0.7)
    if blank:
        s.circle(64, 57, 40, fill="none", stroke=P.INK, sw=2.2, so=0.3, stroke_dasharray="6 6")
        s.rect(116, 17, 468, 80, rx=16, fill="none", stroke=P.INK, sw=2.2, so=0.3,
               stroke_dasharray="8 7")
        draw_text(s, "?", 64, 40, 34, fill=P.PAPER_DARK, ink=None, weight=6)
    return s


def guchi_blank():
    s = Svg(480, 84)
    s.rect(3, 7, 474, 76, rx=16, fill=P.INK, fo=0.3)
    s.rect(3, 3, 474, 76, rx=16, fill=s.lin(0, 0, 0, 1, [(0, "#cfc7b4"), (1, "#b3a98f")]),
           stroke=P.INK, sw=3)
    s.rect(78, 11, 390, 60, rx=10, fill="none", stroke=P.INK, sw=2, so=0.3, stroke_dasharray="8 7")
    s.circle(42, 40, 28, fill="#a89e84", stroke=P.INK, sw=2.4)
    draw_text(s, "?", 42, 25, 30, fill=P.CREAM, ink=None, weight=6)
    return s


def weight_tab(n):
    """Tab of the grumble lists by weight: one, two or three flames."""
    s = Svg(180, 72)
    s.path("M4 70 V22 Q4 4 22 4 H158 Q176 4 176 22 V70 Z", fill=s.lin(0, 0, 0, 1, [
        (0, ["#fff4c4", "#ffe2bd", "#ffd2c4"][n - 1]), (1, ["#e2b640", "#e08a3a", P.RED][n - 1])]),
        stroke=P.INK, sw=3, lj="round")
    for i in range(n):
        x = 90 + (i - (n - 1) / 2.0) * 34
        s.path("M%g 56 C%g 56 %g 44 %g 38 C%g 30 %g 26 %g 16 C%g 24 %g 30 %g 38 C%g 46 %g 56 %g 56 Z"
               % (x, x - 12, x - 12, x - 8, x - 4, x, x, x + 8, x + 12, x + 10, x + 12, x + 10, x),
               fill=P.RED if n == 3 else P.AMBER, stroke=P.INK, sw=2.4, lj="round")
        s.ellipse(x, 47, 4, 6, fill=P.GLOW)
    return s


def fever_glow():
    s = Svg(640, 1136)
    s.rect(0, 0, 640, 1136, fill=s.rad(0.5, 0.45, 0.75, [(0, P.GLOW, 0), (0.6, P.AMBER, 0.05),
                                                         (1, P.RED, 0.55)]))
    for (x, y, r) in ((60, 140, 14), (580, 220, 18), (90, 620, 10), (560, 700, 12),
                      (320, 90, 12), (200, 300, 8), (460, 420, 9), (40, 900, 12), (600, 980, 10)):
        sparkle(s, x, y, r)
    return s


def touch_to_start(words="TOUCH TO START"):
    s = Svg(460, 60)
    s.rect(4, 6, 452, 50, rx=25, fill=P.NIGHT0, fo=0.55)
    draw_text(s, words, 230, 14, 32, fill=P.CREAM, ink=P.INK, weight=5, outline=2.4)
    return s


def title_logo(name="YATAI", weight=9):
    s = Svg(560, 270)
    # a lantern-red brush sweep under the name
    s.path("M34 196 C130 176 300 188 536 160 C520 196 420 222 300 228 C180 232 92 224 34 196 Z",
           fill=P.RED, stroke=P.INK, sw=3.5, lj="round")
    s.path("M80 206 C180 194 330 198 496 180", fill="none", stroke="#ef6a4c", sw=4, so=0.9,
           lc="round")
    # shadow, then the letters, then a warm light along their tops
    with s.group(tr="translate(5 7)"):
        draw_text(s, name, 282, 38, 136, fill=P.INK, ink=P.INK, weight=weight, outline=3.5,
                  skew=-8)
    draw_text(s, name, 282, 38, 136, fill=P.CREAM, ink=P.INK, weight=weight, outline=3.5,
              skew=-8)
    with s.group(tr="translate(-1.5 -2)"):
        draw_text(s, name, 282, 38, 136, fill=P.WHITE, ink=None, weight=3, skew=-8)
    # steam rising from the name
    for x in (150, 292, 428):
        s.path("M%g 30 C%g 20 %g 14 %g 4" % (x, x - 10, x + 10, x), fill="none", stroke=P.STEAM,
               sw=5, so=0.75, lc="round")
    # two little lanterns hang on the ends
    lantern(s, 30, 84, 0.85)
    lantern(s, 532, 84, 0.85)
    # the oden skewer shapes as an ornament
    cx = 280
    s.line(cx - 110, 250, cx + 110, 250, stroke=P.INK, sw=7, lc="round")
    s.line(cx - 110, 250, cx + 110, 250, stroke="#e2c489", sw=3.5, lc="round")
    s.path("M%g 238 L%g 262 L%g 262 Z" % (cx - 46, cx - 32, cx - 60), fill="#7b7180", stroke=P.INK,
           sw=2.6, lj="round")
    s.circle(cx, 250, 12, fill="#e1a55a", stroke=P.INK, sw=2.6)
    s.rect(cx + 34, 238, 24, 24, rx=3, fill="#fdfaf1", stroke=P.INK, sw=2.6)
    return s


def splash_logo():
    s = Svg(360, 360)
    c = 180
    s.circle(c, c + 6, 150, fill=P.INK, fo=0.3)
    s.circle(c, c, 150, fill=s.lin(0, 0, 0, 1, [(0, "#e8664a"), (1, P.RED_DARK)]), stroke=P.INK,
             sw=5)
    s.circle(c, c, 132, fill="none", stroke=P.CREAM, sw=4)
    for i in range(12):
        a = 2 * math.pi * i / 12
        s.circle(c + 141 * math.cos(a), c + 141 * math.sin(a), 3.5, fill=P.GOLD)
    # a bowl with steam
    s.path("M84 184 H276 C272 240 232 270 180 270 C128 270 88 240 84 184 Z", fill=P.CREAM,
           stroke=P.INK, sw=5, lj="round")
    s.rect(74, 176, 212, 16, rx=8, fill=P.WHITE, stroke=P.INK, sw=4)
    s.path("M110 220 C140 232 220 232 250 220", fill="none", stroke=P.RED, sw=6, lc="round")
    s.rect(150, 266, 60, 12, rx=4, fill=P.CREAM, stroke=P.INK, sw=4)
    for x in (140, 180, 220):
        s.path("M%g 160 C%g 140 %g 126 %g 100 C%g 84 %g 74 %g 62" % (
            x, x - 16, x + 14, x, x - 12, x + 6, x), fill="none", stroke=P.CREAM, sw=9,
            lc="round")
    # chopsticks across the bowl
    s.line(206, 170, 292, 98, stroke=P.INK, sw=11)
    s.line(206, 170, 292, 98, stroke=P.WOOD_LIGHT, sw=6)
    s.line(220, 174, 306, 110, stroke=P.INK, sw=11)
    s.line(220, 174, 306, 110, stroke=P.WOOD_LIGHT, sw=6)
    return s


def lantern_big():
    s = Svg(100, 150)
    lantern(s, 50, 70, 1.45)
    return s


# --------------------------------------------------------------------------

PICTURES = [
    ("Textures/ui/lantern", lantern_big),
    ("Textures/ui/pot", pot),
    ("Textures/ui/pot_front", pot_front),
    ("Textures/ui/pot_gauge_frame", pot_gauge_frame),
    ("Textures/ui/pot_gauge_fill", pot_gauge_fill),
    ("Textures/ui/steam", steam),
    ("Textures/ui/coin", coin),
    ("Textures/ui/money_plate", money_plate),
] + [("Textures/ui/digit_%d" % n, (lambda n=n: digit(n))) for n in range(10)] + [
    ("Textures/ui/tab_purchase", tab_purchase),
    ("Textures/ui/tab_guests", tab_guests),
    ("Textures/ui/tab_diary", tab_diary),
    ("Textures/ui/tab_foods", tab_foods),
    ("Textures/ui/tab_settings", tab_settings),
    ("Textures/ui/btn_close", btn_close),
    ("Textures/ui/btn_back", btn_back),
    ("Textures/ui/btn_ok", btn_ok),
    ("Textures/ui/btn_cancel", btn_cancel),
    ("Textures/ui/btn_wide_red", btn_wide_red),
    ("Textures/ui/btn_wide_amber", btn_wide_amber),
    ("Textures/ui/btn_wide_indigo", btn_wide_indigo),
    ("Textures/ui/btn_buy", btn_buy),
    ("Textures/ui/btn_reward", btn_reward),
    ("Textures/ui/btn_help", btn_help),
    ("Textures/ui/btn_ending", btn_ending),
    ("Textures/ui/popup_frame", popup_frame),
    ("Textures/ui/popup_title", popup_title),
    ("Textures/ui/dialog_frame", dialog_frame),
    ("Textures/ui/card_frame", card_frame),
    ("Textures/ui/panel", panel),
    ("Textures/ui/titlebar", titlebar),
    ("Textures/ui/dim", dim),
    ("Textures/ui/talk_guest", talk_guest),
    ("Textures/ui/talk_oyaji", talk_oyaji),
    ("Textures/ui/talk_bill", talk_bill),
    ("Textures/ui/talk_advice", talk_advice),
    ("Textures/ui/still_frame", still_frame),
    ("Textures/ui/dot_off", lambda: dot(False)),
    ("Textures/ui/dot_on", lambda: dot(True)),
    ("Textures/ui/arrow_left", arrow_left),
    ("Textures/ui/arrow_right", arrow_right),
    ("Textures/ui/arrow_up", arrow_up),
    ("Textures/ui/arrow_down", arrow_down),
    ("Textures/ui/switch_on", lambda: switch(True)),
    ("Textures/ui/switch_off", lambda: switch(False)),
    ("Textures/ui/switch_dot_on", lambda: switch_dot(True)),
    ("Textures/ui/switch_dot_off", lambda: switch_dot(False)),
    ("Textures/ui/icon_music", icon_music),
    ("Textures/ui/icon_se", icon_se),
    ("Textures/ui/icon_bell", icon_bell),
    ("Textures/ui/cell_guest_locked", chara.card_locked),
    ("Textures/ui/food_locked", oden.locked_button),
    ("Textures/ui/diary_entry", lambda: diary_entry(False)),
    ("Textures/ui/diary_blank", lambda: diary_entry(True)),
    ("Textures/ui/guchi_blank", guchi_blank),
    ("Textures/ui/tab_weight_1", lambda: weight_tab(1)),
    ("Textures/ui/tab_weight_2", lambda: weight_tab(2)),
    ("Textures/ui/tab_weight_3", lambda: weight_tab(3)),
    ("Textures/ui/fever_glow", fever_glow),
    ("Textures/ui/touch_to_start", touch_to_start),
    ("Textures/ui/title_logo", title_logo),
    ("Textures/ui/splash_logo", splash_logo),
]

# Pictures whose words a Japanese player should read in Japanese, drawn into
# the locale's overlay. The NEW badge stays: Japanese games use it as it is.
LOCALE_PICTURES = [
    ("ja", "Textures/ui/touch_to_start", lambda: touch_to_start("タッチしてスタート")),
    # Kanji have more strokes than capitals: thinner, or they run together.
    ("ja", "Textures/ui/title_logo", lambda: title_logo("屋台", weight=5.5)),
]

