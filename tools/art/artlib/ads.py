"""The local ad network's creatives (banners, medium rectangles,
interstitials, the rewarded video's card, the in-house ad frame) and the
reward's pictures.  Captions are laid over them by the game."""

from .svg import Svg, tr
from . import palette as P
from . import people
from .glyphs import draw_text
from .emblems import lantern, sparkle
from .chara import bust
from .scenery import stars, stall_outside
from .ui import paper_panel, plate_button


def _night(s, x, y, w, h, r, seed):
    s.rect(x, y, w, h, rx=r, fill=s.lin(0, 0, 0, 1, [(0, P.NIGHT1), (1, P.NIGHT3)]),
           stroke=P.INK, sw=3)
    with s.group(tr=tr(x, y)):
        stars(s, w, h * 0.7, max(4, int(w * h / 4000)), seed)


def _coin(s, cx, cy, r):
    s.circle(cx, cy, r, fill=s.lin(0, 0, 0, 1, [(0, P.GLOW), (1, P.GOLD)]), stroke=P.INK, sw=2.4)
    s.rect(cx - r * 0.28, cy - r * 0.28, r * 0.56, r * 0.56, fill=P.INK, fo=0.7)


def _banner(icon, seed):
    s = Svg(320, 50)
    _night(s, 1.5, 1.5, 317, 47, 8, seed)
    s.circle(26, 25, 19, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.7), (1, P.AMBER, 0)]))
    icon(s)
    s.rect(52, 9, 258, 32, rx=6, fill=P.NIGHT0, fo=0.55)
    return s


def banner_lantern():
    return _banner(lambda s: lantern(s, 26, 25, 0.32), 11)


def banner_guest():
    return _banner(lambda s: bust(s, people.GUESTS[1], 26, 25, 19), 12)


def banner_coin():
    def icon(s):
        _coin(s, 20, 28, 11)
        _coin(s, 32, 20, 11)
    return _banner(icon, 13)


def _rect(scene, seed):
    s = Svg(300, 250)
    _night(s, 2, 2, 296, 246, 14, seed)
    scene(s)
    s.rect(14, 168, 272, 68, rx=10, fill=s.lin(0, 0, 0, 1, [(0, P.CREAM), (1, P.PAPER)]),
           stroke=P.INK, sw=2.4)
    return s


def rect_stall():
    return _rect(lambda s: stall_outside(s, 150, 160, 0.42), 21)


def rect_guest():
    def scene(s):
        s.circle(150, 92, 70, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.6), (1, P.AMBER, 0)]))
        bust(s, people.GUESTS[4], 150, 96, 62)
    return _rect(scene, 22)


def rect_local(name="YATAI", more="MORE", weight=None):
    """The game's own picture when the in-house ad cannot load."""
    s = Svg(300, 250)
    _night(s, 2, 2, 296, 246, 14, 23)
    s.circle(150, 100, 90, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.55), (1, P.AMBER, 0)]))
    lantern(s, 70, 80, 0.7)
    lantern(s, 230, 80, 0.7)
    draw_text(s, name, 150, 70, 44, fill=P.CREAM, weight=weight)
    plate_button(s, 70, 180, 160, 46, P.AMBER, P.RED_DARK)
    draw_text(s, more, 150, 190, 22, fill=P.CREAM, weight=weight)
    return s


def house_frame():
    s = Svg(380, 460)
    s.rect(4, 12, 372, 444, rx=22, fill=P.INK, fo=0.4)
    s.rect(4, 4, 372, 444, rx=22, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD_DARK)]),
           stroke=P.INK, sw=3.5)
    s.rect(24, 84, 332, 292, rx=10, fill=P.NIGHT0, stroke=P.INK, sw=2.4)
    for x in (30, 350):
        s.circle(x, 30, 5, fill=P.GOLD, stroke=P.INK, sw=1.2)
    return s


def _interstitial(scene, seed):
    s = Svg(560, 900)
    s.rect(0, 10, 560, 890, rx=28, fill=P.INK, fo=0.4)
    _night(s, 2, 2, 556, 886, 28, seed)
    scene(s)
    paper_panel(s, 30, 560, 500, 260)
    return s


def interstitial_stall():
    def scene(s):
        s.ellipse(280, 470, 260, 60, fill=P.NIGHT0, fo=0.5)
        stall_outside(s, 280, 500, 0.9)
    return _interstitial(scene, 31)


def interstitial_guests():
    def scene(s):
        for i, (x, gid) in enumerate(((140, 0), (280, 2), (420, 5))):
            y = 300 if i == 1 else 340
            s.circle(x, y, 96, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.5), (1, P.AMBER, 0)]))
            bust(s, people.GUESTS[gid], x, y, 78)
    return _interstitial(scene, 32)


def video_card():
    s = Svg(560, 760)
    s.rect(0, 10, 560, 750, rx=28, fill=P.INK, fo=0.4)
    _night(s, 2, 2, 556, 746, 28, 41)
    s.circle(280, 380, 220, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.55), (1, P.AMBER, 0)]))
    # the counter and the pot the coin bobs over
    s.rect(40, 470, 480, 40, rx=8, fill=s.lin(0, 0, 0, 1, [(0, P.WOOD_MID), (1, P.WOOD)]),
           stroke=P.INK, sw=3)
    s.path("M150 470 C150 560 410 560 410 470 Z", fill=s.lin(0, 0, 0, 1, [(0, "#5b5f7a"),
                                                                       (1, P.NIGHT1)]),
           stroke=P.INK, sw=3, lj="round")
    s.rect(130, 456, 300, 22, rx=10, fill="#6c7090", stroke=P.INK, sw=3)
    s.rect(30, 620, 500, 110, rx=16, fill=P.NIGHT0, fo=0.6)
    lantern(s, 80, 90, 0.8)
    lantern(s, 480, 90, 0.8)
    return s


def reward_card():
    s = Svg(560, 200)
    paper_panel(s, 4, 4, 552, 192)
    sparkle(s, 40, 40, 9)
    sparkle(s, 520, 150, 8)
    return s


def fever_title(words="FEVER!", size=80, weight=8):
    s = Svg(520, 160)
    s.ellipse(260, 80, 250, 74, fill=s.rad(0.5, 0.5, 0.5, [(0, P.GLOW, 0.8), (1, P.RED, 0)]))
    draw_text(s, words, 260, 120 - size, size, fill=P.GOLD, weight=weight, outline=5)
    sparkle(s, 40, 40, 14)
    sparkle(s, 480, 120, 16)
    sparkle(s, 470, 30, 9)
    return s


PICTURES = [
    ("Textures/ads/banner_01", banner_lantern),
    ("Textures/ads/banner_02", banner_guest),
    ("Textures/ads/banner_03", banner_coin),
    ("Textures/ads/rect_01", rect_stall),
    ("Textures/ads/rect_02", rect_guest),
    ("Textures/ads/rect_local", rect_local),
    ("Textures/ads/house_frame", house_frame),
    ("Textures/ads/interstitial_01", interstitial_stall),
    ("Textures/ads/interstitial_02", interstitial_guests),
    ("Textures/ads/video_card", video_card),
    ("Textures/ui/reward_card", reward_card),
    ("Textures/ui/fever_title", fever_title),
]

# The pictures above with words a Japanese player must read, in Japanese.
LOCALE_PICTURES = [
    ("ja", "Textures/ui/fever_title", lambda: fever_title("フィーバー!", size=70, weight=6.5)),
    ("ja", "Textures/ads/rect_local", lambda: rect_local("屋台", "ほかのゲーム", weight=4.2)),
]
