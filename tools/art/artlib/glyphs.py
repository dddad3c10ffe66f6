"""Digits and capital letters drawn as stroked centre lines.

Pictures may not use <text>, so every numeral or word is a path.  Each glyph
lives on a 24 x 40 grid (x 0..24, y 0..40); a string is drawn twice, first
as a wide dark outline, then as a narrower coloured stroke, which reads at
any size and over any background.
"""

from .svg import tr
from . import palette as P

GLYPHS = {
    "0": "M12 2C4.5 2 2 10 2 20C2 30 4.5 38 12 38C19.5 38 22 30 22 20C22 10 19.5 2 12 2Z",
    "1": "M6 9L13.5 2.5V38M7 38H20",
    "2": "M3 10C3 4.5 7.5 2 12 2C17 2 21 5 21 10.5C21 17 15 22 3 38H22",
    "3": "M3 6C5.5 3.2 8.5 2 12 2C17 2 20.5 5 20.5 10C20.5 15 16.5 18.5 10.5 18.5C17 18.5 22 21.5 22 28C22 34 17.5 38 12 38C8 38 4.5 36.5 2 33.5",
    "4": "M16.5 38V2.5L2 27.5H23",
    "5": "M20.5 2.5H5.5L4 18C6 16 9 15 12.5 15C18.5 15 22 19.5 22 26C22 33 17.5 38 12 38C8 38 4.5 36.5 2 33.5",
    "6": "M19.5 4.5C17.5 2.8 15 2 12.5 2C6 2 2.5 9 2.5 21C2.5 32 6 38 12.5 38C18.5 38 22 33.5 22 27C22 20.5 18 16.5 12.5 16.5C8 16.5 4.5 18.5 2.5 22.5",
    "7": "M2 2.5H22L9.5 38",
    "8": "M12 19C7 19 4 15.5 4 10.5C4 5.5 7 2 12 2C17 2 20 5.5 20 10.5C20 15.5 17 19 12 19C6.5 19 2.5 22.5 2.5 28.5C2.5 34.5 6.5 38 12 38C17.5 38 21.5 34.5 21.5 28.5C21.5 22.5 17.5 19 12 19Z",
    "9": "M4.5 35.5C6.5 37.2 9 38 11.5 38C18 38 21.5 31 21.5 19C21.5 8 18 2 11.5 2C5.5 2 2 6.5 2 13C2 19.5 6 23.5 11.5 23.5C16 23.5 19.5 21.5 21.5 17.5",
    "A": "M2 38L12 2L22 38M5.8 25H18.2",
    "B": "M3 38V2H12C17 2 20 5 20 10C20 15 17 19 12 19H3M12 19C18 19 21 23 21 28.5C21 34.5 18 38 12 38H3",
    "C": "M21 7C19 3.8 16 2 12.5 2C6 2 2 9 2 20C2 31 6 38 12.5 38C16 38 19 36.5 21 33",
    "D": "M3 2V38H10C18 38 22 31 22 20C22 9 18 2 10 2Z",
    "E": "M21 2H3V38H21M3 20H17",
    "F": "M21 2H3V38M3 20H17",
    "G": "M21 7C19 3.8 16 2 12.5 2C6 2 2 9 2 20C2 31 6 38 12.5 38C18.5 38 22 33 22 24H13",
    "H": "M3 2V38M21 2V38M3 20H21",
    "I": "M12 2V38M6 2H18M6 38H18",
    "K": "M3 2V38M21 2L3 25M9.5 19L22 38",
    "L": "M3 2V38H21",
    "M": "M2 38V2L12 25L22 2V38",
    "N": "M3 38V2L21 38V2",
    "O": "M12 2C5 2 2 10 2 20C2 30 5 38 12 38C19 38 22 30 22 20C22 10 19 2 12 2Z",
    "P": "M3 38V2H12C18 2 21 6 21 11.5C21 17 18 21 12 21H3",
    "R": "M3 38V2H12C18 2 21 6 21 11.5C21 17 18 21 12 21H3M12 21L21 38",
    "S": "M20 6C18 3.2 15 2 12 2C7 2 3 5 3 10C3 16 8 18 12 19C17 20 21 23 21 29C21 35 17 38 12 38C8 38 4.5 36.5 2 33",
    "T": "M2 2H22M12 2V38",
    "U": "M3 2V27C3 34 7 38 12 38C17 38 21 34 21 27V2",
    "V": "M2 2L12 38L22 2",
    "W": "M1 2L6 38L12 13L18 38L23 2",
    "X": "M3 2L21 38M21 2L3 38",
    "Y": "M2 2L12 20L22 2M12 20V38",
    "!": "M12 2V27M12 36.5V37",
    "?": "M3.5 9C3.5 4.5 7.5 2 12 2C17 2 20.5 5 20.5 9.5C20.5 17 12 17.5 12 26M12 36.5V37",
}

# Japanese: the kana and kanji of the pictures with words, on a 40 x 40
# grid, small kana drawn small and low as they are written.
WIDE_GLYPHS = {
    "屋": "M8 4H34V12M8 12H34M8 4V20C8 28 6 34 2 38M13 17H35M23 18L15 26L33 25M28 20L33 26"
          "M16 31H33M24.5 26V37M12 37H36",
    "台": "M21 3L9 16L31 14M26 9L33 17M9 22V38M9 22H31V38M9 37H31",
    "タ": "M16 3C14 9 9 15 3 19M14 8H32C29 22 20 32 6 38M12 19L26 26",
    "ッ": "M11 20L13 26M18 19L20 25M29 18C28 28 23 33 15 37",
    "チ": "M30 4C24 7 15 8 8 9M3 19H37M20 9V26C20 32 17 36 10 38",
    "し": "M11 4V30C11 36 15 37 20 37C27 37 33 32 37 26",
    "て": "M4 9C15 9 27 7 36 5C27 12 19 19 19 28C19 34 23 37 30 38",
    "ス": "M7 6H32C27 18 18 28 4 37M21 23L36 36",
    "ト": "M13 3V38M13 17L31 25",
    "ー": "M4 20H36",
    "フ": "M6 7H33C32 20 24 31 9 38",
    "ィ": "M29 17C26 22 21 26 14 28M23 23V38",
    "バ": "M14 12C12 21 8 29 3 35M23 11C28 19 32 27 36 35M30 3L32.5 8M35.5 2L38 7",
    "ほ": "M7 5C6 15 6 28 8 37M16 7H34M17 16H33M25 7V31C25 36 22 38 18 37C14 36 14 31 19 31"
          "C25 31 31 34 36 37",
    "か": "M3 14C12 13 20 12 26 12C29 12 30 15 29 22C28 30 25 35 20 37M15 4C14 16 11 27 4 37"
          "M32 9C35 14 37 19 38 25",
    "の": "M21 8C17 20 13 30 9 33C6 35 3 30 4 23C6 13 13 8 22 8C31 8 37 14 37 22C37 30 31 35 23 37",
    "ゲ": "M14 3C12 10 8 16 3 21M11 12H33M24 12C24 24 19 32 10 38M31 2L33 7M36 1L38 6",
    "ム": "M19 4C16 14 12 24 6 33C15 33 24 32 33 30M28 21L36 37",
}

ADVANCE = 28.0
WIDE_ADVANCE = 44.0


def advance(ch):
    return WIDE_ADVANCE if ch in WIDE_GLYPHS else ADVANCE


def text_width(s, size):
    """Width of a string drawn with glyph height `size`."""
    k = size / 40.0
    return (sum(advance(ch) for ch in s) - 4) * k if s else 0


def draw_text(svg, s, x, y, size, fill=P.CREAM, ink=P.INK, weight=None,
              outline=None, anchor="middle", skew=0):
    """Draw string s with its top at y; x is its centre (or left edge)."""
    k = size / 40.0
    w = weight if weight is not None else 5.0
    o = outline if outline is not None else 3.0
    width = text_width(s, size)
    x0 = x - width / 2 if anchor == "middle" else x
    for layer in ("ink", "fill"):
        units = 0.0  # advances so far, scaled once so Latin-only output stays as it was
        for ch in s:
            gx = x0 + units * k
            units += advance(ch)
            if ch == " ":
                continue
            d = WIDE_GLYPHS.get(ch) or GLYPHS[ch]
            t = tr(gx, y, s=k)
            if skew:
                t += " skewX(%s)" % skew
            if layer == "ink":
                if ink:
                    svg.path(d, fill="none", stroke=ink, sw=(w + 2 * o), lc="round",
                             lj="round", tr=t)
            else:
                svg.path(d, fill="none", stroke=fill, sw=w, lc="round", lj="round", tr=t)
    return width
