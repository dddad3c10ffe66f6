"""Signal helpers on plain float lists (faster than array('d') for map chains).

Pure Python is slow per sample, so nearly everything here is written as
chains of map/accumulate over whole buffers (they run at C speed).  Feedback
filters with a long delay (strings, combs, allpasses) are computed a block of
one delay length at a time, which keeps them vectorised too.  Only the short
recursive filters fall back to a per-sample loop.
"""

import math
import operator
from array import array
from itertools import accumulate, repeat

SR = 44100
TAU = 2.0 * math.pi

_add = operator.add
_sub = operator.sub
_mul = operator.mul


# ---------------------------------------------------------------- buffers

def zeros(n):
    return [0.0] * max(0, int(n))


def secs(t):
    return int(round(t * SR))


def add(a, b):
    """Element-wise sum; the result is as long as the longer input."""
    if len(a) < len(b):
        a, b = b, a
    out = list(a)
    n = len(b)
    out[:n] = list(map(_add, a[:n], b))
    return out


def mul(a, b):
    return list(map(_mul, a, b))


def scale(a, g):
    return list(map(float(g).__mul__, a))


def mix_into(buf, x, off=0, *, g=1.0):
    """buf[off:] += g * x, clipped to the buffer."""
    if off < 0:
        x = x[-off:]
        off = 0
    n = min(len(x), len(buf) - off)
    if n <= 0:
        return
    seg = x[:n] if g == 1.0 else map(float(g).__mul__, x[:n])
    buf[off:off + n] = list(map(_add, buf[off:off + n], seg))


def peak(a):
    return max(max(a), -min(a)) if len(a) else 0.0


def mean(a):
    return sum(a) / len(a) if len(a) else 0.0


def rms(a):
    return math.sqrt(sum(map(_mul, a, a)) / len(a)) if len(a) else 0.0


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -200.0


def undb(d):
    return 10.0 ** (d / 20.0)


def pad_to(a, n):
    if len(a) >= n:
        return a[:n]
    return a + zeros(n - len(a))


# ---------------------------------------------------------------- envelopes

def ramp(n, a, b):
    """n samples going linearly from a towards b."""
    n = int(n)
    if n <= 0:
        return []
    k = (b - a) / n
    return list(map(float(a).__add__, map(k.__mul__, range(n))))


def expo(n, tau, start=1.0):
    """start * exp(-t / tau) for n samples."""
    n = int(n)
    if n <= 0:
        return []
    r = math.exp(-1.0 / (tau * SR))
    return list(accumulate(repeat(r, n - 1), _mul, initial=float(start)))


def cos_fade(n, rising=True):
    """Raised-cosine fade, smoother than linear at both ends."""
    n = int(n)
    if n <= 0:
        return []
    w = math.pi / n
    f = list(map(math.cos, map(w.__mul__, range(n))))
    if rising:
        return list(map((0.5).__sub__, map((0.5).__mul__, f)))
    return list(map((0.5).__add__, map((0.5).__mul__, f)))


def env(n, attack=0.005, tau=None, release=0.02, hold=0.0):
    """Attack ramp, optional hold, exponential decay, cosine release at the end."""
    n = int(n)
    na = min(n, secs(attack))
    nh = min(n - na, secs(hold))
    nd = n - na - nh
    e = cos_fade(na, True) + list(repeat(1.0, nh))
    e += expo(nd, tau) if tau else list(repeat(1.0, nd))
    nr = min(n, secs(release))
    if nr > 0:
        e[n - nr:] = mul(e[n - nr:], cos_fade(nr, False))
    return e


def fade_edges(x, fin=0.002, fout=0.02):
    x = list(x)
    ni = min(len(x), secs(fin))
    if ni:
        x[:ni] = mul(x[:ni], cos_fade(ni, True))
    no = min(len(x), secs(fout))
    if no:
        x[len(x) - no:] = mul(x[len(x) - no:], cos_fade(no, False))
    return x


# ---------------------------------------------------------------- sources

def sine(n, f, phase=0.0):
    w = TAU * f / SR
    return list(map(math.sin, map(float(phase).__add__, map(w.__mul__, range(int(n))))))


def sine_sweep(freqs, phase=0.0):
    """Sine whose frequency follows the array freqs (Hz per sample)."""
    k = TAU / SR
    ph = accumulate(map(k.__mul__, freqs), initial=float(phase))
    out = list(map(math.sin, ph))
    return out[:len(freqs)]


def glide(n, f0, f1, tau):
    """Frequency curve moving exponentially from f0 to f1 with time constant tau."""
    return list(map(float(f1).__add__, expo(n, tau, f0 - f1)))


_TABLES = {}


def wavetable(harmonics, size=16384):
    key = (tuple(harmonics), size)
    if key not in _TABLES:
        w = TAU / size
        _TABLES[key] = [sum(a * math.sin(w * i * h) for h, a in harmonics) for i in range(size)]
    return _TABLES[key]


def osc(n, f, table, phase=0.0):
    """Table oscillator (no interpolation: the tables are smooth and large)."""
    size = len(table)
    k = size * f / SR
    p0 = phase * size / TAU
    idx = map((size - 1).__and__, map(int, map(float(p0).__add__, map(k.__mul__, range(int(n))))))
    return list(map(table.__getitem__, idx))


def noise(n, rng):
    """Uniform white noise in [-1, 1), reproducible from rng."""
    n = int(n)
    if n <= 0:
        return []
    raw = array("i")
    raw.frombytes(rng.getrandbits(32 * n).to_bytes(4 * n, "little"))
    return list(map((1.0 / 2147483648.0).__mul__, raw))


def partials(n, f, modes, phase_rng=None):
    """Modal synthesis: modes is [(ratio, amp, t60_seconds), ...]."""
    out = zeros(n)
    for ratio, amp, t60 in modes:
        fr = f * ratio
        if fr >= SR * 0.45:
            continue
        ph = phase_rng.random() * TAU if phase_rng else 0.0
        m = min(n, secs(t60 * 1.25))   # by then it is 75 dB down
        tone = sine(m, fr, ph)
        mix_into(out, mul(tone, expo(m, t60 / 6.91, amp)))
    return out


# ---------------------------------------------------------------- filters

def lp1(x, fc):
    """One-pole low-pass."""
    a = 1.0 - math.exp(-TAU * fc / SR)
    y = list(accumulate(x, lambda s, v: s + a * (v - s), initial=0.0))
    return y[1:]


def hp1(x, fc):
    return list(map(_sub, x, lp1(x, fc)))


def biquad(x, c):
    b0, b1, b2, a1, a2 = c
    y = zeros(len(x))
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2 = x1
        x1 = v
        y2 = y1
        y1 = o
        y[i] = o
    return y


def _norm(b0, b1, b2, a0, a1, a2):
    return (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)


def bq_lowpass(fc, q=0.707, sr=SR):
    w = TAU * fc / sr
    al = math.sin(w) / (2 * q)
    c = math.cos(w)
    return _norm((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al)


def bq_highpass(fc, q=0.707, sr=SR):
    w = TAU * fc / sr
    al = math.sin(w) / (2 * q)
    c = math.cos(w)
    return _norm((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al)


def bq_bandpass(fc, q=1.0, sr=SR):
    w = TAU * fc / sr
    al = math.sin(w) / (2 * q)
    c = math.cos(w)
    return _norm(al, 0.0, -al, 1 + al, -2 * c, 1 - al)


def bq_highshelf(fc, gain_db, q=0.707, sr=SR):
    a = 10 ** (gain_db / 40)
    w = TAU * fc / sr
    al = math.sin(w) / (2 * q)
    c = math.cos(w)
    sa = 2 * math.sqrt(a) * al
    return _norm(a * ((a + 1) + (a - 1) * c + sa), -2 * a * ((a - 1) + (a + 1) * c),
                 a * ((a + 1) + (a - 1) * c - sa), (a + 1) - (a - 1) * c + sa,
                 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - sa)


def resonator(x, fc, bw):
    """Two-pole resonance at fc with bandwidth bw (Hz), unity gain at fc.
    Done as one complex pole, which accumulate can run in C."""
    r = math.exp(-math.pi * bw / SR)
    p = r * complex(math.cos(TAU * fc / SR), math.sin(TAU * fc / SR))
    g = 1.0 - r
    ys = accumulate(x, lambda s, v: p * s + v, initial=0j)
    out = list(map(operator.attrgetter("real"), ys))
    return scale(out[1:], g)


def dc_block(x, fc=15.0):
    return hp1(x, fc)


# --------------------------------------- block-vectorised feedback structures

def _taps(src, start, b, lag, k0, k1):
    """k0*src[start-lag : +b] + k1*src[start-lag-1 : +b]"""
    s0 = start - lag
    a = src[s0:s0 + b]
    if k1 == 0.0:
        return map(k0.__mul__, a)
    c = src[s0 - 1:s0 - 1 + b]
    return map(_add, map(k0.__mul__, a), map(k1.__mul__, c))


def comb(x, delay, g, damp=0.0):
    """y[n] = x[n] + g*((1-damp)*y[n-D] + damp*y[n-D-1]); returns y (same length)."""
    d = int(delay)
    h = d + 1
    y = zeros(h)
    y.extend(x[:d])
    n = len(x)
    k0 = g * (1.0 - damp)
    k1 = g * damp
    p = d
    while p < n:
        b = min(d, n - p)
        y.extend(map(_add, x[p:p + b], _taps(y, h + p, b, d, k0, k1)))
        p += b
    return y[h:]


def allpass(x, delay, g):
    """Schroeder allpass, in the form used by Freeverb."""
    d = int(delay)
    v = comb(x, d, g)            # v[n] = x[n] + g v[n-D]
    vd = zeros(d) + v[:len(v) - d]
    return list(map(_sub, vd, x))


def ks_string(excite, period, n, t60, f):
    """Karplus-Strong loop: excite fills the first samples, then each sample is
    a damped, slightly low-passed copy of the one a period earlier.  The
    three-tap loop filter averages neighbours (string damping) and carries the
    fractional part of the period so the pitch is in tune."""
    lag = int(period - 0.5)
    frac = period - 0.5 - lag
    g = 10.0 ** (-3.0 / (f * t60))
    k0 = g * 0.5 * (1.0 - frac)
    k1 = g * 0.5
    k2 = g * 0.5 * frac
    h = lag + 2
    y = list(excite[:h])
    if len(y) < h:
        y += zeros(h - len(y))
    p = h
    while p < n:
        b = min(lag, n - p)
        s0 = p - lag
        y.extend(map(_add,
                     map(_add, map(k0.__mul__, y[s0:s0 + b]), map(k1.__mul__, y[s0 - 1:s0 - 1 + b])),
                     map(k2.__mul__, y[s0 - 2:s0 - 2 + b])))
        p += b
    return y[:n]


class Reverb:
    """Small Freeverb-like plate: parallel damped combs into series allpasses,
    with channel-offset delays for width.  With down > 1 the tail is computed
    at SR/down: a dark tail loses nothing and it is that much faster."""

    COMBS = (1116, 1188, 1277, 1356, 1422, 1491)
    APS = (556, 441, 341)
    SPREAD = 23

    def __init__(self, t60=2.0, damp=0.35, size=1.0, down=1):
        self.t60 = t60
        self.damp = damp
        self.size = size
        self.down = down

    def _channel(self, x, offset, rate):
        combs = []
        for base in self.COMBS:
            d = max(2, int((base + offset) * self.size * rate / 44100.0))
            g = 10.0 ** (-3.0 * d / (rate * self.t60))
            combs.append(comb(x, d, g, self.damp))
        out = list(map(sum, zip(*combs)))
        out = scale(out, 1.0 / len(self.COMBS))
        for base in self.APS:
            out = allpass(out, max(2, int((base + offset) * rate / 44100.0)), 0.5)
        return out

    def stereo(self, x):
        k = self.down
        if k == 1:
            return self._channel(x, 0, SR), self._channel(x, self.SPREAD, SR)
        n = len(x)
        xs = lp1(x, SR / (2.5 * k))
        xs = xs + [0.0] * (-len(xs) % k)
        small = list(map((1.0 / k).__mul__, map(sum, zip(*(xs[i::k] for i in range(k))))))
        rate = SR / k
        outs = []
        for off in (0, self.SPREAD):
            y = self._channel(small, off, rate)
            outs.append(upsample(y, k, n))
        return outs[0], outs[1]


def upsample(y, k, n):
    """Linear interpolation by an integer factor, smoothed, cut to n samples."""
    nxt = y[1:] + [0.0]
    out = [0.0] * (len(y) * k)
    for i in range(k):
        w = i / k
        if w == 0:
            out[i::k] = y
        else:
            out[i::k] = map(_add, map((1.0 - w).__mul__, y), map(w.__mul__, nxt))
    return lp1(out[:n], SR / (2.5 * k))


def pan_gains(p):
    """Constant-power pan, p in [-1, 1]."""
    a = (p + 1.0) * math.pi / 4.0
    return math.cos(a), math.sin(a)


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)
