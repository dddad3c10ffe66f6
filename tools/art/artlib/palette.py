"""The one palette every picture draws from (listed in tools/art/README.md)."""

INK = "#2b1d24"          # every outline
INK_SOFT = "#4a3640"     # inner detail lines

NIGHT0 = "#0e1026"       # deepest sky, screen backdrops
NIGHT1 = "#171b3d"
NIGHT2 = "#232a5c"
NIGHT3 = "#34407e"
NIGHT4 = "#4d5aa0"       # haze near the horizon, cool highlights
STAR = "#e9e6ff"

RED = "#d2452f"          # lantern paper, important things
RED_DARK = "#9c2a23"
AMBER = "#f3a53c"        # lantern light, selected things
GOLD = "#f7c64f"
GLOW = "#ffe39a"
CREAM = "#fff3d6"        # text panels, highlights
PAPER = "#f6e7c8"
PAPER_DARK = "#e2caa0"

WOOD_DARK = "#4a2c1d"
WOOD = "#7b4a2c"
WOOD_MID = "#a0663a"
WOOD_LIGHT = "#c98f55"

BROTH = "#b8702c"
BROTH_LIGHT = "#d8954a"
BROTH_DARK = "#8a4f1c"
STEAM = "#f4f1ff"

GREEN = "#6f9a5a"
GREEN_DARK = "#2f4a34"
PINK = "#e98a9a"
PURPLE = "#8a6bb3"
BLUE = "#5a86c5"
TEAL = "#3f8f8c"
GREY = "#8b8d99"
GREY_LIGHT = "#c9c8d2"
WHITE = "#fffdf7"

SKIN = ["#f3cfa8", "#e6b88c", "#cf9a6e", "#f7dcc2", "#d9a57a"]
BLUSH = "#e8707a"
MOUTH = "#8e2f35"
TONGUE = "#e9848a"

ALL = [
    ("INK", INK, "outlines of everything"),
    ("INK_SOFT", INK_SOFT, "inner detail lines, wrinkles"),
    ("NIGHT0", NIGHT0, "deepest sky, screen backdrops"),
    ("NIGHT1", NIGHT1, "night sky"),
    ("NIGHT2", NIGHT2, "night sky, panels"),
    ("NIGHT3", NIGHT3, "buttons (cool), noren cloth"),
    ("NIGHT4", NIGHT4, "horizon haze, cool highlights"),
    ("STAR", STAR, "stars, moon"),
    ("RED", RED, "lantern paper, important, close/cancel accents"),
    ("RED_DARK", RED_DARK, "lantern shade, seals"),
    ("AMBER", AMBER, "lantern light, selection, OK"),
    ("GOLD", GOLD, "coins, badges, gauges"),
    ("GLOW", GLOW, "lit highlights, glow centres"),
    ("CREAM", CREAM, "text panels, digit fill"),
    ("PAPER", PAPER, "popup and window paper"),
    ("PAPER_DARK", PAPER_DARK, "paper shade"),
    ("WOOD_DARK", WOOD_DARK, "beams, frames"),
    ("WOOD", WOOD, "stall wood"),
    ("WOOD_MID", WOOD_MID, "counter front"),
    ("WOOD_LIGHT", WOOD_LIGHT, "counter top, tiles"),
    ("BROTH", BROTH, "oden broth"),
    ("BROTH_LIGHT", BROTH_LIGHT, "broth highlight"),
    ("BROTH_DARK", BROTH_DARK, "broth depth, stained food"),
    ("STEAM", STEAM, "steam puffs"),
    ("GREEN", GREEN, "topic world, greens"),
    ("GREEN_DARK", GREEN_DARK, "kelp"),
    ("PINK", PINK, "topic love"),
    ("PURPLE", PURPLE, "topic myself"),
    ("BLUE", BLUE, "topic work"),
    ("TEAL", TEAL, "accents"),
    ("GREY", GREY, "locked, spoiled"),
    ("GREY_LIGHT", GREY_LIGHT, "locked light"),
    ("WHITE", WHITE, "highlights"),
]
