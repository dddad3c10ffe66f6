"""The nine guests and the stall keeper, drawn as upper bodies behind the
counter.  Every person is built from the same parts (torso, head, face,
hair, arms), so they share one style; what tells them apart is their
age, hair, clothes, colours and what they drink.

Levels of ease: 1 guarded (arms folded, stern brows, glance aside),
2 tired (slumped, half-closed eyes, a sigh, hands round a cup),
3 relaxed (soft smile, cup in hand), 4 smiling (eyes closed in a laugh,
cup raised, sparkles).
"""

from .svg import Svg, tr
from . import palette as P
from . import poses

W = 170            # every guest picture is 170 wide
HEAD_SCALE = 1.12  # heads are drawn on a 62-wide grid and enlarged
SW_INK = 2.6       # outline width on people


def _outlined_limb(s, d, width, fill):
    s.path(d, fill="none", stroke=P.INK, sw=width + 5, lc="round", lj="round")
    s.path(d, fill="none", stroke=fill, sw=width, lc="round", lj="round")


class Person:
    """Geometry and look of one person; draw() renders one level of ease."""

    def __init__(self, key, H, sy, skin, clothes, sleeve, hair, hair_col,
                 sw=60, bw=58, drink="sake", female=False, age=0,
                 brow=None, hands=None, head_r=(31, 34, 36), extras=(), pose=None,
                 hand_style="mitten", hand_r=8.5, hand_mark=None, drop=6, belly=0, lean=0,
                 hunch=0, lw=25):
        self.key = key
        self.H = H
        self.sy = sy                # top of the shoulders
        self.skin = skin
        self.clothes = clothes      # function(person, svg, level)
        self.sleeve = sleeve        # sleeve colour
        self.hair = hair            # function(person, svg, layer, level)
        self.hair_col = hair_col
        self.sw = sw                # half width at the shoulders
        self.bw = bw                # half width at the bottom edge
        self.drink = drink
        self.female = female
        self.age = age              # 0 young, 1 middle, 2 old
        self.brow = brow or P.INK
        self.hands = hands or skin
        self.rx, self.rt, self.rb = head_r
        self.extras = extras        # names of accessories
        self.cx = W / 2.0
        self.hy = sy - 50           # head centre (before tilt)
        # what the arms do at each level (see poses.py)
        self.pose = pose or {1: ("folded",), 2: ("cup_both",), 3: ("counter", "cup_chest"),
                             4: ("counter", "cup_raise")}
        self.hand_style = hand_style
        self.hand_r = hand_r
        self.hand_mark = hand_mark  # "flour", "plaster"
        self.drop = drop            # how far the shoulders fall off: square 0, sloped 20
        self.belly = belly          # outward bulge of the lower torso
        self.lean = lean            # head sideways off the body's centre
        self.hunch = hunch          # head lowered into the shoulders
        self.lw = lw                # arm width

    def shoulder(self, side, sy):
        return (self.cx + side * (self.sw - 13), sy + 22 + self.drop * 0.6)

    # ------------------------------------------------------------------
    def head_transform(self, level):
        tilt, dy = {1: (-2, -1), 2: (6, 5), 3: (-3, 0), 4: (-6, -2)}[level]
        tilt += self.lean * 0.6
        x, y = self.head_centre(level)
        return "translate(%g %g) rotate(%g %g %g) scale(%g)" % (
            x, y, tilt, 0, 44, HEAD_SCALE), (x, y + 44)

    def head_centre(self, level):
        dy = {1: -1, 2: 5, 3: 0, 4: -2}[level]
        return self.cx + self.lean, self.hy + dy + self.hunch

    def draw(self, level, s=None, dx=0, dy=0, scale=1.0):
        own = s is None
        if own:
            s = Svg(W, self.H)
        outer = tr(dx, dy, s=scale if scale != 1.0 else None)
        if outer:
            s.raw('<g transform="%s">' % outer)
        htr, _ = self.head_transform(level)
        slump = {1: -2, 2: 4, 3: 0, 4: -1}[level]

        # things behind everything (a net, a bun, a ponytail)
        if "net" in self.extras:
            self._net(s)
        s.raw('<g transform="%s">' % htr)
        self.hair(self, s, "back", level)
        s.raw("</g>")

        # neck
        cx, sy = self.cx, self.sy + slump
        nx = cx + self.lean
        s.path("M%g %g L%g %g L%g %g L%g %g Z" % (nx - 11, self.hy + 26, nx + 11,
               self.hy + 26, cx + 12, sy + 8, cx - 12, sy + 8),
               fill=self.skin, stroke=P.INK, sw=SW_INK, lj="round")
        s.path("M%g %g Q%g %g %g %g" % (nx - 11, self.hy + 38, nx, self.hy + 44,
               nx + 11, self.hy + 38), fill="none", stroke=P.INK, sw=1.4, so=0.35)

        # torso
        self.torso(s, sy)
        self.clothes(self, s, level, sy)

        hx, hy = self.head_centre(level)
        arms = poses.arms_for(self, self.pose[level], hx, hy, sy)
        # an arm reaching behind the head goes under it
        self.arms(s, [a for a in arms if a.behind], sy)

        # head
        s.raw('<g transform="%s">' % htr)
        self.head(s, level)
        s.raw("</g>")

        # arms and drink
        self.arms(s, [a for a in arms if not a.behind], sy)

        # feelings made visible
        if level == 2:
            self._sigh(s)
        if level == 4:
            self._sparkles(s)
        if outer:
            s.raw("</g>")
        return s

    # ------------------------------------------------------------------
    def torso_path(self, sy):
        cx, sw, bw, H = self.cx, self.sw, self.bw, self.H
        d, b = self.drop, self.belly
        return ("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g L%g %g "
                "C%g %g %g %g %g %g C%g %g %g %g %g %g Z") % (
            cx - 16, sy,
            cx - 30, sy + 1 + d * 0.3, cx - sw + 6, sy + 2 + d * 0.6, cx - sw + 2, sy + 16 + d,
            cx - sw - 2, sy + 30 + d, cx - bw - 2 - b, H - 40 - b, cx - bw, H + 1,
            cx + bw, H + 1,
            cx + bw + 2 + b, H - 40 - b, cx + sw + 2, sy + 30 + d, cx + sw - 2, sy + 16 + d,
            cx + sw - 6, sy + 2 + d * 0.6, cx + 30, sy + 1 + d * 0.3, cx + 16, sy)

    def torso(self, s, sy):
        s.path(self.torso_path(sy), fill=self.sleeve, stroke=P.INK, sw=SW_INK,
               lj="round")
        # soft shade on one side gives the body some roundness
        cx, H = self.cx, self.H
        s.path("M%g %g C%g %g %g %g %g %g L%g %g C%g %g %g %g %g %g Z" % (
            cx + self.sw - 8, sy + 14, cx + self.sw - 2, sy + 34, cx + self.bw - 2,
            H - 40, cx + self.bw - 4, H, cx + self.bw - 22, H, cx + self.bw - 16,
            H - 50, cx + self.sw - 14, sy + 40, cx + self.sw - 8, sy + 14),
            fill=P.INK, fo=0.14)

    # ------------------------------------------------------------------
    def head(self, s, level):
        rx, rt, rb = self.rx, self.rt, self.rb
        skin = self.skin
        # ears
        for side in (-1, 1):
            s.ellipse(side * (rx - 1), 4, 6, 8.5, fill=skin, stroke=P.INK, sw=SW_INK)
            s.path("M%g %g Q%g %g %g %g" % (side * (rx - 1), 0, side * (rx + 2), 4,
                   side * (rx - 1), 9), fill="none", stroke=P.INK, sw=1.3, so=0.5)
        if "earring_pearl" in self.extras:
            for side in (-1, 1):
                s.circle(side * (rx - 1), 16, 3.2, fill=P.WHITE, stroke=P.INK, sw=1.4)
        if "earring_gold" in self.extras:
            for side in (-1, 1):
                s.circle(side * (rx - 1), 13.5, 2.2, fill=P.GOLD, stroke=P.INK, sw=1.2)
        if "earring_hoop" in self.extras:
            s.circle(rx - 1, 16, 4, fill="none", stroke=P.INK, sw=3.6)
            s.circle(rx - 1, 16, 4, fill="none", stroke=P.GREY_LIGHT, sw=1.8)
        self.hair(self, s, "mid", level)
        # face
        d = ("M%g 0 C%g %g %g %g 0 %g C%g %g %g %g %g 0 "
             "C%g %g %g %g 0 %g C%g %g %g %g %g 0 Z") % (
            -rx, -rx, -rt * 0.78, -rx * 0.58, -rt, -rt,
            rx * 0.58, -rt, rx, -rt * 0.78, rx,
            rx, rb * 0.62, rx * 0.48, rb, rb,
            -rx * 0.48, rb, -rx, rb * 0.62, -rx)
        s.path(d, fill=skin, stroke=P.INK, sw=SW_INK, lj="round")
        self.face(s, level)
        self.hair(self, s, "front", level)
        if "glasses_rect" in self.extras:
            for side in (-1, 1):
                s.rect(side * 12.5 - 8.5, -3, 17, 11, rx=3, fill=P.WHITE, fo=0.18, stroke=P.INK,
                       sw=2)
            s.path("M-4 1 Q0 -1 4 1", fill="none", stroke=P.INK, sw=1.8)
            s.line(-21, 0, -self.rx + 1, -2, stroke=P.INK, sw=1.8)
            s.line(21, 0, self.rx - 1, -2, stroke=P.INK, sw=1.8)
        if "head_torch" in self.extras:
            s.path("M-33 -14 C-20 -22 20 -22 33 -14 L33 -8 C20 -16 -20 -16 -33 -8 Z",
                   fill="#3a4a3a", stroke=P.INK, sw=1.8)
            s.rect(-8, -26, 16, 12, rx=3, fill="#d8d6e2", stroke=P.INK, sw=2)
            s.circle(0, -20, 4, fill=P.GLOW, stroke=P.INK, sw=1.4)
        if "flour" in self.extras:
            for (x, y, r) in ((-14, -12, 1.6), (-10, -13, 1.2), (16, -11, 1.4), (20, 14, 1.8),
                              (23, 12, 1.1), (-22, 18, 1.2)):
                s.circle(x, y, r, fill=P.WHITE, fo=0.95)
        if "glasses" in self.extras:
            for side in (-1, 1):
                s.circle(side * 12.5, 3, 8.2, fill=P.WHITE, fo=0.18, stroke=P.INK,
                         sw=2.2)
            s.path("M-4.5 2 Q0 -1 4.5 2", fill="none", stroke=P.INK, sw=2)
            s.line(-20.5, 1, -rx + 1, -1, stroke=P.INK, sw=2)
            s.line(20.5, 1, rx - 1, -1, stroke=P.INK, sw=2)

    def face(self, s, level):
        ink = P.INK
        soft = P.INK_SOFT
        ex, ey = 12.5, 3
        # cheeks
        if level >= 3:
            op = 0.32 if level == 3 else 0.55
            for side in (-1, 1):
                s.ellipse(side * 19, 14, 6.5, 3.6, fill=P.BLUSH, fo=op)
        # eyes
        for side in (-1, 1):
            x = side * ex
            if level == 4:
                s.path("M%g %g Q%g %g %g %g" % (x - 5, ey + 2, x, ey - 5, x + 5, ey + 2),
                       fill="none", stroke=ink, sw=2.8, lc="round")
                continue
            look = 1.6 if level == 1 else 0
            s.ellipse(x + look, ey, 3.5, 4.3, fill=ink)
            s.circle(x + look + 1.2, ey - 1.5, 1.2, fill=P.WHITE)
            if level == 1:
                s.rect(x - 6, ey - 7, 12, 5.2, fill=self.skin)
                s.line(x - 5.5, ey - 1.8, x + 5.5, ey - 2.4 + side * 0.6, stroke=ink, sw=2.2)
            elif level == 2:
                s.rect(x - 6, ey - 7, 12, 7, fill=self.skin)
                s.path("M%g %g Q%g %g %g %g" % (x - 5.5, ey - 0.5, x, ey - 1.8,
                       x + 5.5, ey + 0.6 if side > 0 else ey - 0.5),
                       fill="none", stroke=ink, sw=2.2, lc="round")
                s.path("M%g %g Q%g %g %g %g" % (x - 4, ey + 7, x, ey + 9, x + 4, ey + 7),
                       fill="none", stroke=soft, sw=1.3, so=0.45)
            if self.female and level in (1, 3):
                s.line(x + side * 3.6, ey - 2.5, x + side * 6.2, ey - 4.6, stroke=ink, sw=1.8)
        # brows
        bw = 3.2 if self.age == 2 else 2.6
        bc = self.brow
        for side in (-1, 1):
            a, b = side * 19, side * 7      # outer, inner x
            if level == 1:
                d = "M%g %g L%g %g" % (a, -11, b, -8)
            elif level == 2:
                d = "M%g %g Q%g %g %g %g" % (a, -8, side * 13, -9.5, b, -12.5)
            elif level == 3:
                d = "M%g %g Q%g %g %g %g" % (a, -10, side * 13, -13.5, b, -11.5)
            else:
                d = "M%g %g Q%g %g %g %g" % (a, -12.5, side * 13, -17, b, -14)
            s.path(d, fill="none", stroke=bc, sw=bw, lc="round")
        # age lines
        if self.age >= 1:
            for side in (-1, 1):
                s.path("M%g %g L%g %g M%g %g L%g %g" % (
                    side * 20, ey - 1, side * 24, ey - 3, side * 20, ey + 2, side * 24.5, ey + 3),
                    fill="none", stroke=soft, sw=1.1, so=0.55, lc="round")
        if self.age == 2:
            for side in (-1, 1):
                s.path("M%g 14 Q%g 19 %g 24" % (side * 10, side * 13, side * 11),
                       fill="none", stroke=soft, sw=1.2, so=0.5, lc="round")
        # nose
        s.path("M-1.5 9.5 Q1 13.5 3.5 10.5", fill="none", stroke=soft, sw=1.8, lc="round")
        # mouth
        if "moustache" in self.extras:
            my = 23
        else:
            my = 21
        if level == 1:
            s.path("M-6 %g Q0 %g 6 %g" % (my + 1, my - 0.6, my + 1), fill="none",
                   stroke=ink, sw=2.2, lc="round")
        elif level == 2:
            s.ellipse(1.5, my + 1, 3.2, 2.4, fill=P.MOUTH, stroke=ink, sw=1.6)
        elif level == 3:
            s.path("M-8 %g Q0 %g 8 %g" % (my - 2, my + 5, my - 2), fill="none",
                   stroke=ink, sw=2.3, lc="round")
        else:
            s.path("M-10 %g Q0 %g 10 %g Q8.5 %g 0 %g Q-8.5 %g -10 %g Z" % (
                my - 3, my - 1, my - 3, my + 10, my + 10, my + 10, my - 3),
                fill=P.MOUTH, stroke=ink, sw=2, lj="round")
            s.ellipse(0, my + 6.5, 5, 2.6, fill=P.TONGUE)
        if "moustache" in self.extras:
            col = self.hair_col if "white_moustache" not in self.extras else P.WHITE
            s.path("M-12 19 Q-6 13 0 16.5 Q6 13 12 19 Q6 20.5 0 18.5 Q-6 20.5 -12 19 Z",
                   fill=col, stroke=ink, sw=1.6, lj="round")
        if "beard" in self.extras:
            s.path("M-22 18 C-20 30 -10 38 0 38 C10 38 20 30 22 18 C16 26 8 28 0 28 C-8 28 -16 26 "
                   "-22 18 Z", fill=self.hair_col, stroke=P.INK, sw=1.6, lj="round")
        if "stubble" in self.extras:
            for i in range(13):
                x = -18 + i * 3
                y = 27 + (abs(x) ** 1.5) * -0.02 + (i % 2) * 2.2
                s.circle(x, y, 0.9, fill=P.INK_SOFT, fo=0.55)

    # ------------------------------------------------------------------
    def arms(self, s, arms, sy):
        for a in arms:
            pts = [self.shoulder(a.side, sy)] + list(a.pts)
            d = "M%g %g" % pts[0] + "".join(" L%g %g" % q for q in pts[1:])
            _outlined_limb(s, d, self.lw, self.sleeve)
        for a in arms:
            x, y = a.pts[-1]
            if a.cup is True:
                self.cup(s, x, y - 4, 1.0)
            elif a.cup:
                self.cup(s, a.cup[0], a.cup[1], 1.0)
            if a.prop == "notebook":
                poses.notebook(s, x, y)
            poses.hand(s, self, x, y, a.gesture, a.angle)
            if a.prop == "chopsticks":
                poses.chopsticks(s, x, y)

    def cup(self, s, x, y, k):
        """A drink standing with its base at y."""
        if self.drink == "sake":
            s.path("M%g %g L%g %g L%g %g L%g %g Z" % (x - 9, y - 12, x + 9, y - 12,
                   x + 6, y, x - 6, y), fill=P.WHITE, stroke=P.INK, sw=2.2, lj="round")
            s.line(x - 8.2, y - 9, x + 8.2, y - 9, stroke=P.NIGHT3, sw=2)
            s.ellipse(x, y - 12, 9, 2.2, fill=P.GLOW, stroke=P.INK, sw=1.6)
        elif self.drink == "beer":
            s.rect(x - 9, y - 26, 18, 26, rx=3, fill=P.AMBER, stroke=P.INK, sw=2.2)
            s.rect(x - 6, y - 22, 3, 17, rx=1.5, fill=P.GLOW, fo=0.8)
            s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
                x - 10, y - 25, x - 10, y - 33, x - 2, y - 31, x + 4, y - 35, x + 10, y - 30,
                x + 12, y - 25, x - 10, y - 25), fill=P.WHITE, stroke=P.INK, sw=2, lj="round")
            s.path("M%g %g Q%g %g %g %g" % (x + 9, y - 20, x + 16, y - 15, x + 9, y - 8),
                   fill="none", stroke=P.INK, sw=2.2)
        elif self.drink == "water":
            s.path("M%g %g L%g %g L%g %g L%g %g Z" % (x - 9, y - 24, x + 9, y - 24, x + 7, y,
                   x - 7, y), fill="#cfe6f4", fo=0.7, stroke=P.INK, sw=2.2, lj="round")
            s.rect(x - 7.5, y - 16, 15, 14, fill="#9cc7e0", fo=0.8)
            s.line(x - 5, y - 20, x - 4, y - 4, stroke=P.WHITE, sw=2, so=0.8)
        else:  # tea in a tall cup
            s.path("M%g %g L%g %g L%g %g Q%g %g %g %g Z" % (x - 8, y - 20, x + 8, y - 20,
                   x + 7, y - 1, x, y + 1, x - 7, y - 1), fill="#8fa98a", stroke=P.INK,
                   sw=2.2, lj="round")
            s.ellipse(x, y - 20, 8, 2.2, fill="#c9b77a", stroke=P.INK, sw=1.6)
            s.path("M%g %g Q%g %g %g %g" % (x - 5, y - 14, x - 2, y - 10, x - 5, y - 6),
                   fill="none", stroke=P.WHITE, sw=1.6, so=0.7)
            # a wisp of warmth
            s.path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (x, y - 24, x - 4, y - 29, x, y - 33,
                   x + 4, y - 37, x, y - 42), fill="none", stroke=P.STEAM, sw=2, so=0.55)

    # ------------------------------------------------------------------
    def _sigh(self, s):
        x, y = self.cx - 38, self.hy + 30
        s.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
            x, y, x - 6, y - 1, x - 9, y - 8, x - 5, y - 12,
            x - 4, y - 19, x + 6, y - 19, x + 7, y - 13,
            x + 13, y - 12, x + 12, y - 2, x, y),
            fill=P.STEAM, fo=0.85, stroke=P.INK, sw=1.6, so=0.6)
        s.circle(x + 8, y + 4, 2.5, fill=P.STEAM, fo=0.85, stroke=P.INK, sw=1.2, so=0.6)
        # a drop of sweat at the temple
        dx, dy = self.cx + self.rx - 2, self.hy - 18
        s.path("M%g %g Q%g %g %g %g A4 4 0 1 1 %g %g Q%g %g %g %g Z" % (
            dx, dy, dx + 1, dy + 4, dx + 3.8, dy + 8, dx - 3.8, dy + 8, dx - 1, dy + 4, dx, dy),
            fill="#a9d3f0", stroke=P.INK, sw=1.4)

    def _sparkles(self, s):
        for (x, y, r) in ((self.cx - 52, self.hy - 30, 7), (self.cx - 40, self.hy - 46, 4),
                          (self.cx + 50, self.hy - 36, 5.5)):
            d = "M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
                x, y - r, x + r * 0.2, y - r * 0.2, x + r, y, x + r * 0.2, y + r * 0.2,
                x, y + r, x - r * 0.2, y + r * 0.2, x - r, y, x - r * 0.2, y - r * 0.2, x, y - r)
            s.path(d, fill=P.GLOW, stroke=P.AMBER, sw=1.2)

    def _net(self, s):
        x0, y0 = self.cx - self.sw + 14, self.sy + 40
        x1, y1 = self.cx - self.sw - 6, self.sy - 70
        s.line(x0, y0, x1, y1, stroke=P.INK, sw=8)
        s.line(x0, y0, x1, y1, stroke="#c9a46a", sw=4)
        s.ellipse(x1 - 2, y1 - 16, 15, 18, fill=P.WHITE, fo=0.35, stroke=P.INK, sw=2.2)
        for i in (-8, 0, 8):
            s.line(x1 - 2 + i, y1 - 33, x1 - 2 + i * 0.6, y1 + 1, stroke=P.INK, sw=0.9, so=0.5)
            s.line(x1 - 16, y1 - 16 + i, x1 + 12, y1 - 16 + i, stroke=P.INK, sw=0.9, so=0.5)

# ---------------------------------------------------------------------------
# hair styles: hair(person, svg, layer, level), layer in back/mid/front;
# coordinates are local to the head (centre 0,0, face +-31 wide, top -34).

def _p(s, d, col, sw=SW_INK, **kw):
    s.path(d, fill=col, stroke=P.INK, sw=sw, lj="round", **kw)


def hair_side_part(p, s, layer, level):
    if layer != "front":
        return
    c = p.hair_col
    _p(s, "M-32 5 C-37 -27 -20 -44 1 -44 C23 -44 38 -28 32 5 C30 -6 27 -15 22 -19 "
          "C11 -12 -5 -14 -13 -25 C-17 -16 -24 -8 -32 5 Z", c)
    s.path("M-13 -25 C-6 -32 6 -36 18 -36", fill="none", stroke=P.WHITE, sw=2, so=0.25)
    for side in (-1, 1):
        _p(s, "M%g -6 L%g 8 L%g 8 L%g -8 Z" % (side * 31, side * 30, side * 27.5, side * 28), c,
           sw=1.6)


def hair_bun(p, s, layer, level):
    c = p.hair_col
    if layer == "back":
        s.circle(4, -44, 14, fill=c, stroke=P.INK, sw=SW_INK)
        s.path("M-6 -48 Q4 -56 14 -46 M-4 -40 Q6 -46 14 -38", fill="none", stroke=P.INK_SOFT,
               sw=1.3, so=0.6)
        s.rect(-8, -36, 22, 6, rx=3, fill=P.PURPLE, stroke=P.INK, sw=1.6)
        return
    if layer != "front":
        return
    _p(s, "M-33 8 C-38 -28 -18 -42 0 -42 C18 -42 38 -28 33 8 C31 -6 24 -20 4 -24 "
          "C-4 -18 -16 -20 -24 -14 C-29 -8 -32 0 -33 8 Z", c)
    s.path("M-24 -24 Q-10 -34 4 -24 M6 -32 Q20 -32 27 -18", fill="none", stroke=P.INK_SOFT,
           sw=1.3, so=0.6)


def hair_messy(p, s, layer, level):
    if layer != "front":
        return
    c = p.hair_col
    _p(s, "M-34 8 C-39 -22 -28 -42 -8 -46 L-4 -52 L2 -45 L10 -51 L13 -43 C30 -40 40 -24 "
          "34 8 L30 -4 L25 -1 L22 -14 L15 -7 L9 -19 L2 -10 L-5 -20 L-11 -9 L-18 -17 L-23 -4 "
          "L-29 -9 Z", c)
    s.path("M-18 -34 Q-6 -42 8 -38", fill="none", stroke=P.WHITE, sw=2, so=0.25)


def hair_ponytail(p, s, layer, level):
    c = p.hair_col
    if layer == "back":
        if getattr(p, "bust", False):
            _p(s, "M20 -24 C44 -30 48 0 42 22 C38 30 32 34 28 34 C32 24 30 16 24 8 Z", c)
        else:
            _p(s, "M20 -24 C44 -30 50 0 44 28 C42 40 36 50 30 54 C34 40 32 24 24 8 Z", c)
        s.path("M36 0 Q42 20 36 40", fill="none", stroke=P.WHITE, sw=1.8, so=0.2)
        s.ellipse(24, -22, 5, 7, fill=P.RED, stroke=P.INK, sw=1.6)
        return
    if layer != "front":
        return
    _p(s, "M-33 6 C-38 -28 -18 -44 2 -44 C24 -44 38 -28 33 6 C31 -4 29 -12 26 -16 "
          "C18 -12 6 -10 -2 -14 C-10 -18 -16 -22 -20 -26 C-22 -16 -28 -6 -33 6 Z", c)
    s.path("M-8 -34 Q8 -40 22 -30", fill="none", stroke=P.WHITE, sw=2, so=0.22)


def hair_bob(p, s, layer, level):
    c = p.hair_col
    if layer == "back":
        _p(s, "M-39 32 C-46 -12 -30 -47 0 -47 C30 -47 46 -12 39 32 C32 37 25 35 21 28 "
              "L-21 28 C-25 35 -32 37 -39 32 Z", c)
        return
    if layer != "front":
        return
    _p(s, "M-33 -1 C-36 -30 -20 -45 0 -45 C20 -45 36 -30 33 -1 C30 -9 27 -15 25 -18 "
          "L-25 -18 C-27 -15 -30 -9 -33 -1 Z", c)
    s.path("M-16 -36 Q0 -42 16 -36", fill="none", stroke=P.WHITE, sw=2, so=0.25)
    for x in (-15, -5, 5, 15):
        s.line(x, -24, x + 1, -18.5, stroke=P.INK_SOFT, sw=1.2, so=0.5)


def hair_cap(p, s, layer, level):
    if layer == "mid":
        for side in (-1, 1):
            _p(s, "M%g -12 L%g 6 L%g 8 L%g -10 Z" % (side * 32, side * 31, side * 27, side * 26),
               p.hair_col, sw=1.6)
        return
    if layer != "front":
        return
    navy = "#27305a"
    _p(s, "M-37 -18 C-42 -44 -20 -52 0 -52 C20 -52 42 -44 37 -18 Z", navy)
    s.path("M-24 -44 Q0 -50 24 -44", fill="none", stroke=P.WHITE, sw=2, so=0.2)
    _p(s, "M-34 -25 L34 -25 L33 -13 L-33 -13 Z", "#1b1b24", sw=2.2)
    s.line(-32, -19, 32, -19, stroke=P.GOLD, sw=1.6, so=0.8)
    s.circle(0, -33, 5.5, fill=P.GOLD, stroke=P.INK, sw=1.6)
    s.circle(0, -33, 2.2, fill=P.RED_DARK)
    _p(s, "M-31 -13 C-12 -7 12 -7 31 -13 L35 -8 C12 1 -12 1 -35 -8 Z", "#15151c", sw=2.2)
    s.path("M-20 -8 Q0 -4 20 -8", fill="none", stroke=P.WHITE, sw=1.5, so=0.35)


def hair_quiff(p, s, layer, level):
    if layer != "front":
        return
    c = p.hair_col
    _p(s, "M-32 6 C-38 -22 -30 -40 -12 -46 C0 -56 30 -58 42 -44 C46 -36 40 -28 30 -30 "
          "C36 -20 36 -8 32 6 C30 -6 26 -14 20 -18 C10 -22 -10 -22 -20 -18 C-26 -12 -30 -4 -32 6 Z",
       c)
    s.path("M-8 -44 C6 -54 26 -54 36 -44", fill="none", stroke=P.WHITE, sw=2.2, so=0.3)
    s.path("M-20 -34 C-10 -40 6 -42 18 -38", fill="none", stroke=P.INK_SOFT, sw=1.3, so=0.7)
    for side in (-1, 1):
        _p(s, "M%g -6 L%g 8 L%g 8 L%g -8 Z" % (side * 31, side * 30, side * 27.5, side * 28), c,
           sw=1.6)


def hair_neat(p, s, layer, level):
    """Short and combed back, a grey streak at one temple."""
    if layer != "front":
        return
    c = p.hair_col
    _p(s, "M-32 4 C-36 -28 -18 -42 0 -42 C18 -42 36 -28 32 4 C30 -8 26 -16 18 -20 C6 -16 -8 -16 "
          "-18 -20 C-26 -16 -30 -8 -32 4 Z", c)
    s.path("M15 -22 C19 -27 21 -30 20 -34", fill="none", stroke=P.GREY_LIGHT, sw=3, lc="round")
    s.path("M-14 -36 Q0 -41 12 -37", fill="none", stroke=P.WHITE, sw=2, so=0.25)


def hair_bandana(p, s, layer, level):
    if layer == "back":
        s.circle(0, -30, 22, fill=p.hair_col, stroke=P.INK, sw=SW_INK)
        return
    if layer != "front":
        return
    _p(s, "M-32 2 C-30 -8 -26 -14 -20 -16 L20 -16 C26 -14 30 -8 32 2 L34 -20 L-34 -20 Z",
       p.hair_col)
    red = "#c9443a"
    _p(s, "M-35 -14 C-38 -36 -18 -48 0 -48 C18 -48 38 -36 35 -14 C22 -20 -22 -20 -35 -14 Z", red)
    for (x, y) in ((-18, -32), (0, -40), (18, -32), (-8, -24), (10, -24)):
        s.circle(x, y, 2, fill=P.WHITE, fo=0.9)
    _p(s, "M30 -22 L44 -30 L40 -16 Z", red, sw=2)
    _p(s, "M31 -18 L42 -8 L35 -6 Z", red, sw=2)


def hair_short_tied(p, s, layer, level):
    c = p.hair_col
    if layer == "back":
        s.circle(0, -40, 13, fill=c, stroke=P.INK, sw=SW_INK)
        return
    if layer != "front":
        return
    _p(s, "M-33 8 C-38 -26 -18 -44 0 -44 C20 -44 38 -26 33 8 C31 -4 28 -10 24 -12 C16 -8 8 -10 4 -18 "
          "C-2 -10 -14 -8 -22 -12 C-27 -6 -31 0 -33 8 Z", c)
    for side in (-1, 1):
        s.path("M%g -4 Q%g 10 %g 20" % (side * 31, side * 34, side * 30), fill="none", stroke=c,
               sw=3.2, lc="round")


def hair_hachimaki(p, s, layer, level):
    c = p.hair_col
    if layer != "front":
        return
    _p(s, "M-33 2 C-37 -28 -18 -43 0 -43 C18 -43 37 -28 33 2 C31 -8 28 -14 24 -16 "
          "L-24 -16 C-28 -14 -31 -8 -33 2 Z", c)
    s.path("M-16 -34 Q0 -40 16 -34", fill="none", stroke=P.WHITE, sw=2, so=0.3)
    _p(s, "M-34 -24 C-12 -30 12 -30 34 -24 L34 -15 C12 -21 -12 -21 -34 -15 Z", P.WHITE,
       sw=2.2)
    s.path("M-20 -22 L-14 -26 M-6 -23 L0 -27 M8 -23 L14 -27 M22 -21 L28 -25",
           fill="none", stroke=P.GREY_LIGHT, sw=1.4)
    _p(s, "M30 -22 L44 -32 L42 -18 Z", P.WHITE, sw=2)
    _p(s, "M31 -18 L44 -12 L36 -8 Z", P.WHITE, sw=2)


# ---------------------------------------------------------------------------
# clothes: clothes(person, svg, level, sy)

def _v_collar(p, s, sy, depth, fill):
    cx = p.cx
    s.path("M%g %g L%g %g L%g %g Z" % (cx - 15, sy - 1, cx + 15, sy - 1, cx, sy + depth),
           fill=fill, stroke=P.INK, sw=SW_INK, lj="round")


def clothes_salaryman(p, s, level, sy):
    cx = p.cx
    _v_collar(p, s, sy, 62, P.WHITE)
    loose = level >= 2
    # tie
    ky = sy + (14 if loose else 7)
    rot = 7 if loose else 0
    s.raw('<g transform="rotate(%g %g %g)">' % (rot, cx, ky))
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 5, ky - 5, cx + 5, ky - 5, cx + 4, ky + 5,
           cx - 4, ky + 5), fill="#b8333a", stroke=P.INK, sw=2)
    s.path("M%g %g L%g %g L%g %g L%g %g L%g %g Z" % (cx - 4, ky + 5, cx + 4, ky + 5,
           cx + 7, ky + 46, cx, ky + 54, cx - 7, ky + 46), fill="#c9444a", stroke=P.INK, sw=2)
    s.line(cx - 5, ky + 22, cx + 6, ky + 16, stroke="#8e2430", sw=2)
    s.line(cx - 6, ky + 34, cx + 7, ky + 28, stroke="#8e2430", sw=2)
    s.raw("</g>")
    # collar points (open when loosened)
    spread = 4 if loose else 0
    for side in (-1, 1):
        s.path("M%g %g L%g %g L%g %g Z" % (cx + side * 15, sy - 1, cx + side * (2 + spread),
               sy + 10, cx + side * 14, sy + 12), fill=P.WHITE, stroke=P.INK, sw=2, lj="round")
    # lapels of the jacket
    for side in (-1, 1):
        s.path("M%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
            cx + side * 16, sy - 1, cx + side * 28, sy + 4, cx + side * 20, sy + 26,
            cx + side * 26, sy + 30, cx + side * 2, sy + 70),
            fill="#232b4a", stroke=P.INK, sw=2.2, lj="round")
    s.rect(cx + 30, sy + 34, 14, 3.5, rx=1.5, fill=P.WHITE, fo=0.8)


def clothes_nurse(p, s, level, sy):
    cx = p.cx
    scrub = "#9cc7e0"
    # scrub top between the cardigan fronts
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 26, sy - 1, cx + 26, sy - 1, cx + 24,
           p.H + 1, cx - 24, p.H + 1), fill=scrub, stroke=P.INK, sw=2.2)
    _v_collar(p, s, sy, 30, p.skin)
    s.path("M%g %g L%g %g L%g %g" % (cx - 15, sy - 1, cx, sy + 30, cx + 15, sy - 1),
           fill="none", stroke="#6e9fc0", sw=3)
    # pocket, pen
    s.rect(cx - 20, sy + 48, 16, 16, rx=2, fill="none", stroke="#6e9fc0", sw=2)
    s.rect(cx - 15, sy + 42, 3, 12, rx=1, fill=P.NIGHT3, stroke=P.INK, sw=1)
    # lanyard and badge
    s.path("M%g %g L%g %g M%g %g L%g %g" % (cx - 12, sy, cx + 14, sy + 52, cx + 12, sy,
           cx + 16, sy + 52), fill="none", stroke=P.RED, sw=2.2)
    s.rect(cx + 8, sy + 52, 18, 24, rx=2, fill=P.WHITE, stroke=P.INK, sw=1.8)
    s.rect(cx + 8, sy + 52, 18, 6, fill=P.BLUE)
    s.circle(cx + 17, sy + 65, 4, fill=p.skin, stroke=P.INK, sw=1)
    # open cardigan edges
    for side in (-1, 1):
        s.line(cx + side * 26, sy, cx + side * 24, p.H, stroke=P.INK, sw=2.4)


def clothes_taxi(p, s, level, sy):
    cx = p.cx
    _v_collar(p, s, sy, 64, P.WHITE)
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 4, sy + 4, cx + 4, sy + 4, cx + 6, sy + 56,
           cx - 6, sy + 56), fill=P.NIGHT3, stroke=P.INK, sw=2)
    for side in (-1, 1):
        s.path("M%g %g L%g %g L%g %g Z" % (cx + side * 15, sy - 1, cx + side * 2, sy + 8,
               cx + side * 14, sy + 11), fill=P.WHITE, stroke=P.INK, sw=2, lj="round")
        # vest fronts
        s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx + side * 20, sy + 4, cx + side * 6, sy + 58,
               cx + side * 6, p.H + 1, cx + side * 50, p.H + 1), fill="#5a5e6e", stroke=P.INK,
               sw=2.2, lj="round")
    for i in range(3):
        s.circle(cx - 9, sy + 68 + i * 14, 2.4, fill=P.GREY_LIGHT, stroke=P.INK, sw=1.2)


def headphones(p, s, sy):
    cx = p.cx
    s.path("M%g %g Q%g %g %g %g" % (cx - 27, sy + 2, cx, sy + 22, cx + 27, sy + 2),
           fill="none", stroke=P.INK, sw=8)
    s.path("M%g %g Q%g %g %g %g" % (cx - 27, sy + 2, cx, sy + 22, cx + 27, sy + 2),
           fill="none", stroke="#4a4a5a", sw=4.5)
    for side in (-1, 1):
        s.rect(cx + side * 28 - 9, sy - 8, 18, 22, rx=8, fill="#3a3a46", stroke=P.INK, sw=2.2)
        s.rect(cx + side * 28 - 5, sy - 4, 10, 14, rx=5, fill=P.TEAL)


def clothes_comedian(p, s, level, sy):
    cx = p.cx
    # loud shirt with dots, under a shiny stage jacket
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 24, sy - 1, cx + 24, sy - 1, cx + 20, p.H + 1,
           cx - 20, p.H + 1), fill="#f2c94c", stroke=P.INK, sw=2.2)
    for i in range(12):
        x = cx - 16 + (i % 4) * 11 + (i // 4 % 2) * 5
        y = sy + 18 + (i // 4) * 22
        s.circle(x, y, 2.6, fill=P.RED)
    s.path("M%g %g L%g %g L%g %g Z" % (cx - 10, sy + 4, cx, sy + 10, cx - 10, sy + 16),
           fill=P.RED, stroke=P.INK, sw=1.6, lj="round")
    s.path("M%g %g L%g %g L%g %g Z" % (cx + 10, sy + 4, cx, sy + 10, cx + 10, sy + 16),
           fill=P.RED, stroke=P.INK, sw=1.6, lj="round")
    s.circle(cx, sy + 10, 3, fill=P.RED, stroke=P.INK, sw=1.4)
    for side in (-1, 1):
        s.path("M%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
            cx + side * 20, sy - 2, cx + side * 32, sy + 2, cx + side * 28, sy + 28,
            cx + side * 34, sy + 34, cx + side * 20, sy + 84),
            fill="#1f7a78", stroke=P.INK, sw=2.2, lj="round")
        s.line(cx + side * 24, sy + 10, cx + side * 22, sy + 70, stroke=P.WHITE, sw=1.6, so=0.35)


def clothes_kiosk(p, s, level, sy):
    cx = p.cx
    s.path("M%g %g C%g %g %g %g %g %g L%g %g Z" % (cx - 22, sy - 1, cx - 14, sy + 70,
           cx + 14, sy + 70, cx + 22, sy - 1, cx, sy - 1), fill=P.CREAM, stroke=P.INK,
           sw=SW_INK)
    for side in (-1, 1):
        s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (cx, sy + 2, cx + side * 12, sy + 16,
               cx + side * 24, sy + 6, cx + side * 18, sy - 2, cx, sy + 2),
               fill=P.WHITE, stroke=P.INK, sw=2)
    # the kiosk apron, a box of matches in its pocket
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 36, sy + 36, cx + 36, sy + 36, cx + 42,
           p.H + 1, cx - 42, p.H + 1), fill="#3f6b4a", stroke=P.INK, sw=2.4, lj="round")
    s.line(cx - 36, sy + 36, cx - 22, sy, stroke="#3f6b4a", sw=4)
    s.line(cx + 36, sy + 36, cx + 22, sy, stroke="#3f6b4a", sw=4)
    s.rect(cx - 22, sy + 56, 30, 22, rx=2, fill="none", stroke="#2c4c34", sw=2)
    s.rect(cx - 18, sy + 48, 20, 13, rx=1.5, fill=P.RED, stroke=P.INK, sw=1.6)
    s.path("M%g %g q4 -4 8 0 q4 -4 8 0" % (cx - 16, sy + 55), fill="none", stroke=P.WHITE,
           sw=1.4)


def clothes_radio(p, s, level, sy):
    cx = p.cx
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 24, sy - 1, cx + 24, sy - 1, cx + 22, p.H + 1,
           cx - 22, p.H + 1), fill=P.CREAM, stroke=P.INK, sw=2.2)
    for y in range(int(sy + 14), int(p.H), 12):
        s.line(cx - 22, y, cx + 22, y, stroke=P.NIGHT3, sw=3, so=0.8)
    s.path("M%g %g Q%g %g %g %g" % (cx - 14, sy - 1, cx, sy + 12, cx + 14, sy - 1),
           fill=p.skin, stroke=P.INK, sw=2)
    for side in (-1, 1):
        s.line(cx + side * 24, sy, cx + side * 22, p.H, stroke=P.INK, sw=2.4)
    # a little cloud badge: she reads the weather
    s.path("M%g %g a5 5 0 0 1 9 -3 a6 6 0 0 1 11 2 a4 4 0 0 1 0 8 h-18 a4 4 0 0 1 -2 -7 Z" % (
        cx + 30, sy + 40), fill=P.WHITE, stroke=P.INK, sw=1.4)
    s.circle(cx + 44, sy + 34, 4, fill=P.GOLD, stroke=P.INK, sw=1)
    headphones(p, s, sy)


def clothes_field(p, s, level, sy):
    cx = p.cx
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 26, sy - 1, cx + 26, sy - 1, cx + 24, p.H + 1,
           cx - 24, p.H + 1), fill="#4f6b4a", stroke=P.INK, sw=2.2)
    s.path("M%g %g Q%g %g %g %g" % (cx - 13, sy - 1, cx, sy + 11, cx + 13, sy - 1),
           fill=p.skin, stroke=P.INK, sw=2)
    # the field vest: pockets everywhere
    for side in (-1, 1):
        s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx + side * 22, sy, cx + side * 14, sy + 40,
               cx + side * 14, p.H + 1, cx + side * 50, p.H + 1), fill="#b59a64", stroke=P.INK,
               sw=2.2, lj="round")
        for (dx, dy) in ((22, 50), (22, 82)):
            s.rect(cx + side * dx - 9, sy + dy, 18, 16, rx=2, fill="#a58a56", stroke=P.INK,
                   sw=1.6)
            s.line(cx + side * dx - 9, sy + dy + 5, cx + side * dx + 9, sy + dy + 5,
                   stroke=P.INK, sw=1.2, so=0.6)
    # notebook and pencil
    s.rect(cx + 14, sy + 38, 14, 18, rx=1.5, fill=P.CREAM, stroke=P.INK, sw=1.4)
    s.line(cx + 30, sy + 34, cx + 30, sy + 54, stroke=P.GOLD, sw=3)


def clothes_tuner(p, s, level, sy):
    cx = p.cx
    # dark turtleneck with a canvas apron and a tuning hammer in the pocket
    s.rect(cx - 18, sy - 6, 36, 12, rx=5, fill="#3a3a46", stroke=P.INK, sw=2.2)
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 34, sy + 40, cx + 34, sy + 40, cx + 40,
           p.H + 1, cx - 40, p.H + 1), fill="#b08a5a", stroke=P.INK, sw=2.4, lj="round")
    s.line(cx - 34, sy + 40, cx - 20, sy + 4, stroke="#8a6a40", sw=4)
    s.line(cx + 34, sy + 40, cx + 20, sy + 4, stroke="#8a6a40", sw=4)
    s.rect(cx + 4, sy + 60, 26, 22, rx=2, fill="none", stroke="#7a5a34", sw=2)
    s.line(cx + 12, sy + 40, cx + 12, sy + 66, stroke=P.INK, sw=5)
    s.line(cx + 12, sy + 40, cx + 12, sy + 66, stroke=P.GREY_LIGHT, sw=2.6)
    s.rect(cx + 4, sy + 34, 16, 8, rx=2, fill=P.WOOD, stroke=P.INK, sw=1.6)
    s.path("M%g %g h8 m4 0 h8" % (cx - 26, sy + 70), fill="none", stroke="#7a5a34", sw=1.6)


def clothes_baker(p, s, level, sy):
    cx = p.cx
    s.path("M%g %g Q%g %g %g %g" % (cx - 14, sy - 1, cx, sy + 12, cx + 14, sy - 1),
           fill=p.skin, stroke=P.INK, sw=2)
    # double-breasted baker's jacket, collar up
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 16, sy - 2, cx + 26, sy + 8, cx + 26, p.H + 1,
           cx - 6, p.H + 1), fill="#f4f1ea", stroke=P.INK, sw=2.2, lj="round")
    for side in (-1, 1):
        s.path("M%g %g L%g %g L%g %g Z" % (cx + side * 16, sy - 4, cx + side * 4, sy + 8,
               cx + side * 22, sy + 4), fill="#f4f1ea", stroke=P.INK, sw=1.8, lj="round")
    for i in range(3):
        for dx in (6, 20):
            s.circle(cx + dx, sy + 28 + i * 22, 2.6, fill=P.GREY_LIGHT, stroke=P.INK, sw=1.2)
    for (x, y) in ((-30, 40), (-24, 70), (36, 52), (-40, 96), (30, 100)):
        s.circle(cx + x, sy + y, 2.2, fill=P.WHITE, fo=0.9)


def clothes_keeper(p, s, level, sy):
    cx = p.cx
    s.path("M%g %g L%g %g L%g %g Z" % (cx - 18, sy - 1, cx + 18, sy - 1, cx, sy + 30),
           fill=P.WHITE, stroke=P.INK, sw=2.2)
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx + 18, sy - 1, cx + 26, sy + 2, cx - 10,
           sy + 60, cx - 20, sy + 54), fill="#4a2f22", stroke=P.INK, sw=2.2, lj="round")
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 18, sy - 1, cx - 26, sy + 2, cx + 2,
           sy + 38, cx + 8, sy + 30), fill="#4a2f22", stroke=P.INK, sw=2.2, lj="round")
    # apron with the stall's mark
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 40, sy + 62, cx + 40, sy + 62, cx + 46,
           p.H + 1, cx - 46, p.H + 1), fill=P.NIGHT3, stroke=P.INK, sw=2.2, lj="round")
    s.line(cx - 40, sy + 62, cx - 52, sy + 20, stroke=P.NIGHT3, sw=4)
    s.circle(cx, sy + 88, 11, fill="none", stroke=P.WHITE, sw=2.4)
    s.path("M%g %g L%g %g L%g %g Z" % (cx - 5, sy + 84, cx + 5, sy + 84, cx, sy + 77),
           fill=P.WHITE)
    s.circle(cx, sy + 89, 3.5, fill=P.WHITE)
    s.rect(cx - 4, sy + 94, 8, 6, fill=P.WHITE)


# ---------------------------------------------------------------------------

GUESTS = [
    # 0 Kazuo Hanamura, 52, sales chief at an eraser maker: greying, glasses, navy suit,
    #   a red tie that loosens as he stops apologising
    Person("salaryman", 262, 114, P.SKIN[0], clothes_salaryman, "#2c3558", hair_side_part,
           "#4a4650", sw=63, bw=56, drink="sake", age=1, extras=("glasses_rect",),
           drop=0, hand_style="square", lw=25,
           pose={1: ("clasp",), 2: ("forehead", "cup_counter"), 3: ("counter", "cup_chest"),
                 4: ("fist_up", "cup_raise")}),
    # 1 Kenta Mabuchi, 27, a comedian: tall quiff, dotted shirt, teal stage jacket, bow tie
    Person("comedian", 272, 112, P.SKIN[1], clothes_comedian, "#1f7a78", hair_quiff,
           "#1e1a22", sw=52, bw=48, drink="beer", age=0, drop=10, lean=6, lw=22,
           hand_style="mitten", hand_r=10,
           pose={1: ("behind_head", "counter"), 2: ("counter_cross",),
                 3: ("point_side", "cup_counter"), 4: ("open_up", "cup_high")}),
    # 2 Fumi Tanabe, 78, keeps the corner kiosk: tiny, grey bun, sharp brows, green apron
    Person("kiosk_keeper", 226, 112, P.SKIN[3], clothes_kiosk, "#7d4f7a", hair_bun,
           "#b8b4c4", sw=48, bw=56, drink="sake", female=True, age=2, brow="#6f6a7c",
           extras=("earring_pearl",), drop=20, hunch=10, lean=-3, lw=21, hand_style="small",
           hand_r=7.5,
           pose={1: ("folded_high",), 2: ("cup_both",), 3: ("counter", "chopsticks"),
                 4: ("cover_mouth", "cup_counter")}),
    # 3 Rie Sakaguchi, 34, the late-night weather voice: bob, headphones, striped top
    Person("radio_voice", 256, 112, P.SKIN[3], clothes_radio, "#d9a441", hair_bob,
           "#5a3424", sw=52, bw=50, drink="beer", female=True, age=0,
           extras=("earring_gold",), drop=12, lean=-6, lw=21, hand_style="slender",
           pose={1: ("fidget", "down"), 2: ("cheek", "counter"), 3: ("point_up", "cup_chest"),
                 4: ("peace", "cup_raise")}),
    # 4 Noriko Imai, 41, a ward nurse on nights: ponytail, scrubs, drinks water
    Person("nurse", 252, 110, P.SKIN[0], clothes_nurse, "#34407e", hair_ponytail,
           "#3b2a26", sw=54, bw=50, drink="water", female=True, age=1, drop=6, lw=23,
           pose={1: ("down", "hug"), 2: ("neck", "cup_counter"), 3: ("chin", "cup_chest"),
                 4: ("cup_raise", "counter")}),
    # 5 Hideo Banba, 63, thirty years a night taxi driver: cap, grey moustache, vest, gloves
    Person("taxi_driver", 264, 116, P.SKIN[4], clothes_taxi, "#d5dde8", hair_cap, "#9a96a0",
           sw=61, bw=68, drink="tea", age=2, hands=P.WHITE, extras=("moustache",),
           drop=16, belly=8, lw=27, hand_style="glove", hand_r=9.5,
           pose={1: ("down", "down"), 2: ("cup_both_high",), 3: ("counter_wide", "sip"),
                 4: ("thumb", "cup_counter")}),
    # 6 Yuri Sekine, 25, studies moths under street lamps: head torch, glasses, field vest,
    #   a net over her shoulder
    Person("moth_student", 254, 112, P.SKIN[1], clothes_field, "#4f6b4a", hair_short_tied,
           "#2e2428", drink="tea", female=True, age=0,
           extras=("head_torch", "glasses", "net"), sw=50, bw=50, drop=12, lean=8, hunch=4,
           lw=21, hand_mark="plaster", hand_r=8,
           pose={1: ("strap", "down"), 2: ("chin_both",), 3: ("notebook", "cup_counter"),
                 4: ("wave", "cup_raise")}),
    # 7 Osamu Kurata, 45, a piano tuner of few words: neat hair with a grey streak, beard,
    #   dark turtleneck, canvas apron
    Person("piano_tuner", 278, 114, P.SKIN[2], clothes_tuner, "#3a3a46", hair_neat, "#2a2428",
           sw=65, bw=58, drink="sake", age=1, extras=("beard",), drop=3, lw=26,
           hand_style="long",
           pose={1: ("counter", "chin"), 2: ("cup_counter", "shoulder_rub"),
                 3: ("cup_out", "counter"), 4: ("hand_chest", "cup_raise")}),
    # 8 Aoi Hanamura, 21, a bakery apprentice: red kerchief, white jacket, flour on her face
    Person("baker", 250, 112, P.SKIN[0], clothes_baker, "#f4f1ea", hair_bandana, "#4a4650",
           sw=56, bw=60, drink="tea", female=True, age=0, extras=("flour",), drop=14,
           belly=4, lean=-3, hand_mark="flour", hand_r=9,
           pose={1: ("akimbo", "akimbo"), 2: ("cover_mouth", "counter"),
                 3: ("counter_wide", "counter_wide"), 4: ("clasp_cheek",)}),
]

KEEPER = Person("keeper", 260, 112, P.SKIN[1], clothes_keeper, "#4a2f22", hair_hachimaki,
                "#8c8894", sw=62, bw=62, drink="sake", age=2, brow="#6f6a74",
                extras=("stubble",))

# Colours that stand for each guest where a small mark is needed.
GUEST_COLOURS = ["#2c3558", "#1f7a78", "#3f6b4a", "#d9a441", "#9cc7e0", "#5a5e6e",
                 "#4f6b4a", "#3a3a46", "#c9443a"]
