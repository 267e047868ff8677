#!/usr/bin/python3
"""Checks the generated sounds by analysis, since nobody listens in CI.

Run with /usr/bin/python3 tools/audio/check_audio.py [ASSETS_DIR]. For every
file under Sounds/: sample rate, channels, length, peak and loudness; one-shot
effects must start and end on silence; loops must join their end to their
start like any other pair of samples. Prints a table and exits non-zero
naming every file that fails.
"""

import os
import sys

import numpy as np
import soundfile as sf

import audiolib as A
from audiolib import SR

# music loops and their tempo (beats per minute, beats per bar): a loop must
# hold a whole number of bars, or the beat stumbles where it wraps
MUSIC = {"Sounds/BGM/BGM_Main": (100, 4), "Sounds/BGM/BGM_Game": (150, 4)}
LOOPS = set(MUSIC) | {"Sounds/SFX/bike_motor"}
SEAM_LOCAL_RATIO = 0.5
MAX_EFFECT_S = 2.0
MIN_MUSIC_S = 30.0
MAX_MUSIC_BYTES = 1_500_000
EDGE_SILENCE = 10 ** (-50 / 20)
END_FALL_DB = -30.0  # the last 10 ms of a one-shot against its loudest 10 ms


def seam_rank(x):
    """Where the wrap-around step stands among all steps of the loop: the
    fraction of sample-to-sample steps that are smaller than it (worst
    channel). It also compares the second difference, so a kink counts
    as well as a jump."""
    xx = x if x.ndim == 2 else x[:, None]
    worst = 0.0
    for c in range(xx.shape[1]):
        y = xx[:, c]
        ring = np.concatenate([y[-2:], y, y[:2]])
        d1 = np.abs(np.diff(ring))
        d2 = np.abs(np.diff(ring, 2))
        seam1 = d1[1]          # y[-1] -> y[0]
        seam2 = max(d2[0], d2[1])
        body1, body2 = d1[2:-1], d2[2:-1]
        worst = max(worst, float(np.mean(body1 < seam1)), float(np.mean(body2 < seam2)))
    return worst


def seam_local_ratio(x, window=0.01):
    """The wrap-around step (and second difference) against the largest
    steps within 10 ms on either side of it: a click stands out from its
    neighbourhood even where the music around it is busy."""
    w = A.frames(window)
    xx = x if x.ndim == 2 else x[:, None]
    worst = 0.0
    for c in range(xx.shape[1]):
        y = xx[:, c]
        ring = np.concatenate([y[-w:], y[:w]])
        d1 = np.abs(np.diff(ring))
        d2 = np.abs(np.diff(ring, 2))
        near1 = np.max(np.delete(d1, w - 1))
        near2 = np.max(np.delete(d2, [w - 2, w - 1]))
        worst = max(worst, d1[w - 1] / max(near1, 1e-9), max(d2[w - 2], d2[w - 1]) / max(near2, 1e-9))
    return float(worst)


def check(assets, rel, problems):
    path = os.path.join(assets, rel)
    res = os.path.splitext(rel)[0]
    info = sf.info(path)
    x = A.read(path)
    n = len(x)
    dur = n / SR
    pk = A.peak_db(x)
    loud = A.integrated_loudness(x) if res in LOOPS else A.short_loudness(x)
    notes = []

    def fail(msg):
        problems.append(f"{rel}: {msg}")
        notes.append("FAIL " + msg)

    if info.samplerate != SR:
        fail(f"sample rate {info.samplerate}")
    if pk > A.PEAK_CEILING_DB + 0.3:
        fail(f"peak {pk:.1f} dBFS above the ceiling")
    if res in MUSIC:
        if info.channels != 2:
            fail("music must be stereo")
        if dur < MIN_MUSIC_S:
            fail(f"only {dur:.1f} s")
        if os.path.getsize(path) > MAX_MUSIC_BYTES:
            fail(f"{os.path.getsize(path)} bytes")
        bpm, per_bar = MUSIC[res]
        bar = 60.0 * SR / bpm * per_bar
        if abs(n / bar - round(n / bar)) > 1e-6:
            fail(f"{n / bar:.3f} bars, not a whole number")
    else:
        if info.channels != 1:
            fail("effects must be mono")
        if dur > MAX_EFFECT_S:
            fail(f"{dur:.2f} s is long for an effect")
    seam = ""
    if res in LOOPS:
        r = seam_rank(x)
        q = seam_local_ratio(x)
        seam = f"seam: step beats {100 * r:4.1f}% of steps, {q:.2f} of nearby max"
        if r > 0.999 or q > SEAM_LOCAL_RATIO:
            fail("the loop clicks where it wraps")
    else:
        edge = max(abs(float(np.max(np.abs(x[:1])))), abs(float(np.max(np.abs(x[-1:])))))
        if edge > EDGE_SILENCE:
            fail("does not start and end on silence")
        w = A.frames(0.01)
        rms = np.sqrt(np.convolve(x * x, np.ones(w) / w, mode="valid"))
        fall = A.gain_to_db(float(rms[-1]) / float(np.max(rms)))
        if fall > END_FALL_DB:
            fail(f"cut off: the last 10 ms are only {-fall:.0f} dB down")
    print(f"{res:28s} {info.format:4s} {info.channels}ch {dur:6.2f} s  peak {pk:6.1f} dBFS  "
          f"loud {loud:6.1f}  {os.path.getsize(path) // 1024:5d} KiB  {seam} {' '.join(notes)}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    problems = []
    files = []
    for root, _dirs, names in os.walk(os.path.join(assets, "Sounds")):
        for name in names:
            if name.endswith((".wav", ".ogg")):
                files.append(os.path.relpath(os.path.join(root, name), assets))
    if not files:
        problems.append("no sounds found under " + assets)
    total = 0
    for rel in sorted(files):
        check(assets, rel, problems)
        total += os.path.getsize(os.path.join(assets, rel))
    print(f"{len(files)} files, {total / 1e6:.2f} MB")
    for p in problems:
        print("FAIL", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
