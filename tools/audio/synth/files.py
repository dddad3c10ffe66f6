"""WAV/OGG in and out, and the level measurements shared by generate and check."""

import math
import operator
import os
import random
import subprocess
import tempfile
import wave
from array import array
from itertools import accumulate

from .dsp import SR, biquad, bq_highpass, bq_highshelf


def write_wav(path, chans, seed=1):
    """16-bit WAV with triangular dither, so quiet fades stay smooth."""
    rng = random.Random(seed)
    n = len(chans[0])
    out = array("h", bytes(2 * n * len(chans)))
    for c, x in enumerate(chans):
        d1 = rng.getrandbits(16 * n).to_bytes(2 * n, "little")
        d2 = rng.getrandbits(16 * n).to_bytes(2 * n, "little")
        a = array("H")
        a.frombytes(d1)
        b = array("H")
        b.frombytes(d2)
        k = 1.0 / 65536.0
        dither = map(operator.sub, map(k.__mul__, a), map(k.__mul__, b))
        vals = map(operator.add, map((32767.0).__mul__, x), dither)
        q = array("h", map(lambda v: -32768 if v < -32768 else (32767 if v > 32767 else v),
                           map(math.floor, map((0.5).__add__, vals))))
        out[c::len(chans)] = q
    with wave.open(path, "wb") as w:
        w.setnchannels(len(chans))
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(out.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch = w.getnchannels()
        sr = w.getframerate()
        if w.getsampwidth() != 2:
            raise ValueError("%s: expected 16-bit samples" % path)
        raw = array("h")
        raw.frombytes(w.readframes(w.getnframes()))
    k = 1.0 / 32768.0
    return [list(map(k.__mul__, raw[c::ch])) for c in range(ch)], sr


def encode(wav_path, ogg_path, quality, serial):
    # a fixed stream serial keeps the output byte-identical between runs
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial),
                    "-o", ogg_path, wav_path], check=True)


def decode(ogg_path):
    fd, tmp = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        subprocess.run(["oggdec", "-Q", "-b", "16", "-o", tmp, ogg_path], check=True)
        return read_wav(tmp)
    finally:
        os.unlink(tmp)


def sample_peak(chans):
    return max(max(max(x), -min(x)) for x in chans)


def k_weight(x, sr=SR):
    """The two loudness-meter pre-filters: a head-related high shelf and a
    low cut."""
    return biquad(biquad(x, bq_highshelf(1681.97, 4.0, 0.7072, sr)), bq_highpass(38.13, 0.5003, sr))


def _block_powers(chans, sr, block=0.4, hop=0.1):
    """Mean square of each 400 ms block (100 ms apart), summed over channels.
    A sound shorter than one block counts as one block padded with silence."""
    n = len(chans[0])
    bl = int(block * sr)
    hp = int(hop * sr)
    sums = []
    for x in chans:
        y = k_weight(x, sr)
        sums.append([0.0] + list(accumulate(map(operator.mul, y, y))))
    if n <= bl:
        return [sum(s[-1] for s in sums) / bl]
    out = []
    for start in range(0, n - bl + 1, hp):
        out.append(sum(s[start + bl] - s[start] for s in sums) / bl)
    return out


def lufs(p):
    return -0.691 + 10.0 * math.log10(p) if p > 0 else -200.0


def momentary_max(chans, sr=SR):
    """Loudest 400 ms, in LUFS: how loud a short effect is heard."""
    return lufs(max(_block_powers(chans, sr)))


def integrated(chans, sr=SR):
    """Gated programme loudness in LUFS, for the music."""
    pw = [p for p in _block_powers(chans, sr) if lufs(p) > -70.0]
    if not pw:
        return -200.0
    rel = lufs(sum(pw) / len(pw)) - 10.0
    pw = [p for p in pw if lufs(p) > rel]
    return lufs(sum(pw) / len(pw))
