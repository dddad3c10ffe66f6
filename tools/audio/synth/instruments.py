"""The stall's instruments.  Each returns one mono note as a float list at a
nominal level of about 1.0 for vel=1; the caller scales and pans it."""

import math
from itertools import accumulate

from .dsp import (SR, TAU, add, env, expo, glide, hp1, ks_string, lp1, mix_into,
                  mul, noise, osc, partials, peak, resonator, rms, scale, secs,
                  sine, sine_sweep, wavetable, zeros)


def _excitation(rng, period, bright, pick):
    """Noise burst one period long, low-passed for tone and notched by the
    pick position, without DC so the string does not drift."""
    n = int(period) + 3
    ex = noise(n, rng)
    fc = 300.0 + 9000.0 * bright * bright
    ex = lp1(lp1(ex, fc), fc * 1.5)
    m = max(1, int(period * pick))
    ex = [ex[i] - 0.8 * ex[i - m] if i >= m else ex[i] for i in range(n)]
    mu = sum(ex) / n
    ex = [v - mu for v in ex]
    p = peak(ex) or 1.0
    return scale(ex, 1.0 / p)


def _norm_attack(y, level):
    """Scale so the first 50 ms sit at a common RMS, whatever the pitch."""
    r = rms(y[:secs(0.05)]) or 1.0
    return scale(y, level / r * 0.35)


def koto(f, dur, rng, vel=1.0, bright=0.5, t60=1.8, pick=0.17):
    """Bright plucked string: two slightly detuned strings give it life."""
    n = secs(dur)
    b = bright * (0.55 + 0.45 * vel)
    y1 = ks_string(_excitation(rng, SR / f, b, pick), SR / f, n, t60, f)
    f2 = f * 1.0011
    y2 = ks_string(_excitation(rng, SR / f2, b, pick * 1.1), SR / f2, n, t60 * 0.85, f2)
    y = add(y1, scale(y2, 0.55))
    # plectrum: a very short click at the front
    click = mul(hp1(noise(secs(0.004), rng), 2500.0), expo(secs(0.004), 0.001))
    mix_into(y, scale(click, 0.12 * vel))
    y = mul(y, env(n, attack=0.0025, release=min(0.12, dur * 0.3)))
    return _norm_attack(y, vel)


def harp(f, dur, rng, vel=1.0):
    """Darker, longer string for broken chords."""
    n = secs(dur)
    b = 0.35 * (0.6 + 0.4 * vel)
    y = ks_string(_excitation(rng, SR / f, b, 0.23), SR / f, n, 2.6, f)
    y = mul(y, env(n, attack=0.004, release=min(0.25, dur * 0.3)))
    return _norm_attack(y, vel)


def bass(f, dur, rng, vel=1.0):
    """Round low string with a sine under it for warmth on small speakers."""
    n = secs(dur)
    y = ks_string(_excitation(rng, SR / f, 0.3, 0.3), SR / f, n, 3.0, f)
    y = _norm_attack(y, 1.0)
    body = mul(sine(n, f), expo(n, 0.9, 0.6))
    y = add(y, body)
    y = mul(y, env(n, attack=0.006, release=min(0.3, dur * 0.3)))
    return scale(y, vel * 0.55)


GLOCK = [(1.0, 1.0, 2.2), (2.0, 0.10, 1.0), (3.0, 0.05, 0.6), (4.17, 0.06, 0.45), (5.43, 0.03, 0.3)]
FURIN = [(1.0, 1.0, 2.6), (2.26, 0.45, 1.5), (3.85, 0.30, 0.9), (5.6, 0.16, 0.6), (7.4, 0.08, 0.4)]
COIN = [(1.0, 1.0, 0.7), (2.32, 0.55, 0.45), (4.08, 0.35, 0.3), (6.11, 0.18, 0.2)]


def bell(f, dur, rng, vel=1.0, modes=GLOCK):
    n = secs(dur)
    y = partials(n, f, modes, rng)
    y = mul(y, env(n, attack=0.0015, release=min(0.15, dur * 0.3)))
    return scale(y, 0.45 * vel)


def furin(f, dur, rng, vel=1.0):
    """Glass wind bell: inharmonic partials and the tick of its clapper."""
    n = secs(dur)
    y = partials(n, f, FURIN, rng)
    tick = resonator(mul(noise(secs(0.006), rng), expo(secs(0.006), 0.0015)), 4200.0, 900.0)
    mix_into(y, scale(tick, 2.0))
    y = mul(y, env(n, attack=0.001, release=min(0.3, dur * 0.3)))
    return scale(y, 0.3 * vel)


PAD_TABLE = ((1, 1.0), (2, 0.2), (3, 0.06))


def pad(freqs, dur, rng, vel=1.0, attack=0.9, release=1.4):
    """Soft sustained chord: each note is two detuned voices of a few
    harmonics with a slow swell."""
    n = secs(dur)
    out = zeros(n)
    tab = wavetable(PAD_TABLE)
    for f in freqs:
        for det in (0.9977, 1.0023):
            mix_into(out, osc(n, f * det, tab, rng.random() * TAU), g=1.0 / math.sqrt(len(freqs)))
    trem = [1.0 + 0.08 * v for v in sine(n, 0.23, rng.random() * TAU)]
    e = env(n, attack=attack, release=release)
    return scale(mul(mul(out, e), trem), 0.1 * vel)


def flute(f, dur, rng, vel=1.0):
    """Breathy bamboo flute: a scoop into the pitch, late vibrato, breath noise
    tuned to the note."""
    n = secs(dur)
    t_vib = min(0.5, dur * 0.4)
    vib_env = [min(1.0, max(0.0, (i / SR - t_vib) / 0.4)) for i in range(n)]
    lfo = sine(n, 4.8, rng.random() * TAU)
    scoop = expo(n, 0.05, -0.025)
    freqs = [f * (1.0 + s + 0.006 * v * e) for s, v, e in zip(scoop, lfo, vib_env)]
    k = TAU / SR
    ph = list(accumulate(map(k.__mul__, freqs)))
    tone = zeros(n)
    for h, a in ((1, 1.0), (2, 0.3), (3, 0.12), (4, 0.04)):
        if f * h < SR * 0.4:
            mix_into(tone, list(map(math.sin, map(float(h).__mul__, ph))), g=a)
    breath = noise(n, rng)
    air = add(resonator(breath, f, f * 0.25), scale(resonator(breath, 2 * f, f * 0.4), 0.5))
    air = add(air, scale(lp1(breath, 2500.0), 0.05))
    chiff = mul(hp1(breath, 1800.0), expo(n, 0.05, 0.2))
    y = add(add(tone, air), chiff)
    swell = [0.85 + 0.15 * math.sin(math.pi * min(1.0, i / n)) for i in range(n)]
    y = mul(y, swell)
    y = mul(y, env(n, attack=0.12, release=min(0.35, dur * 0.35)))
    return scale(lp1(y, 5000.0), 0.4 * vel)


# ---------------------------------------------------------------- percussion

def thump(rng, vel=1.0, f0=120.0, f1=55.0, dur=0.5):
    """Soft low drum: a falling sine with a muffled skin noise."""
    n = secs(dur)
    body = sine_sweep(glide(n, f0, f1, 0.04))
    body = mul(body, env(n, attack=0.002, tau=0.13, release=0.05))
    skin = mul(lp1(noise(n, rng), 900.0), expo(n, 0.012, 0.6))
    return scale(add(body, skin), 0.55 * vel)


def shaker(rng, vel=1.0, dur=0.14):
    n = secs(dur)
    y = hp1(hp1(noise(n, rng), 4500.0), 4500.0)
    y = mul(y, env(n, attack=0.008, tau=0.028, release=0.02))
    return scale(y, 1.5 * vel)


def woodblock(f, rng, vel=1.0, dur=0.3):
    n = secs(dur)
    y = partials(n, f, [(1.0, 1.0, 0.16), (2.31, 0.35, 0.08), (3.73, 0.15, 0.05)], rng)
    click = resonator(noise(secs(0.003), rng), f * 3.2, 1200.0)
    mix_into(y, scale(click, 1.5))
    y = mul(y, env(n, attack=0.0008, release=0.05))
    return scale(y, 0.7 * vel)


def clack(rng, vel=1.0):
    """Two hard wooden sticks struck together."""
    n = secs(0.25)
    f = 1850.0 * (0.97 + 0.06 * rng.random())
    y = partials(n, f, [(1.0, 1.0, 0.09), (1.47, 0.5, 0.07), (2.41, 0.45, 0.05), (3.9, 0.25, 0.035)], rng)
    click = hp1(noise(secs(0.002), rng), 3000.0)
    mix_into(y, scale(click, 0.8))
    y = mul(y, env(n, attack=0.0005, release=0.05))
    return scale(y, 0.55 * vel)


def hum(f0, dur, rng, contour=(1.0, 1.0), formants=((280, 90, 1.0), (2300, 300, 0.18)), vel=1.0):
    """Closed-mouth voice: a soft harmonic source through a nasal formant
    set, with a gliding pitch."""
    n = secs(dur)
    c0, c1 = contour
    freqs = [f0 * (c0 + (c1 - c0) * (i / n)) for i in range(n)]
    k = TAU / SR
    ph = list(accumulate(map(k.__mul__, freqs)))
    src = zeros(n)
    h = 1
    while f0 * h * max(c0, c1) < 3500.0:
        mix_into(src, list(map(math.sin, map(float(h).__mul__, ph))), g=1.0 / h ** 1.2)
        h += 1
    y = zeros(n)
    for fc, bw, a in formants:
        mix_into(y, resonator(src, fc, bw), g=a)
    y = mul(y, env(n, attack=0.03, release=min(0.08, dur * 0.4)))
    return scale(y, vel)
