"""Food picture families: purchase buttons (od0), pot pieces (od1),
catalogue and popup pictures (od2) and slots (od3)."""

from .svg import Svg
from . import palette as P
from .foods import draw_food
from .emblems import check, padlock

BTN = 180
PIECE = 80
PIECE_SURFACE = 60     # broth line of a floating piece, from its top
PLATE_W, PLATE_H = 280, 240
SLOT = 96

# food id -> sprite number of the purchase buttons; the inverse finds the
# food a button picture shows
SPRITE_OF_FOOD = [0, 1, 2, 3, 10, 11, 12, 4, 5, 6, 13, 14, 15, 7, 8, 9, 16, 17, 18]
FOOD_OF_SPRITE = {sp: f for f, sp in enumerate(SPRITE_OF_FOOD)}


def _tile(s, selected, dark=False):
    if selected:
        s.rect(4, 10, BTN - 8, BTN - 12, rx=22, fill=P.INK, fo=0.35)
        s.rect(3, 3, BTN - 6, BTN - 12, rx=22, fill=s.lin(0, 0, 0, 1, [(0, P.GOLD), (1, P.AMBER)]),
               stroke=P.INK, sw=3.5)
        s.rect(13, 13, BTN - 26, BTN - 32, rx=14, fill=s.rad(0.5, 0.45, 0.65, [
            (0, P.WHITE), (0.7, P.CREAM), (1, P.GLOW)]), stroke=P.INK, sw=2)
    elif dark:
        s.rect(3, 9, BTN - 6, BTN - 12, rx=22, fill=P.INK, fo=0.3)
        s.rect(3, 3, BTN - 6, BTN - 12, rx=22, fill=s.lin(0, 0, 0, 1, [(0, "#4a4d68"),
                                                                        (1, "#33354a")]),
               stroke=P.INK, sw=3.5)
        s.rect(13, 13, BTN - 26, BTN - 32, rx=14, fill="#2b2d40", stroke=P.INK, sw=2)
    else:
        s.rect(3, 9, BTN - 6, BTN - 12, rx=22, fill=P.INK, fo=0.3)
        s.rect(3, 3, BTN - 6, BTN - 12, rx=22, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_LIGHT),
                                                                        (1, P.WOOD_MID)]),
               stroke=P.INK, sw=3.5)
        s.rect(13, 13, BTN - 26, BTN - 32, rx=14, fill=s.lin(0, 0, 0, 1, [(0, P.PAPER),
                                                                          (1, P.PAPER_DARK)]),
               stroke=P.INK, sw=2)


def button(sprite, selected):
    s = Svg(BTN, BTN)
    fid = FOOD_OF_SPRITE.get(sprite, 0)
    _tile(s, selected)
    if fid == 0:
        s.ellipse(BTN / 2, 112, 46, 12, fill=P.INK, fo=0.12)
        s.circle(BTN / 2, 82, 30, fill="none", stroke=P.INK, sw=2.4, so=0.3,
                 stroke_dasharray="7 6")
    else:
        s.ellipse(BTN / 2, 118, 50, 11, fill=P.INK, fo=0.16)
        draw_food(s, fid, BTN / 2, 84, 1.45)
    if selected:
        s.circle(BTN - 26, 24, 18, fill=P.RED, stroke=P.INK, sw=3)
        check(s, BTN - 26, 24, 1.05)
    return s


def locked_button():
    s = Svg(BTN, BTN)
    _tile(s, False, dark=True)
    s.ellipse(BTN / 2, 118, 44, 10, fill=P.INK, fo=0.3)
    padlock(s, BTN / 2, 80, 2.4, body=P.GREY)
    return s


def pot_piece(fid, sunk):
    s = Svg(PIECE, PIECE)
    cy = 52 if sunk else 34
    rot = 8 if sunk else -4
    draw_food(s, fid, PIECE / 2, cy, 0.82, rot=rot)
    surf = 44 if sunk else PIECE_SURFACE
    # the broth over the lower part of the piece
    s.path("M0 %g C12 %g 22 %g 40 %g C58 %g 68 %g 80 %g L80 80 L0 80 Z" % (
        surf + 2, surf - 3, surf - 3, surf, surf + 3, surf + 3, surf - 1),
        fill=s.lin(0, 0, 0, 1, [(0, P.BROTH_LIGHT, 0.92), (0.3, P.BROTH, 0.95),
                                (1, P.BROTH_DARK, 0.97)]))
    s.path("M6 %g C18 %g 26 %g 40 %g C54 %g 64 %g 74 %g" % (
        surf + 1, surf - 3, surf - 3, surf, surf + 3, surf + 3, surf),
        fill="none", stroke=P.GLOW, sw=2, so=0.7, lc="round")
    if sunk:
        for (x, y, r) in ((18, surf + 10, 3), (62, surf + 14, 2.2), (50, surf + 6, 1.6)):
            s.circle(x, y, r, fill="none", stroke=P.GLOW, sw=1.2, so=0.6)
    return s


def plate(fid):
    s = Svg(PLATE_W, PLATE_H)
    cx = PLATE_W / 2
    s.ellipse(cx, 170, 128, 46, fill=P.INK, fo=0.25)
    s.ellipse(cx, 160, 128, 46, fill=s.lin(0, 0, 0, 1, [(0, P.NIGHT4), (1, P.NIGHT3)]),
              stroke=P.INK, sw=3.5)
    s.ellipse(cx, 154, 106, 34, fill=s.rad(0.5, 0.45, 0.6, [(0, P.WHITE), (1, "#e6e2ef")]),
              stroke=P.INK, sw=2.4)
    s.ellipse(cx, 162, 84, 22, fill=P.BROTH, fo=0.35)
    draw_food(s, fid, cx, 112, 2.15)
    # a dab of mustard on the rim
    s.path("M%g 168 C%g 156 %g 156 %g 166 C%g 174 %g 176 %g 168 Z" % (
        cx + 70, cx + 76, cx + 92, cx + 94, cx + 92, cx + 74, cx + 70),
        fill="#f2c230", stroke=P.INK, sw=2)
    return s


def slot(fid):
    s = Svg(SLOT, SLOT)
    c = SLOT / 2
    s.circle(c, c + 2, 44, fill=P.INK, fo=0.3)
    s.circle(c, c, 44, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_LIGHT), (1, P.WOOD_MID)]),
             stroke=P.INK, sw=3)
    s.circle(c, c, 36, fill=P.PAPER if fid else "#d7c6a5", stroke=P.INK, sw=2)
    if fid:
        draw_food(s, fid, c, c + 1, 0.72)
    else:
        s.circle(c, c, 22, fill="none", stroke=P.INK, sw=2.2, so=0.3, stroke_dasharray="5 5")
    return s
