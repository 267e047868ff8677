#!/usr/bin/python3
"""Synthesises every sound effect of the game into assets/Sounds/.

Run with /usr/bin/python3 tools/audio/make_sfx.py [ASSETS_DIR]. Each effect is
a function below; EFFECTS lists them with their resource path and the level
they are brought to. Output: mono 16-bit WAV at 44.1 kHz. The same seed gives
the same files.
"""

import os
import sys

import numpy as np

import audiolib as A
from audiolib import SR, frames


def rng_for(name):
    return np.random.default_rng(abs(hash_name(name)))


def hash_name(name):
    h = 1469598103934665603
    for ch in name.encode():
        h = ((h ^ ch) * 1099511628211) & 0xFFFFFFFFFFFF
    return h


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def bell(freq, dur, tau, ratios=(1.0, 2.0, 3.01, 4.2), amps=(1.0, 0.45, 0.25, 0.12),
         tau_falloff=0.6):
    """A struck, bright tone: partials at ratios, higher ones dying faster."""
    n = frames(dur)
    out = np.zeros(n)
    for i, (r, a) in enumerate(zip(ratios, amps)):
        if freq * r > 19000:
            continue
        out += a * A.sine(freq * r, n) * A.env_exp(n, tau * (tau_falloff ** i), 0.003)
    k = min(n, frames(0.02))
    out[-k:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(k) / k)
    return out


def clink(freq, dur, rng, tau=0.09):
    """A small metal clink: inharmonic partials plus a tick of noise."""
    x = bell(freq, dur, tau, ratios=(1.0, 1.47, 2.09, 2.56, 3.9),
             amps=(1.0, 0.6, 0.5, 0.35, 0.2), tau_falloff=0.75)
    n = len(x)
    tick = A.svf(A.white(n, rng), 6000, 0.8, "hp") * A.env_exp(n, 0.003, 0.0)
    return x + 0.4 * tick


# ------------------------------------------------------------------ UI sounds

def sfx_button(rng):
    """Menu button: a short, soft click with a little tonal body."""
    n = frames(0.09)
    body = A.sine(A.glide(1500, 900, n), n) * A.env_exp(n, 0.014, 0.0005)
    tick = A.svf(A.white(n, rng), 3500, 1.2, "bp") * A.env_exp(n, 0.0025, 0.0)
    return 0.8 * body + 0.5 * tick


def ui_button(rng):
    """A popup's button: a rounder wooden 'tok', lower than the menu click."""
    n = frames(0.12)
    body = (A.sine(A.glide(820, 640, n), n) + 0.35 * A.sine(A.glide(1640, 1300, n), n))
    body *= A.env_exp(n, 0.022, 0.0008)
    tick = A.svf(A.white(n, rng), 2200, 1.5, "bp") * A.env_exp(n, 0.003, 0.0)
    return 0.8 * body + 0.35 * tick


def sfx_popup(rng):
    """A panel opens or closes: a soft rising bubble 'bloop'."""
    n = frames(0.2)
    f = A.glide(380, 980, n)
    x = A.triangle(f, limit=6000) * A.env_adsr(n, 0.004, 0.05, 0.5, 0.12)
    return A.svf(x, 2500, 0.7, "lp")


def ui_popup(rng):
    """A panel fades in: a short airy swish, noise swept upward."""
    n = frames(0.3)
    cut = A.glide(600, 5000, n)
    x = A.svf(A.white(n, rng), cut, 1.4, "bp")
    env = np.sin(np.pi * np.linspace(0, 1, n)) ** 2
    return x * env


def sfx_upgrade(rng):
    """A property upgrade: a quick rising arpeggio with a shimmering top."""
    out = np.zeros(frames(0.9))
    seq = [72, 76, 79, 84]
    for i, m in enumerate(seq):
        n = frames(0.6 if i == len(seq) - 1 else 0.22)
        tone = A.square(note(m), n, limit=9000) * 0.35 + A.sine(note(m), n)
        tone *= A.env_exp(n, 0.13 if i == len(seq) - 1 else 0.05, 0.002)
        out = A.place(out, tone, 0.065 * i)
    top = bell(note(96), 0.55, 0.09) * 0.35
    out = A.place(out, top, 0.065 * 3 + 0.02)
    return A.svf(out, 7000, 0.7, "lp")


def sfx_buy(rng):
    """A shop exchange: cash-register 'ka-ching', two clinks and a bell."""
    out = np.zeros(frames(0.75))
    out = A.place(out, 0.6 * clink(2300, 0.15, rng, 0.03), 0.0)
    out = A.place(out, 0.5 * clink(2600, 0.15, rng, 0.03), 0.05)
    ring = bell(note(93), 0.65, 0.2, ratios=(1.0, 2.0, 2.76, 4.07),
                amps=(1.0, 0.5, 0.35, 0.15))
    ring += 0.7 * bell(note(100), 0.65, 0.15)
    out = A.place(out, ring, 0.11)
    return out


def sfx_unlock(rng):
    """A bike is bought: latch clack, then a short brassy fanfare and sparkle."""
    out = np.zeros(frames(1.45))
    n = frames(0.12)
    clack = A.svf(A.white(n, rng), 1800, 2.0, "bp") * A.env_exp(n, 0.008, 0.0)
    clack += 0.6 * A.sine(A.glide(300, 150, n), n) * A.env_exp(n, 0.015, 0.0)
    out = A.place(out, clack, 0.0)

    def brass(midis, dur, at):
        nonlocal out
        n = frames(dur)
        env = A.env_adsr(n, 0.02, 0.08, 0.75, min(0.35, dur * 0.5))
        x = np.zeros(n)
        for m in midis:
            vib = 1 + 0.004 * np.sin(2 * np.pi * 5.5 * np.arange(n) / SR)
            x += A.saw(note(m) * vib, limit=8000)
        bright = A.glide(1200, 3500, n)
        out = A.place(out, A.svf(x * env, bright, 0.8, "lp") * 0.4, at)

    brass([67, 71, 74], 0.16, 0.08)
    brass([72, 76, 79, 84], 1.1, 0.26)
    for i, m in enumerate([96, 100, 103, 108]):
        out = A.place(out, 0.22 * bell(note(m), 0.45, 0.1), 0.3 + 0.07 * i)
    return out


def gift_popup(rng):
    """The ad reward popup: a cheerful 'ta-da' of bells with a glitter tail."""
    out = np.zeros(frames(1.2))
    for i, m in enumerate([84, 88, 91]):
        out = A.place(out, 0.6 * bell(note(m), 0.5, 0.14), 0.08 * i)
    chord = sum(bell(note(m), 0.95, 0.32) for m in (84, 88, 91, 96)) * 0.4
    out = A.place(out, chord, 0.26)
    for i in range(10):
        m = 96 + int(rng.integers(0, 12))
        out = A.place(out, 0.12 * bell(note(m), 0.2, 0.05), 0.3 + 0.06 * i)
    return out


def result_star1(rng):
    """A star pops in on the result screen: one bright 'ding' with a glint."""
    out = bell(note(88), 0.5, 0.15, ratios=(1.0, 2.0, 3.0, 5.04), amps=(1.0, 0.5, 0.25, 0.15))
    glint = bell(note(100), 0.3, 0.06) * 0.35
    return A.place(out, glint, 0.03)


def result_coin(rng):
    """Gold counted up: a short jingle of a few coins."""
    out = np.zeros(frames(0.6))
    times = [0.0, 0.07, 0.13, 0.2]
    freqs = [2900, 3300, 3100, 3600]
    for t, f in zip(times, freqs):
        out = A.place(out, 0.6 * clink(f, 0.35, rng, 0.07), t)
    out = A.place(out, 0.5 * bell(note(95), 0.35, 0.1), 0.02)
    return out


# ---------------------------------------------------------------- ride sounds

def bike_coin(rng):
    """A coin is picked up: the bright two-note blip (B5, then E6)."""
    out = np.zeros(frames(0.3))
    n1, n2 = frames(0.06), frames(0.24)
    a = A.square(note(83), n1, limit=10000) * A.env_adsr(n1, 0.002, 0.0, 1.0, 0.008)
    b = A.square(note(88), n2, limit=10000) * A.env_exp(n2, 0.05, 0.002)
    out = A.place(out, 0.5 * a, 0.0)
    out = A.place(out, 0.5 * b, 0.055)
    return A.svf(out, 9000, 0.7, "lp")


def bike_star(rng):
    """The stage's star: a sparkle, fast rising glassy tones and glitter."""
    out = np.zeros(frames(1.1))
    scale = [84, 86, 88, 91, 93, 96, 98, 100, 103, 105]
    for i, m in enumerate(scale):
        out = A.place(out, 0.45 * bell(note(m), 0.4, 0.09), 0.035 * i)
    for i in range(18):
        m = 98 + int(rng.integers(0, 14))
        t = 0.25 + 0.6 * rng.random()
        out = A.place(out, 0.12 * bell(note(m), 0.18, 0.035), t)
    n = len(out)
    shimmer = A.svf(A.white(n, rng), 9000, 1.0, "hp") * A.env_adsr(n, 0.1, 0.2, 0.4, 0.7) * 0.05
    return out + shimmer


def bike_boost(rng):
    """A boost charger fires: a rising jet whoosh."""
    n = frames(1.2)
    t = np.arange(n) / SR
    cut = A.glide(300, 4500, n)
    air = A.svf(A.white(n, rng), cut, 2.0, "bp")
    jet_f = A.glide(110, 520, n)
    jet = A.svf(A.saw(jet_f, limit=6000), A.glide(600, 3000, n), 1.0, "lp")
    swell = np.minimum(1.0, t / 0.5) ** 1.5
    env = swell * A.env_adsr(n, 0.01, 0.0, 1.0, 0.45)
    return (0.9 * air + 0.35 * jet) * env


def bike_jump(rng):
    """A jump board: a springy 'boing' rising in pitch, with a whoosh of air."""
    n = frames(0.65)
    t = np.arange(n) / SR
    f = A.glide(170, 420, n) * (1 + 0.09 * np.sin(2 * np.pi * 22 * t) * np.exp(-t / 0.25))
    spring = (A.sine(f) + 0.45 * A.sine(2 * f) + 0.2 * A.sine(3 * f)) * A.env_exp(n, 0.2, 0.003)
    air = A.svf(A.white(n, rng), A.glide(800, 3500, n), 1.5, "bp")
    air *= np.sin(np.pi * np.linspace(0, 1, n)) ** 2
    return 1.0 * spring + 0.3 * air


def bike_crash(rng):
    """The rider hits an obstacle: a heavy thump with a noisy crunch."""
    n = frames(0.9)
    t = np.arange(n) / SR
    thump = A.sine(A.glide(130, 38, n)) * A.env_exp(n, 0.12, 0.001)
    crunch_src = A.white(n, rng) * (rng.random(n) < 0.35)
    crunch = A.svf(crunch_src, A.glide(3500, 700, n), 0.9, "lp") * A.env_exp(n, 0.1, 0.0)
    hit = A.svf(A.white(n, rng), 1200, 0.7, "bp") * A.env_exp(n, 0.02, 0.0)
    clank = np.zeros(n)
    clank = A.place(clank, clink(640, 0.6, rng, 0.12) * 0.25, 0.0)
    clank = A.place(clank, clink(910, 0.5, rng, 0.09) * 0.2, 0.012)
    debris = np.zeros(n)
    for _ in range(12):
        k = frames(0.05 + 0.5 * rng.random())
        m = frames(0.03)
        g = A.svf(A.white(m, rng), 2000 + 3000 * rng.random(), 2.0, "bp") * A.env_exp(m, 0.006, 0.0)
        debris[k:k + m] += g[:n - k] * (0.5 * np.exp(-t[k] / 0.3))
    return 1.0 * thump + 0.8 * crunch + 0.6 * hit + clank + 0.5 * debris


def obstacle_break(rng):
    """An obstacle smashed while boosting: a sharp wooden crack and debris."""
    n = frames(0.8)
    t = np.arange(n) / SR
    crack = A.svf(A.white(n, rng), 2500, 0.6, "bp") * A.env_exp(n, 0.012, 0.0)
    knock = A.sine(A.glide(240, 90, n)) * A.env_exp(n, 0.05, 0.0)
    splinter = np.zeros(n)
    for _ in range(22):
        k = frames(0.01 + 0.55 * rng.random() ** 1.5)
        m = frames(0.025)
        g = A.svf(A.white(m, rng), 1200 + 3500 * rng.random(), 3.0, "bp") * A.env_exp(m, 0.005, 0.0)
        splinter[k:k + m] += g[:n - k] * np.exp(-t[k] / 0.25)
    return 1.0 * crack + 0.6 * knock + 0.9 * splinter


def bike_slide(rng):
    """The bike slips on oil: a short tyre screech."""
    n = frames(0.7)
    t = np.arange(n) / SR
    f = 1350 + 60 * np.sin(2 * np.pi * 7 * t) + 40 * A.svf(A.white(n, rng), 30, 0.7, "lp")
    squeal = A.sine(f) + 0.4 * A.sine(2.02 * f) + 0.2 * A.sine(3.01 * f)
    hiss = A.svf(A.white(n, rng), 3000, 0.8, "bp")
    env = A.env_adsr(n, 0.03, 0.1, 0.7, 0.3)
    return (0.5 * squeal + 0.3 * hiss) * env


def truck_horn(rng):
    """The field truck's horn: two tones a major third apart, honked twice."""
    out = np.zeros(frames(1.0))
    for at, dur in ((0.0, 0.22), (0.32, 0.6)):
        n = frames(dur)
        t = np.arange(n) / SR
        wob = 1 + 0.003 * np.sin(2 * np.pi * 6 * t)
        tones = A.saw(330 * wob, limit=9000) + A.saw(415.3 * wob, limit=9000)
        tones = A.fft_filter(tones, A.peak(1000, 9, 0.8))
        tones = A.svf(tones, 3200, 0.7, "lp")
        out = A.place(out, 0.4 * tones * A.env_adsr(n, 0.012, 0.03, 0.85, 0.05), at)
    return out


def flame_thrower(rng):
    """A jungle flame thrower fires: a roaring gas whoosh with flicker."""
    n = frames(1.5)
    t = np.arange(n) / SR
    roar = A.svf(A.brown(n, rng), 900, 0.8, "lp") * 0.6 + A.svf(A.white(n, rng), 1800, 0.6, "bp") * 0.5
    flicker = 1 + 0.35 * A.svf(A.white(n, rng), 14, 0.7, "lp") * 6
    ignite = A.svf(A.white(n, rng), A.glide(5000, 800, n), 1.2, "bp") * A.env_exp(n, 0.08, 0.002)
    env = A.env_adsr(n, 0.06, 0.15, 0.75, 0.6) * np.minimum(1.0, 0.3 + t / 0.2)
    return roar * np.clip(flicker, 0.3, 2.0) * env + 0.6 * ignite


def lightning(rng):
    """Lightning strikes the old tree: a sharp crack, then rolling thunder."""
    n = frames(1.6)
    t = np.arange(n) / SR
    crack = A.white(n, rng) * A.env_exp(n, 0.03, 0.0005)
    crack = A.svf(crack, 1200, 0.5, "hp") * 0.9
    crackle = A.white(n, rng) * (rng.random(n) < 0.08) * np.exp(-t / 0.15)
    rumble = A.svf(A.brown(n, rng), A.glide(400, 120, n), 0.7, "lp")
    rumble *= A.env_adsr(n, 0.08, 0.3, 0.6, 1.0) * (1 + 0.4 * np.sin(2 * np.pi * 3.3 * t))
    return crack + 0.5 * crackle + 1.2 * rumble


# ---------------------------------------------------------------- motor loop

MOTOR_LOOP_S = 2.0
MOTOR_FIRING_HZ = 110.0  # at pitch 1 (top speed); 220 firings per loop


def bike_motor(rng):
    """The bike's engine at pitch 1, a seamless loop: the game raises and
    lowers the playback pitch with speed (0.5 standing, 1 at top speed).

    Every part is periodic in the loop length: a whole number of firings,
    circular filters and memoryless shaping, so the last sample leads into
    the first like any other pair."""
    n = frames(MOTOR_LOOP_S)
    cycles = int(round(MOTOR_FIRING_HZ * MOTOR_LOOP_S))
    period = n / cycles
    t = np.arange(n) / SR
    pulses = np.zeros(n)
    env_sum = np.zeros(n)
    tail = frames(0.012)
    tt = np.arange(tail) / SR
    shape = np.exp(-tt / 0.0028) * np.sin(2 * np.pi * 420 * tt + 0.3)
    shape += 0.5 * np.exp(-tt / 0.0015) * np.sin(2 * np.pi * 1250 * tt)
    ramp = np.exp(-tt / 0.0035)
    jitter = rng.normal(0.0, 0.012, cycles) * period
    amps = 1.0 + rng.normal(0.0, 0.08, cycles)
    amps[1::2] *= 0.72  # the second cylinder fires a little softer: the burble
    for k in range(cycles):
        start = k * period + jitter[k]
        i0 = int(np.floor(start))
        frac = start - i0
        idx = (i0 + np.arange(tail)) % n
        s = np.interp(tt - frac / SR, tt, shape, left=0.0)
        pulses[idx] += amps[k] * s
        env_sum[idx] += amps[k] * np.interp(tt - frac / SR, tt, ramp, left=0.0)
    hum = 0.35 * np.sin(2 * np.pi * (MOTOR_FIRING_HZ / 2) * t) + 0.25 * np.sin(2 * np.pi * MOTOR_FIRING_HZ * t)
    mech = A.fft_filter(A.white(n, rng), A.band(1800, 5500, 2)) * (0.25 + env_sum) * 0.12
    x = pulses + hum + mech
    x = np.tanh(1.6 * x) / 1.6
    x = A.fft_filter(x, A.band(40, 4200, 2))
    x = A.fft_filter(x, A.peak(180, 5, 0.7))
    return x


# ------------------------------------------------------------------- catalogue

CLICK, POP, JINGLE, PICKUP, IMPACT, HAZARD, BED = -21, -20, -16, -17, -14, -17, -24

# (resource path, generator, loudness target, is loop)
EFFECTS = [
    ("Sounds/UI/sfx_button", sfx_button, CLICK, False),
    ("Sounds/SFX/ui_button", ui_button, CLICK, False),
    ("Sounds/UI/sfx_popup", sfx_popup, POP, False),
    ("Sounds/SFX/ui_popup", ui_popup, POP - 2, False),
    ("Sounds/UI/sfx_upgrade", sfx_upgrade, JINGLE, False),
    ("Sounds/UI/sfx_buy", sfx_buy, JINGLE, False),
    ("Sounds/UI/sfx_unlock", sfx_unlock, JINGLE, False),
    ("Sounds/UI/gift_popup", gift_popup, JINGLE, False),
    ("Sounds/UI/result_star1", result_star1, JINGLE, False),
    ("Sounds/UI/result_coin", result_coin, JINGLE, False),
    ("Sounds/SFX/bike_coin", bike_coin, PICKUP - 1, False),
    ("Sounds/SFX/bike_star", bike_star, PICKUP, False),
    ("Sounds/SFX/bike_boost", bike_boost, PICKUP, False),
    ("Sounds/SFX/bike_jump", bike_jump, PICKUP, False),
    ("Sounds/SFX/bike_crash", bike_crash, IMPACT, False),
    ("Sounds/SFX/obstacle_break", obstacle_break, IMPACT, False),
    ("Sounds/SFX/bike_slide", bike_slide, HAZARD, False),
    ("Sounds/SFX/truck_horn", truck_horn, HAZARD, False),
    ("Sounds/SFX/flame_thrower", flame_thrower, HAZARD, False),
    ("Sounds/SFX/lightning", lightning, IMPACT, False),
    ("Sounds/SFX/bike_motor", bike_motor, BED, True),
]


def render(name, fn, target, is_loop):
    x = fn(rng_for(name))
    x = x - np.mean(x) if is_loop else x
    if is_loop:
        return A.level_to(x, target, A.integrated_loudness)
    x = A.fade_edges(x, fade_out=0.04)
    return A.level_to(x, target, A.short_loudness)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    for path, fn, target, is_loop in EFFECTS:
        y, reached = render(path, fn, target, is_loop)
        out = os.path.join(assets, path + ".wav")
        A.write_wav(out, y)
        print(f"{path:32s} {len(y) / SR:5.2f} s  peak {A.peak_db(y):6.1f} dBFS  "
              f"loudness {reached:6.1f} (target {target})")


if __name__ == "__main__":
    main()
