"""Small DSP toolbox shared by the sound generators and the checker.

Everything works on float64 numpy arrays at 44.1 kHz; mono signals are 1-D,
stereo signals have shape (frames, 2).
"""

import math
import os

import numpy as np
import soundfile as sf

SR = 44100
PEAK_CEILING_DB = -1.0


def seconds(n):
    return n / SR


def frames(duration):
    return int(round(duration * SR))


def timeline(duration):
    return np.arange(frames(duration)) / SR


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(g):
    return 20.0 * math.log10(max(g, 1e-12))


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n=None):
    """Running phase in cycles for a constant or per-sample frequency."""
    if np.isscalar(freq):
        return freq * np.arange(n) / SR
    return np.cumsum(freq) / SR


def sine(freq, n=None, phase0=0.0):
    f = freq if not np.isscalar(freq) else np.full(n, float(freq))
    return np.sin(2 * np.pi * (phase_of(f) + phase0))


def additive(freq, n=None, partials=((1, 1.0),), limit=18000.0):
    """Sum of harmonics k with amplitude a, dropped where k*freq passes limit."""
    f = freq if not np.isscalar(freq) else np.full(n, float(freq))
    ph = 2 * np.pi * phase_of(f)
    out = np.zeros(len(f))
    for k, a in partials:
        mask = (k * f) < limit
        out += a * np.sin(k * ph) * mask
    return out


def saw(freq, n=None, limit=16000.0):
    f = freq if not np.isscalar(freq) else np.full(n, float(freq))
    top = int(limit / max(1.0, float(np.min(f))))
    parts = [(k, 1.0 / k) for k in range(1, max(2, top))]
    return additive(f, partials=parts, limit=limit) * (2 / np.pi)


def square(freq, n=None, limit=16000.0):
    f = freq if not np.isscalar(freq) else np.full(n, float(freq))
    top = int(limit / max(1.0, float(np.min(f))))
    parts = [(k, 1.0 / k) for k in range(1, max(2, top), 2)]
    return additive(f, partials=parts, limit=limit) * (4 / np.pi)


def triangle(freq, n=None, limit=16000.0):
    f = freq if not np.isscalar(freq) else np.full(n, float(freq))
    top = int(limit / max(1.0, float(np.min(f))))
    parts = [(k, ((-1) ** ((k - 1) // 2)) / (k * k)) for k in range(1, max(2, top), 2)]
    return additive(f, partials=parts, limit=limit) * (8 / np.pi ** 2)


def glide(f0, f1, n, curve="exp"):
    """Frequency moving from f0 to f1 over n samples."""
    x = np.linspace(0.0, 1.0, n)
    if curve == "exp":
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


# ------------------------------------------------------------------- envelopes

def env_exp(n, tau, attack=0.002):
    """Fast linear attack, then exponential decay with time constant tau (s)."""
    t = np.arange(n) / SR
    e = np.exp(-t / tau)
    a = frames(attack)
    if a > 0:
        e[:a] *= np.linspace(0.0, 1.0, a)
    return e


def env_adsr(n, a, d, s, r):
    """Attack, decay, sustain level, release (s); the release ends the signal."""
    na, nd, nr = frames(a), frames(d), frames(r)
    ns = max(0, n - na - nd - nr)
    e = np.concatenate([
        np.linspace(0, 1, na, endpoint=False),
        np.linspace(1, s, nd, endpoint=False),
        np.full(ns, s),
        np.linspace(s, 0, nr),
    ])
    return np.pad(e, (0, max(0, n - len(e))))[:n]


def fade_edges(x, fade_in=0.001, fade_out=0.005):
    """Short fades so a one-shot starts and ends on silence."""
    x = x.copy()
    a, b = frames(fade_in), frames(fade_out)
    if a:
        x[:a] *= np.linspace(0.0, 1.0, a)[:, None] if x.ndim == 2 else np.linspace(0.0, 1.0, a)
    if b:
        ramp = np.linspace(1.0, 0.0, b)
        x[-b:] *= ramp[:, None] if x.ndim == 2 else ramp
    return x


# ---------------------------------------------------------------------- noise

def white(n, rng):
    return rng.standard_normal(n)


def pink(n, rng):
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / SR)
    f[0] = f[1]
    spectrum /= np.sqrt(f)
    x = np.fft.irfft(spectrum, n)
    return x / np.std(x)


def brown(n, rng):
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / SR)
    f[0] = f[1]
    spectrum /= f
    x = np.fft.irfft(spectrum, n)
    return x / np.std(x)


# -------------------------------------------------------------------- filters

def svf(x, cutoff, q=0.707, mode="lp"):
    """Time-varying state-variable filter (trapezoidal). cutoff: Hz, scalar or
    per sample. mode: lp, bp, hp."""
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, dtype=float), (n,))
    g = np.tan(np.pi * np.clip(fc, 10.0, SR * 0.45) / SR)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    out = np.empty(n)
    ic1 = ic2 = 0.0
    xs = x.tolist()
    a1l, a2l, a3l = a1.tolist(), a2.tolist(), a3.tolist()
    sel = {"lp": 0, "bp": 1, "hp": 2}[mode]
    for i in range(n):
        v0 = xs[i]
        v3 = v0 - ic2
        v1 = a1l[i] * ic1 + a2l[i] * v3
        v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if sel == 0:
            out[i] = v2
        elif sel == 1:
            out[i] = v1
        else:
            out[i] = v0 - k * v1 - v2
    return out


def fft_filter(x, response):
    """Circular zero-phase filter: response(freqs) gives the gain per bin.
    Circular on purpose: a periodic input stays periodic (loops)."""
    n = len(x)
    spectrum = np.fft.rfft(x, axis=0)
    gains = response(np.fft.rfftfreq(n, 1 / SR))
    if spectrum.ndim == 2:
        gains = gains[:, None]
    return np.fft.irfft(spectrum * gains, n, axis=0)


def band(lo, hi, order=2):
    """Smooth band-pass magnitude for fft_filter (Butterworth-like skirts)."""
    def resp(f):
        f = np.maximum(f, 1e-3)
        g = np.ones_like(f)
        if lo:
            g *= 1.0 / np.sqrt(1.0 + (lo / f) ** (2 * order))
        if hi:
            g *= 1.0 / np.sqrt(1.0 + (f / hi) ** (2 * order))
        return g
    return resp


def peak(freq, gain_db, width):
    """A resonance bump of gain_db at freq, width in octaves, for fft_filter."""
    def resp(f):
        octs = np.log2(np.maximum(f, 1.0) / freq)
        return 1.0 + (db_to_gain(gain_db) - 1.0) * np.exp(-0.5 * (octs / width) ** 2)
    return resp


def delay_mix(x, taps):
    """Adds delayed copies: taps = [(seconds, gain), ...]; output grows."""
    longest = max(frames(d) for d, _ in taps)
    out = np.zeros(len(x) + longest)
    out[:len(x)] += x
    for d, g in taps:
        k = frames(d)
        out[k:k + len(x)] += g * x
    return out


def place(dst, src, at, fade=0.01):
    """Mixes src into dst starting at time at (s); dst grows if needed. The
    piece's last `fade` seconds are faded out so a cut tail cannot click."""
    k = min(len(src), frames(fade))
    if k:
        src = src.copy()
        src[-k:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(k) / k)
    i = frames(at)
    end = i + len(src)
    if end > len(dst):
        dst = np.pad(dst, (0, end - len(dst)))
    dst[i:end] += src
    return dst


# ------------------------------------------------------------------- loudness

def _biquad_response(b, a, f):
    z = np.exp(-1j * 2 * np.pi * f / SR)
    num = b[0] + b[1] * z + b[2] * z * z
    den = a[0] + a[1] * z + a[2] * z * z
    return np.abs(num / den)


def _k_weighting(f):
    """Magnitude of the BS.1770 K-weighting (shelf + high-pass) at 44.1 kHz."""
    # high shelf, +4 dB above ~1.5 kHz (RBJ cookbook)
    g_db, f0, q = 3.99984385397, 1681.97445, 0.7071752369554193
    big_a = 10 ** (g_db / 40)
    w0 = 2 * np.pi * f0 / SR
    alpha = np.sin(w0) / (2 * q)
    c = np.cos(w0)
    sa = 2 * np.sqrt(big_a) * alpha
    b = [big_a * ((big_a + 1) + (big_a - 1) * c + sa),
         -2 * big_a * ((big_a - 1) + (big_a + 1) * c),
         big_a * ((big_a + 1) + (big_a - 1) * c - sa)]
    a = [(big_a + 1) - (big_a - 1) * c + sa,
         2 * ((big_a - 1) - (big_a + 1) * c),
         (big_a + 1) - (big_a - 1) * c - sa]
    shelf = _biquad_response(b, a, f)
    # high-pass at 38 Hz
    f0, q = 38.13547087602444, 0.5003270373238773
    w0 = 2 * np.pi * f0 / SR
    alpha = np.sin(w0) / (2 * q)
    c = np.cos(w0)
    b = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
    a = [1 + alpha, -2 * c, 1 - alpha]
    return shelf * _biquad_response(b, a, f)


def _weighted_power(x, window):
    """Mean-square of the K-weighted signal per window (hop = window / 4),
    summed over channels."""
    xx = x if x.ndim == 2 else x[:, None]
    n = len(xx)
    pad = np.pad(xx, ((0, window), (0, 0)))
    w = fft_filter(pad, _k_weighting)
    sq = np.sum(w * w, axis=1)
    csum = np.concatenate([[0.0], np.cumsum(sq)])
    hop = max(1, window // 4)
    starts = np.arange(0, max(1, n - window + 1), hop)
    return (csum[starts + window] - csum[starts]) / window


def short_loudness(x, window_s=0.2):
    """Loudest short-window loudness (LUFS-like) of a sound: one figure that
    lets short effects of different kinds be levelled against each other."""
    p = _weighted_power(x, frames(window_s))
    return -0.691 + 10 * math.log10(max(float(np.max(p)), 1e-12))


def integrated_loudness(x):
    """Gated mean loudness over 400 ms blocks (the -70 LUFS absolute and the
    -10 LU relative gates), for music and loops."""
    p = _weighted_power(x, frames(0.4))
    l = -0.691 + 10 * np.log10(np.maximum(p, 1e-12))
    p = p[l > -70]
    if len(p) == 0:
        return -100.0
    rel = -0.691 + 10 * math.log10(np.mean(p)) - 10
    l = -0.691 + 10 * np.log10(p)
    return -0.691 + 10 * math.log10(np.mean(p[l > rel]))


def peak_db(x):
    return gain_to_db(float(np.max(np.abs(x))))


def limiter(x, ceiling_db=PEAK_CEILING_DB, lookahead=0.002, release=0.06):
    """Offline peak limiter: the gain falls ahead of each peak that would pass
    the ceiling and recovers with the release time constant."""
    a = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    la = max(1, frames(lookahead))
    padded = np.pad(a, (la, la))
    hold = np.max(np.lib.stride_tricks.sliding_window_view(padded, 2 * la + 1), axis=1)
    ceiling = db_to_gain(ceiling_db)
    want = np.minimum(1.0, ceiling / np.maximum(hold, 1e-12)).tolist()
    coef = 1.0 - math.exp(-1.0 / (release * SR))
    g = np.empty(len(a))
    cur = 1.0
    for i, w in enumerate(want):
        cur = w if w < cur else cur + (w - cur) * coef
        g[i] = cur
    return x * (g if x.ndim == 1 else g[:, None])


def level_to(x, target_lufs, measure, max_limiting_db=6.0):
    """Scales x to the target loudness. Peaks that would pass the ceiling are
    limited, by at most max_limiting_db; past that the gain stops short of
    the target. Returns the scaled signal and the loudness reached."""
    ceiling = db_to_gain(PEAK_CEILING_DB)
    y = x
    for _ in range(4):
        g = db_to_gain(target_lufs - measure(y))
        pk = float(np.max(np.abs(y))) * g
        headroom = db_to_gain(max_limiting_db)
        if pk > ceiling * headroom:
            g *= ceiling * headroom / pk
        y = y * g
        if float(np.max(np.abs(y))) > ceiling:
            y = limiter(y)
        if abs(measure(y) - target_lufs) < 0.2:
            break
    y = y * min(1.0, ceiling / float(np.max(np.abs(y))))
    return y, measure(y)


# ----------------------------------------------------------------------- files

def write_wav(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sf.write(path, np.clip(x, -1.0, 1.0), SR, subtype="PCM_16")


def read(path):
    data, sr = sf.read(path, dtype="float64", always_2d=False)
    if sr != SR:
        raise ValueError(f"{path}: sample rate {sr}, expected {SR}")
    return data
