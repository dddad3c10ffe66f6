"""Arms and hands of the guests.  A pose is what the two arms do at one
level of ease; each guest has its own pose at each level, so a guest is
known by its outline as well as by its colours.

An action places one arm: the points after the shoulder (elbow, hand),
what the hand does, and whether the arm goes behind the head.  Pair
actions place both arms at once (folded arms, a cup in both hands).
Side -1 is the viewer's left.  Coordinates are the picture's; `head` is
the head's centre after lean and slump (face units are HEAD_SCALE).
"""

import math

from . import palette as P

SW_INK = 2.6


class Arm:
    def __init__(self, side, pts, gesture, angle=0, behind=False, cup=False, prop=None):
        self.side = side
        self.pts = pts          # elbow..., hand (the shoulder is the person's)
        self.gesture = gesture  # grip fist flat open point peace thumb, or None (hidden)
        self.angle = angle      # where the fingers point, degrees clockwise from up
        self.behind = behind    # drawn before the head
        self.cup = cup          # holds the drink, standing on the hand
        self.prop = prop        # another thing in the hand ("chopsticks", "notebook")


def _single(name):
    def make(f):
        SINGLE[name] = f
        return f
    return make


def _pair(name):
    def make(f):
        PAIR[name] = f
        return f
    return make


SINGLE = {}
PAIR = {}


# Arms on or near the counter ------------------------------------------------
@_single("counter")
def _counter(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 4, p.H - 12), (p.cx + s * 24, p.H - 13)], "flat", 90 * s)


@_single("counter_wide")
def _counter_wide(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 14, p.H - 18), (p.cx + s * 46, p.H - 12)], "flat", 80 * s)


@_single("down")
def _down(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 3, p.H - 40), (sh[0] + s * 2, p.H + 24)], None)


@_single("cup_counter")
def _cup_counter(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 6, p.H - 14), (p.cx + s * 30, p.H - 10)], "grip", cup=True)


@_single("cup_chest")
def _cup_chest(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 6, p.H - 30), (p.cx + s * 28, p.H - 62)], "grip", cup=True)


@_single("chopsticks")
def _chopsticks(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 8, p.H - 24), (p.cx + s * 26, sy + 58)], "grip", -30 * s,
               prop="chopsticks")


@_single("notebook")
def _notebook(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 6, p.H - 28), (p.cx + s * 24, sy + 70)], "grip",
               prop="notebook")


@_single("cup_out")
def _cup_out(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 14, sy + 88), (p.cx + s * 58, sy + 62)], "grip", cup=True)


# Hands at the body ----------------------------------------------------------
@_single("hug")
def _hug(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 2, sy + 84), (p.cx - s * (p.sw - 20), sy + 46)], "grip",
               -80 * s)


@_single("hand_chest")
def _hand_chest(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 4, sy + 86), (p.cx - s * 6, sy + 48)], "flat", -60 * s)


@_single("shoulder_rub")
def _shoulder_rub(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 8, sy + 74), (p.cx - s * (p.sw - 16), sy + 12)], "grip",
               -40 * s)


@_single("fidget")
def _fidget(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 8, sy + 86), (p.cx + s * 28, sy + 8)], "grip", 20 * s)


@_single("strap")
def _strap(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 12, sy + 70), (sh[0] + s * 2, sy + 16)], "fist")


@_single("akimbo")
def _akimbo(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 68, sy + 70), (p.cx + s * (p.bw - 8), p.H - 26)], "fist")


# Hands at the head -----------------------------------------------------------
@_single("behind_head")
def _behind_head(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 74, hy - 4), (hx + s * 20, hy - 34)], "fist", behind=True)


@_single("neck")
def _neck(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 72, sy + 6), (hx + s * 22, hy + 42)], "fist", behind=True)


@_single("chin")
def _chin(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 36, p.H - 10), (hx + s * 10, hy + 48)], "fist")


@_single("cheek")
def _cheek(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 42, p.H - 10), (hx + s * 30, hy + 26)], "open", -12 * s)


@_single("forehead")
def _forehead(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 48, p.H - 10), (hx + s * 12, hy - 18)], "flat", -70 * s)


@_single("cover_mouth")
def _cover_mouth(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 42, sy + 88), (hx + s * 6, hy + 30)], "flat", -75 * s)


@_single("sip")
def _sip(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 58, sy + 82), (hx + s * 32, hy + 52)], "grip", cup=True)


# Hands up ---------------------------------------------------------------------
@_single("cup_raise")
def _cup_raise(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 16, sy + 58), (p.cx + s * (p.sw - 6), sy - 4)], "grip",
               cup=True)


@_single("cup_high")
def _cup_high(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 74, sy + 14), (p.cx + s * 60, hy - 14)], "grip", cup=True)


@_single("open_up")
def _open_up(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 74, sy + 14), (p.cx + s * 60, hy - 22)], "open", 14 * s)


@_single("fist_up")
def _fist_up(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 72, sy + 34), (p.cx + s * 58, hy - 28)], "fist")


@_single("point_up")
def _point_up(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 64, sy + 48), (p.cx + s * 54, hy - 4)], "point", -6 * s)


@_single("point_side")
def _point_side(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 58, sy + 62), (p.cx + s * 70, sy + 18)], "point", 55 * s)


@_single("wave")
def _wave(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 70, sy + 44), (p.cx + s * 66, hy - 16)], "open", 12 * s)


@_single("peace")
def _peace(p, s, sh, hx, hy, sy):
    return Arm(s, [(p.cx + s * 62, sy + 66), (hx + s * 46, hy + 4)], "peace", 8 * s)


@_single("thumb")
def _thumb(p, s, sh, hx, hy, sy):
    return Arm(s, [(sh[0] + s * 14, sy + 88), (p.cx + s * 50, sy + 40)], "thumb", 0)


# Both arms ------------------------------------------------------------------
def _folded(p, sy, lift):
    cx, H = p.cx, p.H
    ls, rs = p.shoulder(-1, sy), p.shoulder(1, sy)
    return [Arm(1, [(rs[0] + 2, H - 46 - lift), (cx - 30, H - 56 - lift)], "fist"),
            Arm(-1, [(ls[0] - 2, H - 50 - lift), (cx + 28, H - 64 - lift)], "fist")]


@_pair("folded")
def _p_folded(p, hx, hy, sy):
    return _folded(p, sy, 0)


@_pair("folded_high")
def _p_folded_high(p, hx, hy, sy):
    return _folded(p, sy, 34)


@_pair("clasp")
def _p_clasp(p, hx, hy, sy):
    return [Arm(s, [(p.shoulder(s, sy)[0] + s * 6, sy + 88), (p.cx + s * 7, sy + 74)],
                "fist") for s in (-1, 1)]


@_pair("clasp_cheek")
def _p_clasp_cheek(p, hx, hy, sy):
    return [Arm(s, [(p.cx + s * 48, sy + 78), (hx + 30 + s * 8, hy + 36)], "fist")
            for s in (-1, 1)]


@_pair("cup_both")
def _p_cup_both(p, hx, hy, sy):
    arms = [Arm(s, [(p.shoulder(s, sy)[0] + s * 4, p.H - 12), (p.cx + s * 17, p.H - 14)],
                "grip", 40 * s) for s in (-1, 1)]
    arms[0].cup = (p.cx, p.H - 14)
    return arms


@_pair("cup_both_high")
def _p_cup_both_high(p, hx, hy, sy):
    arms = [Arm(s, [(p.shoulder(s, sy)[0] + s * 2, sy + 90), (p.cx + s * 15, sy + 48)],
                "grip", 40 * s) for s in (-1, 1)]
    arms[0].cup = (p.cx, sy + 50)
    return arms


@_pair("chin_both")
def _p_chin_both(p, hx, hy, sy):
    return [Arm(s, [(p.cx + s * 40, p.H - 10), (hx + s * 16, hy + 44)], "open", -25 * s)
            for s in (-1, 1)]


@_pair("counter_cross")
def _p_counter_cross(p, hx, hy, sy):
    ls, rs = p.shoulder(-1, sy), p.shoulder(1, sy)
    return [Arm(-1, [(ls[0] - 4, p.H - 14), (p.cx + 26, p.H - 18)], "flat", 80),
            Arm(1, [(rs[0] + 4, p.H - 24), (p.cx - 26, p.H - 28)], "flat", -80)]


def arms_for(p, pose, hx, hy, sy):
    if len(pose) == 1:
        return PAIR[pose[0]](p, hx, hy, sy)
    return [SINGLE[name](p, s, p.shoulder(s, sy), hx, hy, sy)
            for s, name in zip((-1, 1), pose)]


# Hands ---------------------------------------------------------------------------
def _finger(s, p, x, y, angle, length, width, col):
    a = math.radians(angle)
    x2, y2 = x + math.sin(a) * length, y - math.cos(a) * length
    d = "M%g %g L%g %g" % (x, y, x2, y2)
    s.path(d, fill="none", stroke=P.INK, sw=width + 2 * SW_INK, lc="round")
    s.path(d, fill="none", stroke=col, sw=width, lc="round")


def _palm(s, p, x, y, r, angle, flat):
    col = p.hands
    style = p.hand_style
    if flat:
        s.ellipse(x, y, r * 1.3, r * 0.78, fill=col, stroke=P.INK, sw=SW_INK,
                  transform="rotate(%g %g %g)" % (angle - 90, x, y))
    elif style == "square":
        s.rect(x - r, y - r * 0.92, 2 * r, 1.84 * r, rx=r * 0.55, fill=col, stroke=P.INK,
               sw=SW_INK)
    elif style in ("slender", "long"):
        s.ellipse(x, y, r * 0.8, r * 1.08, fill=col, stroke=P.INK, sw=SW_INK,
                  transform="rotate(%g %g %g)" % (angle, x, y))
    else:
        s.circle(x, y, r, fill=col, stroke=P.INK, sw=SW_INK)
    if style == "glove":
        # the cuff of a white driving glove
        a = math.radians(angle + 180)
        cx, cy = x + math.sin(a) * r * 0.95, y - math.cos(a) * r * 0.95
        s.ellipse(cx, cy, r * 0.85, r * 0.36, fill=P.GREY_LIGHT, stroke=P.INK, sw=1.6,
                  transform="rotate(%g %g %g)" % (angle, cx, cy))
    if style == "small":
        for dx in (-0.45, 0, 0.45):
            s.circle(x + dx * r, y - r * 0.35, 0.9, fill=P.INK_SOFT, fo=0.6)
    if p.hand_mark == "flour":
        s.circle(x - r * 0.3, y - r * 0.2, 1.8, fill=P.WHITE, fo=0.95)
        s.circle(x + r * 0.35, y + r * 0.25, 1.3, fill=P.WHITE, fo=0.95)
    if p.hand_mark == "plaster":
        s.rect(x - r * 0.55, y - r * 0.2, r * 1.1, r * 0.46, rx=1.2, fill="#e9c79a",
               stroke=P.INK, sw=1, transform="rotate(-25 %g %g)" % (x, y))


def hand(s, p, x, y, gesture, angle=0):
    """One hand at (x, y) doing gesture, fingers towards angle."""
    if gesture is None:
        return
    r = p.hand_r
    col = p.hands
    fw = r * (0.5 if p.hand_style in ("slender", "long") else 0.62)
    fl = r * (2.3 if p.hand_style == "long" else 1.9)
    if gesture == "open":
        for k in (-27, -9, 9, 27):
            _finger(s, p, x, y, angle + k, fl, fw, col)
        _finger(s, p, x, y, angle - 70, fl * 0.8, fw, col)
    elif gesture == "point":
        _finger(s, p, x, y, angle, fl * 1.15, fw, col)
    elif gesture == "peace":
        _finger(s, p, x, y, angle - 13, fl * 1.1, fw, col)
        _finger(s, p, x, y, angle + 13, fl * 1.1, fw, col)
    elif gesture == "thumb":
        _finger(s, p, x, y, angle, fl, fw * 1.1, col)
    _palm(s, p, x, y, r, angle, gesture == "flat")
    if gesture in ("grip", "fist", "point", "peace", "thumb"):
        s.path("M%g %g Q%g %g %g %g" % (x - r * 0.5, y - r * 0.2, x, y + r * 0.25,
               x + r * 0.5, y - r * 0.2), fill="none", stroke=P.INK, sw=1.2, so=0.45)
    if gesture == "fist":
        for dx in (-0.35, 0.1):
            s.line(x + dx * r, y - r * 0.75, x + (dx + 0.1) * r, y - r * 0.2, stroke=P.INK,
                   sw=1.1, so=0.4)


def chopsticks(s, x, y):
    """Chopsticks held at (x, y) with a piece of daikon at their tips."""
    s.line(x - 4, y + 6, x - 26, y - 40, stroke=P.INK, sw=4.5, lc="round")
    s.line(x - 4, y + 6, x - 26, y - 40, stroke=P.WOOD_LIGHT, sw=2.2, lc="round")
    s.line(x + 2, y + 6, x - 16, y - 42, stroke=P.INK, sw=4.5, lc="round")
    s.line(x + 2, y + 6, x - 16, y - 42, stroke=P.WOOD_LIGHT, sw=2.2, lc="round")
    s.rect(x - 33, y - 54, 20, 14, rx=4, fill="#f1dca8", stroke=P.INK, sw=1.8)
    s.path("M%g %g Q%g %g %g %g" % (x - 24, y - 62, x - 20, y - 68, x - 24, y - 74),
           fill="none", stroke=P.STEAM, sw=1.8, so=0.6)


def notebook(s, x, y):
    s.rect(x - 11, y - 30, 26, 32, rx=2, fill=P.CREAM, stroke=P.INK, sw=1.8)
    s.line(x - 11, y - 30, x - 11, y + 2, stroke=P.RED_DARK, sw=3)
    for i in range(3):
        s.line(x - 6, y - 22 + i * 7, x + 10, y - 22 + i * 7, stroke=P.INK_SOFT, sw=1, so=0.6)
    # a moth sketched on the page
    s.path("M%g %g l-5 -4 l0 8 Z M%g %g l5 -4 l0 8 Z" % (x + 2, y - 4, x + 2, y - 4),
           fill=P.INK_SOFT, fo=0.6)
