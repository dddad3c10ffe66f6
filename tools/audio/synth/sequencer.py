"""Event sequencer that renders a seamless loop.

Everything is built periodic: notes ringing past the end of the loop are
folded back onto its start (so the last bar's tails sound under the first
bar, as they would on the second time round), and the reverb, echoes and
filters are run over a copy of the loop's end placed in front of it, so
their state at sample 0 is the one they would have after sample n-1.  The
last sample therefore leads straight into the first.
"""

import math
import operator
import random
import re
import zlib
from array import array
from collections import defaultdict
from itertools import accumulate

from . import instruments as ins
from .dsp import (SR, TAU, Reverb, comb, lp1, midi_hz, mix_into, noise,
                  pan_gains, scale, secs, zeros)

NOTE_RE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'F#5' -> 78 (C4 is 60)."""
    if isinstance(name, int):
        return name
    m = NOTE_RE.match(name)
    if not m:
        raise ValueError("bad note %r" % name)
    acc = {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + STEPS[m.group(1)] + acc


def parse_line(text, beats_per_bar):
    """'E5:1.5 D5:.5 | r:4' -> [(beat, midi or None, beats)], checking that
    every bar adds up, which catches most typing slips."""
    out = []
    pos = 0.0
    for bar_no, bar in enumerate(text.split("|")):
        start = pos
        for tok in bar.split():
            name, dur = tok.split(":")
            d = float(dur)
            out.append((pos, None if name == "r" else note(name), d))
            pos += d
        if abs(pos - start - beats_per_bar) > 1e-9:
            raise ValueError("bar %d of %r has %g beats" % (bar_no + 1, text[:30], pos - start))
    return out


# what each instrument name renders: fn(midi, seconds, rng, vel) -> samples
RENDER = {
    "koto": lambda m, d, r, v: ins.koto(midi_hz(m), d, r, v),
    "harp": lambda m, d, r, v: ins.harp(midi_hz(m), d, r, v),
    "bass": lambda m, d, r, v: ins.bass(midi_hz(m), d, r, v),
    "bell": lambda m, d, r, v: ins.bell(midi_hz(m), d, r, v),
    "furin": lambda m, d, r, v: ins.furin(midi_hz(m), d, r, v),
    "pad": lambda m, d, r, v: ins.pad([midi_hz(x) for x in m], d, r, v),
    "flute": lambda m, d, r, v: ins.flute(midi_hz(m), d, r, v),
    "thump": lambda m, d, r, v: ins.thump(r, v),
    "shaker": lambda m, d, r, v: ins.shaker(r, v),
    "wood": lambda m, d, r, v: ins.woodblock(midi_hz(m), r, v),
    "clack": lambda m, d, r, v: ins.clack(r, v),
}


class Bus:
    def __init__(self, pan=0.0, dry=1.0, rev=0.0, echo=0.0):
        self.pan, self.dry, self.rev, self.echo = pan, dry, rev, echo


class Song:
    TAIL = 6.5      # longest a note may ring past the loop end, seconds
    WARM = 8.0      # run-in for reverb and echo, seconds

    def __init__(self, name, bpm, beats, bars, seed, reverb=None, wind=0.0):
        self.name = name
        self.rng = random.Random(seed)
        self.spb = 60.0 / bpm
        self.beats = beats
        self.bars = bars
        # a whole number of wind-rate samples, so every layer has one period
        self.n = -(-secs(bars * beats * self.spb) // 8) * 8
        self.seconds = self.n / SR
        self.buses = {}
        self.events = defaultdict(list)
        self.reverb = reverb or Reverb(t60=2.4, damp=0.4, down=3)
        self.wind = wind
        self.echo_beats = (0.75, 1.5)
        self.echo_fb = 0.3

    def bus(self, name, **kw):
        self.buses[name] = Bus(**kw)

    def t(self, bar, beat=0.0):
        return (bar * self.beats + beat) * self.spb

    def play(self, bus, inst, bar, beat, midi=None, dur=1.0, vel=1.0, jitter=0.007, vary=True):
        """dur is in seconds of sound (ring included), vel about 0..1.  With
        vary, timing, loudness and the string's noise differ a little each
        time, as a player's would."""
        t = self.t(bar, beat) + self.rng.gauss(0.0, jitter)
        t %= self.seconds
        spread = self.rng.uniform(-0.08, 0.08)
        variant = self.rng.randrange(2)
        if not vary:
            spread = variant = 0
        v = max(0.05, min(1.0, vel * (1.0 + spread)))
        vq = round(v * 8) / 8.0 or 0.125
        dq = min(self.TAIL, max(0.25, round(dur * 4) / 4.0))
        if isinstance(midi, (tuple, list)):
            midi = tuple(note(m) for m in midi)
        elif midi is not None:
            midi = note(midi)
        key = (inst, midi, dq, vq, variant)
        self.events[bus].append((t, key, v / vq))

    def line(self, bus, inst, bar, text, vel=1.0, ring=1.2, cap=3.5, octave=0):
        """A melody from parse_line, starting at the given bar."""
        for beat, midi, d in parse_line(text, self.beats):
            if midi is None:
                continue
            b = bar + int(beat // self.beats)
            self.play(bus, inst, b, beat % self.beats, midi + 12 * octave,
                      min(cap, d * self.spb + ring), vel)

    # ------------------------------------------------------------ render

    def _render_note(self, key):
        inst, midi, dur, vel, variant = key
        seed = zlib.crc32(repr((self.name, key)).encode())
        out = RENDER[inst](midi, dur, random.Random(seed), vel)
        return array("d", out)

    def render(self):
        n = self.n
        full = n + secs(self.TAIL + 0.5)
        cache = {}
        for evs in self.events.values():
            for _, key, _ in evs:
                if key not in cache:
                    cache[key] = self._render_note(key)
        # targets: dry left/right and the two effect sends
        targets = [zeros(full) for _ in range(4)]
        for name in sorted(self.events):
            b = self.buses[name]
            gl, gr = pan_gains(b.pan)
            gains = [(0, gl * b.dry), (1, gr * b.dry), (2, b.rev), (3, b.echo)]
            gains = [(i, g) for i, g in gains if g]
            evs = self.events[name]
            busy = sum(len(cache[k]) for _, k, _ in evs)
            if busy > 1.5 * full:
                # dense part: sum it once, then send the sum
                buf = zeros(full)
                for t, key, g in evs:
                    mix_into(buf, cache[key], secs(t), g=g)
                for i, g in gains:
                    mix_into(targets[i], buf, g=g)
            else:
                for t, key, g in evs:
                    for i, g2 in gains:
                        mix_into(targets[i], cache[key], secs(t), g=g * g2)
        cache.clear()
        for buf in targets:
            wrap(buf, n)
        left, right, rev_in, echo_in = targets

        w = secs(self.WARM)
        if any(echo_in):
            ext = lp1(echo_in[n - w:] + echo_in, 3500.0)
            for side, beats in zip((left, right), self.echo_beats):
                d = secs(beats * self.spb)
                wet = comb(ext, d, self.echo_fb, 0.5)
                wet = list(map(operator.sub, wet, ext))[w:]
                mix_into(side, wet)
                mix_into(rev_in, wet, g=0.5)
        # the reverb's resampling is not exact at the very end: give it the
        # loop's start to run on into, and keep only one period
        post = secs(0.1)
        ext = rev_in[n - w:] + rev_in + rev_in[:post]
        wl, wr = self.reverb.stereo(ext)
        mix_into(left, wl[w:w + n])
        mix_into(right, wr[w:w + n])
        if self.wind:
            mix_into(left, wind(n, self.rng), g=self.wind)
            mix_into(right, wind(n, self.rng), g=self.wind)
        # a loop's DC is its mean
        return remove_mean(left), remove_mean(right)


def remove_mean(x):
    m = sum(x) / len(x)
    return list(map((-m).__add__, x))


def wrap(buf, n):
    """Fold everything past n onto the start, then cut to n."""
    extra = buf[n:]
    del buf[n:]
    while extra:
        mix_into(buf, extra[:n])
        extra = extra[n:]


def wind(n, rng, down=8):
    """Night air: low-passed noise that swells and settles.  Built periodic
    (whole swells per loop, filter run in over the loop's end) so the loop
    point cannot be heard; computed at a low rate since it has no highs."""
    m = -(-n // down)
    w = m // 4
    base = noise(m, rng)
    k = 1.0 - math.exp(-TAU * 300.0 / (SR / down))
    ext = base[m - w:] + base
    lp = lambda s, v: s + k * (v - s)  # noqa: E731
    y = list(accumulate(ext, lp, initial=0.0))[1:]
    y = list(accumulate(y, lp, initial=0.0))[1 + w:]
    k1 = rng.randint(3, 5)
    k2 = rng.randint(9, 13)
    p1, p2 = rng.random() * TAU, rng.random() * TAU
    amp = [0.55 + 0.3 * math.sin(TAU * k1 * i / m + p1) + 0.15 * math.sin(TAU * k2 * i / m + p2)
           for i in range(m)]
    y = list(map(operator.mul, y, amp))
    # back to the full rate by linear interpolation over the wrap
    nxt = y[1:] + y[:1]
    out = [0.0] * (m * down)
    for i in range(down):
        a = i / down
        out[i::down] = map(operator.add, map((1.0 - a).__mul__, y), map(a.__mul__, nxt))
    return scale(out[:n], 6.0)
