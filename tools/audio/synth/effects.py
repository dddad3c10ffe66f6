"""The sound effects.  Same instruments as the music, so the interface
sounds like it belongs to the stall.  Each function returns dry mono
samples; finish() adds a touch of room and the end fade."""

import math

from . import instruments as ins
from .dsp import (Reverb, add, biquad, bq_bandpass, cos_fade, env, expo,
                  fade_edges, glide, hp1, lp1, midi_hz, mix_into, mul, noise,
                  partials, peak, scale, secs, sine, sine_sweep, zeros)
from .sequencer import note

MAX_LEN = 1.45


def at(buf, t, x, g=1.0):
    mix_into(buf, x, secs(t), g=g)


def hz(name):
    return midi_hz(note(name))


LEAD_IN = 0.004    # silence before the sound and after its fade, so the
LEAD_OUT = 0.012   # codec's smearing cannot leave a step at either end


def finish(x, room=0.15, length=None, fade=0.12):
    """Room tail, then cut to length with a smooth fade (never past MAX_LEN)."""
    length = min(MAX_LEN, length or MAX_LEN) - LEAD_IN - LEAD_OUT
    n = secs(length)
    x = x[:n] + zeros(max(0, n - len(x)))
    if room:
        wl, wr = Reverb(t60=0.9, damp=0.45, size=0.6).stereo(x)
        mix_into(x, list(map(lambda a, b: 0.5 * (a + b), wl, wr)), g=room)
    x = hp1(x, 20.0)   # no DC: the silence either side must be true zero
    return zeros(secs(LEAD_IN)) + fade_edges(x, 0.001, fade) + zeros(secs(LEAD_OUT))


# ------------------------------------------------------------ interface

def select(rng):
    """Soft chime: a high bell and its fifth, the second a breath later."""
    buf = zeros(secs(0.6))
    at(buf, 0.0, ins.bell(hz("E6"), 0.55, rng, 1.0))
    at(buf, 0.035, ins.bell(hz("B6"), 0.5, rng, 0.4))
    return finish(lp1(buf, 7000.0), room=0.18, length=0.6, fade=0.2)


def back(rng):
    """Lower tap: a soft wooden knock on a low, muted string, falling."""
    buf = zeros(secs(0.4))
    at(buf, 0.0, ins.woodblock(440.0, rng, 0.8, dur=0.3), 0.5)
    at(buf, 0.0, ins.koto(hz("D5"), 0.3, rng, 0.55, bright=0.3, t60=0.3), 0.6)
    at(buf, 0.06, ins.koto(hz("A4"), 0.34, rng, 0.7, bright=0.3, t60=0.4))
    return finish(lp1(buf, 6000.0), room=0.12, length=0.4, fade=0.12)


def error(rng):
    """Dull buzz: two short low pulses of a muffled square wave."""
    buf = zeros(secs(0.42))
    for t0 in (0.0, 0.17):
        n = secs(0.13)
        tone = zeros(n)
        for f in (131.0, 138.5):
            for k in (1, 3, 5, 7, 9, 11):
                mix_into(tone, sine(n, f * k), g=1.0 / k)
        tone = lp1(lp1(tone, 900.0), 900.0)
        at(buf, t0, mul(tone, env(n, attack=0.008, release=0.03)))
    return finish(buf, room=0.06, length=0.42, fade=0.05)


def page(rng):
    """Paper: a swish that rises through the band, with a few crinkles."""
    n = secs(0.4)
    base = noise(n, rng)
    low = biquad(base, bq_bandpass(1400.0, 0.8))
    high = biquad(base, bq_bandpass(4200.0, 0.9))
    mv = cos_fade(n, True)
    swish = add(mul(low, [1.0 - m for m in mv]), mul(high, mv))
    grain = lp1(noise(n, rng), 40.0)
    gp = peak(grain) or 1.0
    flutter = [0.75 + 0.25 * g / gp for g in grain]
    shape = [math.sin(math.pi * min(1.0, i / (0.85 * n))) ** 1.5 for i in range(n)]
    y = mul(mul(swish, shape), flutter)
    for _ in range(9):
        t = rng.uniform(0.03, 0.3)
        m = secs(rng.uniform(0.001, 0.003))
        tick = mul(hp1(noise(m, rng), 2500.0), expo(m, 0.0008))
        at(y, t, tick, rng.uniform(0.3, 0.7))
    return finish(y, room=0.08, length=0.4, fade=0.06)


# ------------------------------------------------------------- balloons

def _bloop(rng, f0, f1, dur=0.2):
    n = secs(dur)
    f = glide(n, f0, f1, 0.022)
    body = sine_sweep(f)
    body = add(body, scale(sine_sweep([2 * v for v in f]), 0.12))
    body = mul(body, env(n, attack=0.002, tau=0.045, release=0.03))
    click = lp1(mul(noise(secs(0.003), rng), expo(secs(0.003), 0.0008)), 2500.0)
    mix_into(body, scale(click, 0.6))
    return body


def balloon1(rng):
    """A bubble of speech rising up: a quick upward bloop."""
    buf = zeros(secs(0.3))
    at(buf, 0.0, _bloop(rng, 320.0, 900.0))
    return finish(buf, room=0.12, length=0.3, fade=0.08)


def balloon2(rng):
    """The important balloon: two bloops and a bell to look at."""
    buf = zeros(secs(0.8))
    at(buf, 0.0, _bloop(rng, 300.0, 820.0))
    at(buf, 0.075, _bloop(rng, 420.0, 1150.0), 0.8)
    at(buf, 0.16, ins.bell(hz("A6"), 0.6, rng, 0.45))
    at(buf, 0.2, ins.bell(hz("E7"), 0.5, rng, 0.2))
    return finish(buf, room=0.15, length=0.8, fade=0.2)


def talk(rng):
    """A short murmur, the guest nodding along: 'n-n'."""
    buf = zeros(secs(0.45))
    f0 = 230.0
    voice = ((330, 110, 1.0), (1150, 200, 0.35), (2500, 300, 0.2))
    at(buf, 0.0, ins.hum(f0, 0.15, rng, contour=(1.0, 1.1), formants=voice))
    at(buf, 0.19, ins.hum(f0, 0.2, rng, contour=(1.08, 0.86), formants=voice))
    breath = mul(hp1(noise(secs(0.05), rng), 1500.0), env(secs(0.05), attack=0.01, tau=0.015))
    at(buf, 0.0, breath, 0.05)
    return finish(buf, room=0.08, length=0.45, fade=0.06)


# ------------------------------------------------------------ money

def coin(rng):
    """Coin into the tray: two bright strikes, the second higher."""
    buf = zeros(secs(0.55))
    for t, f, v in ((0.0, hz("B5"), 0.8), (0.06, hz("E6"), 1.0)):
        n = secs(0.5)
        y = mul(partials(n, f, ins.COIN, rng), env(n, attack=0.0008, release=0.1))
        at(buf, t, y, 0.45 * v)
    return finish(buf, room=0.12, length=0.55, fade=0.15)


def register(rng):
    """The till: a drawer clunk, the bell, a jingle of change."""
    buf = zeros(secs(1.0))
    n = secs(0.09)
    clunk = biquad(noise(n, rng), bq_bandpass(750.0, 1.2))
    clunk = mul(clunk, env(n, attack=0.001, tau=0.02, release=0.02))
    at(buf, 0.0, clunk, 1.2)
    at(buf, 0.0, ins.thump(rng, 0.7, f0=170.0, f1=95.0, dur=0.15))
    for t, f, v in ((0.055, 2350.0, 1.0), (0.15, 2350.0 * 0.994, 0.7)):
        m = secs(0.8)
        bellt = partials(m, f, [(1.0, 1.0, 0.9), (2.71, 0.55, 0.6), (5.13, 0.3, 0.35)], rng)
        at(buf, t, mul(bellt, env(m, attack=0.0008, release=0.2)), 0.35 * v)
    for _ in range(4):
        t = rng.uniform(0.22, 0.45)
        f = rng.uniform(3800.0, 5600.0)
        m = secs(0.12)
        at(buf, t, mul(partials(m, f, ins.COIN[:2], rng), env(m, attack=0.0005, release=0.05)),
           rng.uniform(0.05, 0.1))
    return finish(buf, room=0.15, length=1.0, fade=0.25)


# -------------------------------------------------------------- popups

def _arpeggio(buf, rng, t0, names, step, vel=0.9, ring=0.9, inst="koto"):
    for i, nm in enumerate(names):
        f = hz(nm)
        x = ins.koto(f, ring, rng, vel) if inst == "koto" else ins.bell(f, ring, rng, vel)
        at(buf, t0 + i * step, x)


def new_guest(rng):
    """Someone lifts the curtain: a warm rising arpeggio and a bell."""
    buf = zeros(secs(1.3))
    _arpeggio(buf, rng, 0.0, ["D5", "F#5", "A5"], 0.09, 0.85, 1.1)
    at(buf, 0.27, ins.bell(hz("D6"), 1.0, rng, 0.7))
    return finish(buf, room=0.2, length=1.3, fade=0.35)


def new_guchi(rng):
    """A new grumble: a curious turn that ends up in the air."""
    buf = zeros(secs(1.1))
    _arpeggio(buf, rng, 0.0, ["E5", "B4"], 0.12, 0.8, 0.9)
    at(buf, 0.3, ins.koto(hz("D5"), 0.8, rng, 0.85))
    at(buf, 0.3, ins.bell(hz("D6"), 0.8, rng, 0.35))
    at(buf, 0.0, ins.woodblock(880.0, rng, 0.5), 0.5)
    return finish(buf, room=0.2, length=1.1, fade=0.3)


def new_food(rng):
    """Something tasty: a quick run up and a bright chime."""
    buf = zeros(secs(1.2))
    _arpeggio(buf, rng, 0.0, ["A4", "B4", "D5", "E5"], 0.06, 0.8, 0.8)
    at(buf, 0.26, ins.bell(hz("A5"), 0.9, rng, 0.7))
    at(buf, 0.26, ins.bell(hz("E6"), 0.8, rng, 0.45))
    at(buf, 0.26, ins.koto(hz("A5"), 0.9, rng, 0.7))
    return finish(buf, room=0.2, length=1.2, fade=0.3)


def guest_level_up(rng):
    """Opening up: a climb to the octave and a shimmer of bells."""
    buf = zeros(secs(1.45))
    _arpeggio(buf, rng, 0.0, ["D5", "F#5", "A5", "B5", "D6"], 0.07, 0.85, 1.0)
    _arpeggio(buf, rng, 0.0, ["D6", "F#6", "A6", "B6", "D7"], 0.07, 0.25, 0.9, inst="bell")
    for i, nm in enumerate(["D6", "F#6", "A6"]):
        at(buf, 0.36 + 0.025 * i, ins.bell(hz(nm), 1.05, rng, 0.5))
    at(buf, 0.4, ins.furin(hz("D7"), 1.0, rng, 0.5))
    return finish(buf, room=0.22, length=1.45, fade=0.4)


def fever(rng):
    """Fanfare: three quick chords and a held one, with a drum under it."""
    buf = zeros(secs(1.45))
    chord1 = ["A4", "D5", "F#5"]
    for t in (0.0, 0.11, 0.22):
        for nm in chord1:
            at(buf, t, ins.koto(hz(nm), 0.3, rng, 0.8, t60=0.5), 0.7)
    for nm in ["D5", "F#5", "A5", "D6"]:
        at(buf, 0.36, ins.koto(hz(nm), 1.05, rng, 0.95), 0.7)
        at(buf, 0.36, ins.bell(hz(nm) * 2, 1.05, rng, 0.3))
    at(buf, 0.36, ins.harp(hz("D3"), 1.05, rng, 0.9), 0.8)
    at(buf, 0.36, ins.thump(rng, 1.0), 0.8)
    for t in (0.0, 0.11, 0.22):
        at(buf, t, ins.shaker(rng, 0.8), 0.5)
    at(buf, 0.5, ins.furin(hz("A6"), 0.9, rng, 0.5))
    return finish(buf, room=0.2, length=1.45, fade=0.4)


# ------------------------------------------------------------- screens

def splash(rng):
    """The logo: a slow strum across the strings and a bell."""
    buf = zeros(secs(1.45))
    names = ["D4", "A4", "D5", "E5", "F#5", "A5"]
    for i, nm in enumerate(names):
        at(buf, 0.045 * i, ins.koto(hz(nm), 1.4 - 0.045 * i, rng, 0.75 + 0.03 * i), 0.8)
    at(buf, 0.32, ins.bell(hz("D6"), 1.1, rng, 0.55))
    at(buf, 0.42, ins.furin(hz("A6"), 1.0, rng, 0.35))
    return finish(buf, room=0.25, length=1.45, fade=0.5)


def welcome(rng):
    """The bell over the door, with a friendly note under it."""
    buf = zeros(secs(1.3))
    at(buf, 0.0, ins.furin(hz("A6"), 1.3, rng, 0.9))
    at(buf, 0.17, ins.furin(hz("F#6"), 1.1, rng, 0.7))
    at(buf, 0.17, ins.koto(hz("D5"), 1.1, rng, 0.6))
    return finish(buf, room=0.22, length=1.3, fade=0.35)


EFFECTS = {
    "Splash": splash,
    "Select": select,
    "Back": back,
    "Error": error,
    "Page": page,
    "Balloon1": balloon1,
    "Balloon2": balloon2,
    "Coin": coin,
    "NewGuest": new_guest,
    "NewGuchi": new_guchi,
    "NewFood": new_food,
    "GuestLevelUp": guest_level_up,
    "Fever": fever,
    "Register": register,
    "Talk": talk,
    "Welcom": welcome,
}
