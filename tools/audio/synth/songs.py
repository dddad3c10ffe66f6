"""The four music loops.  All stay on pentatonic melodies over plain chords;
percussion is soft and sparse so the stall's night stays quiet."""

from .dsp import Reverb
from .sequencer import Song, note

# broken-chord patterns: (beat, index into the chord's arpeggio tones, velocity)
FLOW8 = [(0, 0, 1.0), (0.5, 1, 0.6), (1, 2, 0.8), (1.5, 3, 0.6),
         (2, 4, 0.85), (2.5, 3, 0.55), (3, 2, 0.75), (3.5, 1, 0.55)]
ROLL = [(0, 0, 1.0), (0.5, 1, 0.7), (1, 2, 0.7), (2, 3, 0.8), (2.5, 4, 0.6), (3, 5, 0.7)]
SPARSE = [(0, 0, 1.0), (1, 2, 0.7), (2, 3, 0.8), (3, 2, 0.6)]
HALF = [(0, 1, 0.8), (2, 3, 0.7)]


def chord(bass, pad, arp):
    return {"bass": note(bass), "pad": [note(p) for p in pad], "arp": [note(a) for a in arp]}


def standard_buses(s):
    s.bus("lead", pan=0.08, rev=0.22, echo=0.16)
    s.bus("arp", pan=-0.35, rev=0.28)
    s.bus("bass", pan=0.0, rev=0.04)
    s.bus("padL", pan=-0.6, rev=0.35)
    s.bus("padR", pan=0.6, rev=0.35)
    s.bus("bell", pan=0.35, rev=0.45, echo=0.1)
    s.bus("thump", pan=0.0, rev=0.08)
    s.bus("shaker", pan=0.4, rev=0.12)
    s.bus("wood", pan=-0.25, rev=0.3)
    s.bus("furinL", pan=-0.55, rev=0.55)
    s.bus("furinR", pan=0.5, rev=0.55)
    s.bus("clack", pan=-0.3, dry=0.35, rev=1.0)


def harmony(s, bar, c, pattern=None, arp_vel=0.5, bass_beats=(0,), bass_vel=0.6,
            pad_vel=0.5, arp_inst="harp"):
    bar_sec = s.beats * s.spb
    s.play("padR", "pad", bar, 0, tuple(c["pad"][0::2]), bar_sec + 1.3, pad_vel,
           jitter=0.0, vary=False)
    s.play("padL", "pad", bar, 0, tuple(c["pad"][1::2]), bar_sec + 1.3, pad_vel,
           jitter=0.0, vary=False)
    for b in bass_beats:
        s.play("bass", "bass", bar, b, c["bass"], min(3.5, bar_sec * 0.9), bass_vel)
    if pattern:
        for beat, idx, v in pattern:
            s.play("arp", arp_inst, bar, beat, c["arp"][idx], 2.0, v * arp_vel)


def furin_cluster(s, bar, beat, notes, vel=0.5):
    """A few strikes of the wind bell as a breeze passes."""
    t = beat
    for i, m in enumerate(notes):
        s.play("furinL" if i % 2 else "furinR", "furin", bar, t, m, 3.0, vel * (1.0 - 0.12 * i), jitter=0.0)
        t += s.rng.uniform(0.18, 0.55)


# ------------------------------------------------------------------- Main

MAIN_CHORDS = {
    "D": chord("D2", ["D3", "A3", "D4", "F#4"], ["D3", "A3", "D4", "E4", "F#4", "A4"]),
    "Bm": chord("B1", ["F#3", "B3", "D4", "F#4"], ["F#3", "B3", "D4", "F#4", "A4", "B4"]),
    "G": chord("G2", ["G3", "B3", "D4", "F#4"], ["G3", "B3", "D4", "F#4", "G4", "B4"]),
    "A": chord("A2", ["A3", "E4", "A4", "B4"], ["E3", "A3", "E4", "A4", "B4", "E5"]),
    "Asus": chord("A2", ["A3", "D4", "E4", "A4"], ["A3", "D4", "E4", "A4", "D5", "E5"]),
    "Em": chord("E2", ["G3", "B3", "E4", "F#4"], ["E3", "B3", "E4", "F#4", "G4", "B4"]),
    "F#m": chord("F#2", ["F#3", "A3", "E4", "A4"], ["F#3", "A3", "E4", "F#4", "A4", "E5"]),
}

MAIN_A = ("F#5:1.5 E5:.5 D5:1 A4:1 | B4:2 r:.5 A4:.5 B4:.5 D5:.5 | E5:1.5 D5:.5 B4:1 D5:1 | A4:3 r:1 |"
          "F#5:1.5 A5:.5 F#5:1 E5:1 | D5:1.5 B4:.5 D5:1 E5:1 | E5:1.5 F#5:.5 E5:1 B4:1 | E5:1 D5:.5 E5:.5 A4:2")
MAIN_A2 = ("F#5:1.5 E5:.5 D5:1 A4:1 | B4:2 r:.5 A4:.5 B4:.5 D5:.5 | E5:1.5 D5:.5 B4:1 D5:1 | A4:3 r:1 |"
           "F#5:1.5 A5:.5 B5:1 A5:1 | F#5:1.5 E5:.5 D5:1 E5:1 | E5:1.5 F#5:.5 E5:1 B4:1 | E5:1 F#5:.5 E5:.5 D5:2")
MAIN_B = ("D5:.5 E5:.5 D5:.5 B4:.5 D5:2 | E5:.5 F#5:.5 E5:.5 A4:.5 E5:2 | F#5:1 A5:1 F#5:1 E5:1 | D5:3 r:1 |"
          "B4:.5 D5:.5 E5:1 D5:.5 B4:.5 A4:1 | A4:1 B4:1 D5:1 E5:1 | F#5:1.5 E5:.5 D5:1 B4:1 | A4:4")
MAIN_C = ("r:2 D5:1 B4:1 | A4:4 | r:2 E5:1 D5:1 | B4:2 A4:2 |"
          "r:1 B4:1 D5:1 E5:1 | F#5:4 | E5:2 D5:1 B4:1 | A4:2 r:2")


def main():
    s = Song("Main", bpm=84, beats=4, bars=32, seed=0x0DE1, wind=0.010)
    standard_buses(s)
    prog = ("D Bm G A D Bm Em A  G A F#m Bm G A Bm Asus  D Bm G A D Bm Em A  G D Em A G D Em Asus").split()
    for bar, name in enumerate(prog):
        c = MAIN_CHORDS[name]
        if bar < 8 or 16 <= bar < 24:
            harmony(s, bar, c, FLOW8, 0.42, bass_beats=(0,), pad_vel=0.45)
        elif bar < 16:
            harmony(s, bar, c, ROLL, 0.45, bass_beats=(0, 2.5), pad_vel=0.5)
        else:
            harmony(s, bar, c, HALF, 0.4, bass_beats=(0,), bass_vel=0.45, pad_vel=0.65)
    s.line("lead", "koto", 0, MAIN_A, vel=0.85)
    s.line("lead", "koto", 8, MAIN_B, vel=0.85)
    s.line("lead", "koto", 16, MAIN_A2, vel=0.85)
    s.line("bell", "bell", 16, MAIN_A2, vel=0.22, octave=1, ring=1.5)
    s.line("bell", "bell", 24, MAIN_C, vel=0.6, ring=2.0)
    s.line("lead", "koto", 24, MAIN_C, vel=0.35, octave=-1)

    for bar in range(32):
        if bar < 24:
            s.play("thump", "thump", bar, 0, vel=0.55)
            if 8 <= bar < 16:
                s.play("thump", "thump", bar, 2, vel=0.3)
            for k in range(4):
                s.play("shaker", "shaker", bar, k + 0.5, vel=0.35 if k % 2 else 0.25)
            if 8 <= bar < 16 and bar % 2 == 1:
                s.play("wood", "wood", bar, 3.5, "A5", vel=0.45)
        elif bar % 4 == 0:
            s.play("thump", "thump", bar, 0, vel=0.4)
    furin_cluster(s, 12, 2.0, ["A6", "F#6", "D7"], 0.4)
    furin_cluster(s, 24, 0.5, ["D7", "A6", "B6", "F#6"], 0.5)
    furin_cluster(s, 29, 1.0, ["F#6", "D7"], 0.35)
    for i, dt in enumerate((0.0, 0.42)):
        s.play("clack", "clack", 26, 2.0 + dt, vel=0.5 - 0.1 * i, jitter=0.0)
    return s


# ------------------------------------------------------------ EndingNormal

AM_CHORDS = {
    "Am": chord("A2", ["A3", "C4", "E4", "B4"], ["A3", "C4", "E4", "G4", "A4", "C5"]),
    "F": chord("F2", ["F3", "A3", "C4", "E4"], ["F3", "C4", "E4", "F4", "A4", "C5"]),
    "C": chord("C3", ["G3", "C4", "E4", "G4"], ["C3", "G3", "C4", "E4", "G4", "C5"]),
    "G": chord("G2", ["G3", "B3", "D4", "A4"], ["G3", "B3", "D4", "G4", "A4", "D5"]),
    "Dm": chord("D3", ["F3", "A3", "D4", "E4"], ["D3", "A3", "D4", "F4", "A4", "D5"]),
    "Em": chord("E2", ["E3", "G3", "B3", "D4"], ["E3", "B3", "E4", "G4", "B4", "D5"]),
}

NORMAL_MEL = ("E5:2 D5:1 C5:1 | A4:3 r:1 | G4:1 A4:1 C5:1 D5:1 | D5:3 r:1 |"
              "E5:2 G5:1 E5:1 | D5:1.5 C5:.5 A4:2 | C5:1 D5:1 A4:1 G4:1 | A4:1 G4:1 E4:2 |"
              "C5:1 D5:1 E5:2 | D5:1 E5:1 G5:2 | E5:1.5 D5:.5 C5:1 D5:1 | A4:4 |"
              "A5:1 G5:1 E5:1 D5:1 | D5:1 E5:1 G5:1 E5:1 | E5:2 D5:1 C5:1 | A4:4 |"
              "r:2 D5:1 C5:1 | G4:2 E4:2 | A4:2 C5:2 | D5:2 r:2")


def ending_normal():
    s = Song("EndingNormal", bpm=66, beats=4, bars=20, seed=0x0DE2, wind=0.011,
             reverb=Reverb(t60=2.8, damp=0.4, down=3))
    standard_buses(s)
    prog = "Am F C G Am F Dm Em  F G Em Am F G Am Am  Dm Em F G".split()
    for bar, name in enumerate(prog):
        c = AM_CHORDS[name]
        if bar < 8:
            harmony(s, bar, c, SPARSE, 0.45, pad_vel=0.55)
        elif bar < 16:
            harmony(s, bar, c, ROLL, 0.45, pad_vel=0.55, bass_beats=(0, 2))
        else:
            harmony(s, bar, c, HALF, 0.4, pad_vel=0.7, bass_vel=0.45)
    s.line("lead", "koto", 0, NORMAL_MEL, vel=0.8, ring=1.5)
    s.line("bell", "bell", 8, NORMAL_MEL.split("|", 8)[8], vel=0.18, octave=1, ring=1.5)
    for bar in range(8, 16):
        s.play("thump", "thump", bar, 0, vel=0.45)
        s.play("shaker", "shaker", bar, 1.5, vel=0.2)
        s.play("shaker", "shaker", bar, 3.5, vel=0.25)
    furin_cluster(s, 4, 2.5, ["E7", "A6", "C7"], 0.35)
    furin_cluster(s, 16, 0.5, ["A6", "E7", "G6"], 0.45)
    return s


# -------------------------------------------------------------- EndingGood

G_CHORDS = {
    "G": chord("G2", ["G3", "B3", "D4", "A4"], ["G3", "B3", "D4", "G4", "B4", "D5"]),
    "Em": chord("E2", ["G3", "B3", "E4", "F#4"], ["E3", "B3", "E4", "G4", "B4", "E5"]),
    "C": chord("C3", ["G3", "C4", "E4", "B4"], ["C3", "G3", "C4", "E4", "G4", "C5"]),
    "D": chord("D3", ["F#3", "A3", "D4", "E4"], ["D3", "A3", "D4", "F#4", "A4", "D5"]),
    "Am": chord("A2", ["A3", "C4", "E4", "G4"], ["A3", "C4", "E4", "A4", "C5", "E5"]),
    "Bm": chord("B2", ["F#3", "B3", "D4", "F#4"], ["B2", "F#3", "B3", "D4", "F#4", "B4"]),
}

GOOD_MEL = ("B4:1 D5:1 G5:1.5 E5:.5 | D5:1 B4:1 E5:2 | G5:1 E5:.5 D5:.5 E5:1 G5:1 | A5:3 r:1 |"
            "B5:1 A5:.5 G5:.5 E5:1 D5:1 | E5:1 G5:1 B4:2 | A4:1 B4:1 D5:1 E5:1 | D5:3 r:1 |"
            "E5:1.5 G5:.5 E5:1 D5:1 | D5:1 A4:1 D5:1 E5:1 | D5:1.5 B4:.5 D5:1 E5:1 | G5:1 E5:1 B4:2 |"
            "G5:1 A5:1 G5:1 E5:1 | D5:1 E5:1 A5:2 | B5:2 A5:1 G5:1 | G5:3 r:1 |"
            "r:1 E5:1 G5:1 E5:1 | D5:2 B4:2 | A4:1 B4:1 D5:1 E5:1 | B4:3 r:1 |"
            "E5:1 G5:1 A5:1 G5:1 | B5:2 G5:1 D5:1 | A5:1.5 G5:.5 E5:1 D5:1 | D5:2 E5:1 A4:1")


def ending_good():
    s = Song("EndingGood", bpm=88, beats=4, bars=24, seed=0x0DE3, wind=0.008,
             reverb=Reverb(t60=2.2, damp=0.38, down=3))
    standard_buses(s)
    prog = "G Em C D G Em Am D  C D Bm Em C D G G  C G Am Em C G Am D".split()
    for bar, name in enumerate(prog):
        c = G_CHORDS[name]
        if bar < 8:
            harmony(s, bar, c, ROLL, 0.42, pad_vel=0.45)
        elif bar < 16:
            harmony(s, bar, c, FLOW8, 0.45, pad_vel=0.5, bass_beats=(0, 2.5))
        else:
            harmony(s, bar, c, SPARSE, 0.45, pad_vel=0.6)
    s.line("lead", "koto", 0, GOOD_MEL, vel=0.85)
    s.line("bell", "bell", 8, "|".join(GOOD_MEL.split("|")[8:16]), vel=0.22, octave=1, ring=1.5)
    for bar in range(24):
        s.play("thump", "thump", bar, 0, vel=0.5 if bar < 16 else 0.35)
        if bar < 16:
            for k in range(4):
                s.play("shaker", "shaker", bar, k + 0.5, vel=0.3 if k % 2 else 0.22)
        if 8 <= bar < 16 and bar % 2:
            s.play("wood", "wood", bar, 3.5, "D6", vel=0.4)
    furin_cluster(s, 16, 0.5, ["B6", "G6", "D7"], 0.45)
    furin_cluster(s, 20, 2.5, ["D7", "B6"], 0.3)
    return s


# --------------------------------------------------------------- EndingBad

E_CHORDS = {
    "Am": chord("A2", ["A3", "C4", "E4", "B4"], ["A3", "C4", "E4", "A4", "B4", "C5"]),
    "F": chord("F2", ["F3", "A3", "C4"], ["F3", "A3", "C4", "E4", "F4", "A4"]),
    "Fmaj7": chord("F2", ["F3", "A3", "C4", "E4"], ["F3", "C4", "E4", "A4", "C5", "E5"]),
    "E5": chord("E2", ["E3", "B3", "E4", "B4"], ["E3", "B3", "E4", "B4", "C5", "E5"]),
    "Esus4": chord("E2", ["E3", "A3", "B3", "E4"], ["E3", "A3", "B3", "E4", "A4", "B4"]),
}

BAD_MEL = ("r:1 E5:2 C5:1 | B4:1 C5:1 A4:2 | r:1 A4:1 B4:1 C5:1 | B4:3 r:1 |"
           "E5:2 F5:1 E5:1 | C5:2 B4:1 A4:1 | A4:1 B4:1 C5:1 E5:1 | B4:4 |"
           "A5:2 F5:1 E5:1 | E5:2 C5:2 | C5:1 B4:1 A4:1 F4:1 | E4:3 r:1 |"
           "r:1 A4:1 C5:1 E5:1 | F5:2 E5:1 C5:1 | B4:2 A4:2 | B4:3 r:1")


def ending_bad():
    s = Song("EndingBad", bpm=56, beats=4, bars=16, seed=0x0DE4, wind=0.014,
             reverb=Reverb(t60=3.2, damp=0.45, down=3))
    standard_buses(s)
    s.bus("lead", pan=0.05, rev=0.32, echo=0.12)
    prog = "Am F Am E5 Am F Fmaj7 E5  F Am F E5 Am F Esus4 E5".split()
    for bar, name in enumerate(prog):
        c = E_CHORDS[name]
        harmony(s, bar, c, SPARSE if bar % 4 != 3 else HALF, 0.38, pad_vel=0.6, bass_vel=0.45)
    s.line("lead", "flute", 0, BAD_MEL, vel=0.7, ring=0.25, cap=5.0)
    s.line("bell", "koto", 8, "|".join(BAD_MEL.split("|")[8:]), vel=0.3, octave=-1, ring=1.5)
    for bar in range(0, 16, 2):
        s.play("thump", "thump", bar, 0, vel=0.35)
    furin_cluster(s, 7, 1.0, ["E7", "B6"], 0.3)
    furin_cluster(s, 15, 0.5, ["A6", "E7", "C7"], 0.3)
    s.play("clack", "clack", 12, 3.0, vel=0.35, jitter=0.0)
    s.play("clack", "clack", 12, 3.45, vel=0.3, jitter=0.0)
    return s


SONGS = {
    "Main": main,
    "EndingNormal": ending_normal,
    "EndingGood": ending_good,
    "EndingBad": ending_bad,
}
