#!/usr/bin/python3
"""Writes the two music loops as MIDI, renders them with fluidsynth and the
General MIDI soundfont, and stores them as Ogg Vorbis in assets/Sounds/BGM/.

Run with /usr/bin/python3 tools/audio/make_music.py [ASSETS_DIR].

Seamless loops: a song of whole bars is written three times in a row and
rendered dry, one channel at a time. The middle pass is kept, so its start
already holds the release tails of the notes before it, exactly what the
player hears when the loop wraps. Its first 30 ms are crossfaded from the
start of the third pass (the sound that really follows the middle pass's
last sample) into the middle pass itself, so the last sample of the loop
leads into the first like any other pair of samples; the dry render is
deterministic, so the two agree anyway. The room is added afterwards by a
circular convolution, so the reverb of the last bar rings into the first.
"""

import os
import subprocess
import sys
import tempfile

import mido
import numpy as np

import audiolib as A
from audiolib import SR

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TPB = 480
DRUMS = 9
PASSES = 3
SEAM_FADE_S = 0.03
MUSIC_LUFS = -21.0
OGG_QUALITY = "3"

# General MIDI drum keys
KICK, STICK, SNARE, CLAP, HAT, PEDAL_HAT, OPEN_HAT = 36, 37, 38, 39, 42, 44, 46
LOW_TOM, MID_TOM, HIGH_TOM, CRASH, RIDE, SHAKER, TAMB = 45, 47, 50, 49, 51, 70, 54


class Song:
    """Notes on channels, in beats, for one pass of the loop."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.bpm = bpm
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.notes = []  # (channel, start beat, length in beats, key, velocity)
        self.setup = []  # (channel, program, volume, pan, reverb, chorus)
        self.mix_db = {}  # channel -> gain applied to its rendered stem

    @property
    def beats(self):
        return self.bars * self.beats_per_bar

    def channel(self, ch, program, volume=100, pan=64, reverb=40, chorus=0, mix_db=0.0):
        self.setup.append((ch, program, volume, pan, reverb, chorus))
        self.mix_db[ch] = mix_db

    def add(self, ch, start, length, key, vel):
        self.notes.append((ch, start, length, int(key), int(max(1, min(127, vel)))))

    def chord(self, ch, start, length, keys, vel, strum=0.0):
        for i, k in enumerate(keys):
            self.add(ch, start + i * strum, length - i * strum, k, vel)

    def midi(self, passes, only_channel=None):
        """A type-0 file with the setup once and the notes `passes` times
        (only one channel's notes when only_channel is given)."""
        events = []
        for ch, prog, vol, pan, rev, cho in self.setup:
            events.append((0, 0, mido.Message("program_change", channel=ch, program=prog)))
            for cc, val in ((7, vol), (10, pan), (91, rev), (93, cho)):
                events.append((0, 0, mido.Message("control_change", channel=ch, control=cc, value=val)))
        lead_in = TPB  # one silent beat for the setup messages to settle
        for p in range(passes):
            base = lead_in + p * self.beats * TPB
            for ch, start, length, key, vel in self.notes:
                if only_channel is not None and ch != only_channel:
                    continue
                on = base + int(round(start * TPB))
                off = base + int(round((start + length) * TPB)) - 1
                # note-offs sort before note-ons at the same tick
                events.append((on, 2, mido.Message("note_on", channel=ch, note=key, velocity=vel)))
                events.append((max(on + 1, off), 1, mido.Message("note_off", channel=ch, note=key, velocity=0)))
        end = lead_in + passes * self.beats * TPB + 4 * TPB
        events.sort(key=lambda e: (e[0], e[1]))
        track = mido.MidiTrack()
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
        now = 0
        for tick, _, msg in events:
            track.append(msg.copy(time=tick - now))
            now = tick
        track.append(mido.MetaMessage("end_of_track", time=end - now))
        mf = mido.MidiFile(type=0, ticks_per_beat=TPB)
        mf.tracks.append(track)
        return mf, lead_in

    def samples_per_pass(self):
        spb = 60.0 * SR / self.bpm
        n = spb * self.beats
        assert abs(n - round(n)) < 1e-6, "a pass must be a whole number of samples"
        return int(round(n)), spb


# --------------------------------------------------------------- menu track

def menu_song():
    """Calm and pleasant: D major, 100 BPM, electric piano, soft bass, warm
    pad, vibraphone then flute melody, brushed-feeling light drums."""
    s = Song(bpm=100, bars=16)
    EP, BASS, PAD, VIBES, FLUTE = 0, 1, 2, 3, 4
    s.channel(EP, 4, volume=88, pan=52, reverb=60, chorus=40)      # Electric Piano 1
    s.channel(BASS, 33, volume=92, pan=64, reverb=20)               # Fingered Bass
    s.channel(PAD, 89, volume=58, pan=76, reverb=80, chorus=50, mix_db=8)  # Warm Pad
    s.channel(VIBES, 11, volume=92, pan=70, reverb=70, mix_db=7)    # Vibraphone
    s.channel(FLUTE, 73, volume=84, pan=58, reverb=70, mix_db=-1)   # Flute
    s.channel(DRUMS, 0, volume=80, pan=64, reverb=35, mix_db=5)

    chords = {
        "Dmaj7": ([57, 61, 62, 66], 38), "Bm7": ([57, 59, 62, 66], 35),
        "Gmaj7": ([59, 62, 66, 67], 31), "A7sus4": ([57, 62, 64, 67], 33),
        "A7": ([57, 61, 64, 67], 33), "F#m7": ([57, 61, 64, 66], 30),
        "Em7": ([55, 59, 62, 64], 28), "A6": ([57, 61, 64, 66], 33),
    }
    # one or two chords per bar
    prog = [["Dmaj7"], ["Bm7"], ["Gmaj7"], ["A7sus4", "A7"],
            ["Dmaj7"], ["F#m7"], ["Gmaj7"], ["Em7", "A7"],
            ["Gmaj7"], ["A6"], ["F#m7"], ["Bm7"],
            ["Em7"], ["A7"], ["Dmaj7"], ["A7sus4"]]

    for bar, names in enumerate(prog):
        b0 = bar * 4
        span = 4 / len(names)
        for j, name in enumerate(names):
            keys, root = chords[name]
            t = b0 + j * span
            # electric piano: a held chord, then a soft push on the and of 2
            if span == 4:
                s.chord(EP, t, 1.5, keys, 62, strum=0.02)
                s.chord(EP, t + 1.5, 2.5, keys, 50, strum=0.02)
            else:
                s.chord(EP, t, 1.5, keys, 60, strum=0.02)
                s.chord(EP, t + 1.5, 0.5, keys, 46, strum=0.01)
            # pad: the chord one octave up, sustained
            s.chord(PAD, t, span, [k + 12 for k in keys[1:]], 48)
            # bass: root, fifth, root, walking into the next bar
            fifth = root + 7
            if span == 4:
                s.add(BASS, t, 1.4, root, 88)
                s.add(BASS, t + 1.5, 0.5, fifth, 70)
                s.add(BASS, t + 2, 1.4, root + 12, 76)
                s.add(BASS, t + 3.5, 0.5, fifth, 66)
            else:
                s.add(BASS, t, 1.4, root, 86)
                s.add(BASS, t + 1.5, 0.5, fifth, 68)

    # melody: (bar, beat, length, key); bars 1-8 vibraphone, 9-16 flute
    vibes = [
        (0, 0, 1.5, 78), (0, 1.5, 0.5, 76), (0, 2, 1, 74), (0, 3, 1, 69),
        (1, 0, 1, 71), (1, 1, 0.5, 74), (1, 1.5, 1.5, 78), (1, 3, 1, 76),
        (2, 0, 2, 74), (2, 2, 0.5, 71), (2, 2.5, 0.5, 74), (2, 3, 1, 78),
        (3, 0, 1.5, 76), (3, 1.5, 0.5, 74), (3, 2, 2, 73),
        (4, 0, 0.5, 69), (4, 0.5, 0.5, 74), (4, 1, 0.5, 78), (4, 1.5, 1.5, 81), (4, 3, 1, 78),
        (5, 0, 1.5, 76), (5, 1.5, 0.5, 78), (5, 2, 1, 73), (5, 3, 1, 69),
        (6, 0, 1, 71), (6, 1, 1, 74), (6, 2, 1, 79), (6, 3, 0.5, 78), (6, 3.5, 0.5, 76),
        (7, 0, 2, 76), (7, 2, 2, 73),
    ]
    flute = [
        (8, 0, 1, 74), (8, 1, 1, 78), (8, 2, 1.5, 83), (8, 3.5, 0.5, 81),
        (9, 0, 2, 81), (9, 2, 1, 78), (9, 3, 1, 76),
        (10, 0, 1.5, 76), (10, 1.5, 0.5, 78), (10, 2, 2, 81),
        (11, 0, 1, 78), (11, 1, 1, 74), (11, 2, 1, 71), (11, 3, 1, 74),
        (12, 0, 1.5, 79), (12, 1.5, 0.5, 78), (12, 2, 1, 76), (12, 3, 1, 74),
        (13, 0, 1, 73), (13, 1, 1, 76), (13, 2, 2, 79),
        (14, 0, 3, 78), (14, 3, 1, 76),
        (15, 0, 2, 76), (15, 2, 1, 74),
    ]
    for bar, beat, length, key in vibes:
        s.add(VIBES, bar * 4 + beat, length, key, 84 if beat == 0 else 74)
    for bar, beat, length, key in flute:
        s.add(FLUTE, bar * 4 + beat, length * 0.95, key, 80 if beat == 0 else 70)

    # drums: soft kick and side stick, light hats, shaker; tiny fill at 8 and 16
    for bar in range(16):
        b0 = bar * 4
        s.add(DRUMS, b0, 0.5, KICK, 74)
        s.add(DRUMS, b0 + 2.5, 0.5, KICK, 62)
        s.add(DRUMS, b0 + 1, 0.5, STICK, 58)
        s.add(DRUMS, b0 + 3, 0.5, STICK, 60)
        for e in range(8):
            if bar in (7, 15) and e >= 6:
                continue
            s.add(DRUMS, b0 + e * 0.5, 0.25, HAT, 46 if e % 2 else 58)
        for sx in range(16):
            s.add(DRUMS, b0 + sx * 0.25, 0.2, SHAKER, 30 if sx % 2 else 40)
        if bar in (7, 15):
            s.add(DRUMS, b0 + 3.0, 0.25, HIGH_TOM, 52)
            s.add(DRUMS, b0 + 3.5, 0.25, MID_TOM, 56)
        if bar in (0, 8):
            s.add(DRUMS, b0, 2, RIDE, 48)
    return s


# --------------------------------------------------------------- ride track

def ride_song():
    """Energetic driving rock: A minor, 150 BPM, overdriven power chords,
    picked bass, rock drums, saw lead; strings and a square arpeggio lift the
    second and third sections."""
    s = Song(bpm=150, bars=24)
    GTR, BASS, STR, LEAD, ARP = 0, 1, 2, 3, 4
    s.channel(GTR, 29, volume=78, pan=40, reverb=30, mix_db=-2)  # Overdriven Guitar
    s.channel(BASS, 34, volume=100, pan=64, reverb=10)   # Picked Bass
    s.channel(STR, 50, volume=62, pan=88, reverb=70)     # Synth Strings 1
    s.channel(LEAD, 81, volume=80, pan=64, reverb=45, chorus=20, mix_db=4)  # Sawtooth lead
    s.channel(ARP, 80, volume=50, pan=92, reverb=40, mix_db=8)   # Square lead
    s.channel(DRUMS, 0, volume=108, pan=64, reverb=25)

    roots = {"Am": 45, "F": 41, "C": 48, "G": 43, "E": 40, "Dm": 38}
    triads = {"Am": [57, 60, 64], "F": [53, 57, 60], "C": [55, 60, 64],
              "G": [55, 59, 62], "E": [56, 59, 64], "Dm": [57, 62, 65]}
    prog = ["Am", "F", "C", "G", "Am", "F", "C", "E",
            "F", "G", "Am", "Am", "F", "G", "E", "E",
            "Dm", "Am", "F", "G", "Dm", "Am", "F", "E"]

    for bar, name in enumerate(prog):
        b0 = bar * 4
        sec = bar // 8
        r = roots[name]
        power = [r + 12, r + 19, r + 24]
        # guitar: palm-muted eighth chugs (A, C), open ringing chords (B)
        if sec == 1:
            s.chord(GTR, b0, 1.5, power, 96, strum=0.015)
            s.chord(GTR, b0 + 1.5, 1.0, power, 84, strum=0.015)
            s.chord(GTR, b0 + 2.5, 1.5, power, 90, strum=0.015)
        else:
            for e in range(8):
                accent = e in (0, 3, 6)
                s.chord(GTR, b0 + e * 0.5, 0.32, power, 96 if accent else 74)
        # bass: driving eighths on the root, an octave pop to close each bar
        for e in range(8):
            key = r + 12 if e == 7 and sec != 1 else r
            s.add(BASS, b0 + e * 0.5, 0.42, key, 100 if e % 2 == 0 else 86)
        # strings in B and C
        if sec >= 1:
            s.chord(STR, b0, 4, [k + 12 for k in triads[name]], 70 if sec == 1 else 56)
        # square arpeggio in B and C: chord tones in sixteenths
        if sec >= 1:
            tones = [k + 24 for k in triads[name]] + [triads[name][0] + 36]
            pattern = [0, 1, 2, 3, 2, 1, 0, 1]
            for sx in range(16):
                s.add(ARP, b0 + sx * 0.25, 0.2, tones[pattern[sx % 8]], 70 if sx % 4 == 0 else 56)

    lead = [
        # A: the hook
        (0, 0, .5, 76), (0, .5, .5, 81), (0, 1, 1, 79), (0, 2, .5, 76), (0, 2.5, .5, 74), (0, 3, 1, 76),
        (1, 0, 1.5, 72), (1, 1.5, .5, 74), (1, 2, 1, 76), (1, 3, .5, 77), (1, 3.5, .5, 76),
        (2, 0, 1, 72), (2, 1, .5, 76), (2, 1.5, 1.5, 79), (2, 3, 1, 76),
        (3, 0, 1.5, 74), (3, 1.5, .5, 71), (3, 2, 1, 74), (3, 3, 1, 71),
        (4, 0, .5, 76), (4, .5, .5, 81), (4, 1, 1, 79), (4, 2, .5, 76), (4, 2.5, .5, 74), (4, 3, 1, 76),
        (5, 0, .5, 77), (5, .5, .5, 76), (5, 1, 1, 72), (5, 2, 1, 69), (5, 3, 1, 72),
        (6, 0, 1, 76), (6, 1, 1, 79), (6, 2, 1, 81), (6, 3, 1, 79),
        (7, 0, 1.5, 76), (7, 1.5, .5, 74), (7, 2, 2, 71),
        # B: higher, longer notes
        (8, 0, 2, 81), (8, 2, 1, 79), (8, 3, 1, 77),
        (9, 0, 2, 79), (9, 2, 1, 74), (9, 3, 1, 71),
        (10, 0, 1.5, 84), (10, 1.5, .5, 83), (10, 2, 2, 81),
        (11, 0, 1, 76), (11, 1, 1, 81), (11, 2, 1, 83), (11, 3, 1, 84),
        (12, 0, 2, 84), (12, 2, 1, 81), (12, 3, 1, 77),
        (13, 0, 1.5, 83), (13, 1.5, .5, 81), (13, 2, 2, 79),
        (14, 0, 2, 80), (14, 2, 2, 83),
        (15, 0, 3, 80),
        # C: call and answer
        (16, 0, .5, 74), (16, .5, .5, 77), (16, 1, .5, 81), (16, 1.5, 1, 77), (16, 2.5, .5, 76), (16, 3, 1, 74),
        (17, 0, .5, 72), (17, .5, .5, 76), (17, 1, .5, 81), (17, 1.5, 1, 79), (17, 2.5, .5, 76), (17, 3, 1, 72),
        (18, 0, 1, 69), (18, 1, 1, 72), (18, 2, 1, 77), (18, 3, 1, 76),
        (19, 0, 1, 74), (19, 1, 1, 79), (19, 2, 1.5, 74), (19, 3.5, .5, 76),
        (20, 0, .5, 77), (20, .5, .5, 81), (20, 1, .5, 86), (20, 1.5, 1, 81), (20, 2.5, .5, 79), (20, 3, 1, 77),
        (21, 0, .5, 76), (21, .5, .5, 81), (21, 1, .5, 84), (21, 1.5, 1, 83), (21, 2.5, .5, 81), (21, 3, 1, 76),
        (22, 0, 1, 77), (22, 1, 1, 76), (22, 2, 1, 72), (22, 3, 1, 69),
        (23, 0, 2, 71), (23, 2, 1, 68),
    ]
    for bar, beat, length, key in lead:
        s.add(LEAD, bar * 4 + beat, length * 0.92, key, 100 if beat in (0, 2) else 88)

    for bar in range(24):
        b0 = bar * 4
        sec = bar // 8
        fill = bar in (7, 15, 23)
        if bar % 8 == 0:
            s.add(DRUMS, b0, 2, CRASH, 104)
        # kick: rock pattern in A and B, four on the floor in C
        kicks = [0, 1, 2, 3] if sec == 2 else [0, 1.5, 2, 2.75]
        for k in kicks:
            if not (fill and k >= 2):
                s.add(DRUMS, b0 + k, 0.25, KICK, 110 if k in (0, 2) else 96)
        s.add(DRUMS, b0 + 1, 0.25, SNARE, 108)
        if not fill:
            s.add(DRUMS, b0 + 3, 0.25, SNARE, 112)
        # hats in eighths (ride in B), open hat on the last off-beat
        for e in range(8):
            if fill and e >= 4:
                continue
            if sec == 1:
                s.add(DRUMS, b0 + e * 0.5, 0.25, RIDE, 84 if e % 2 == 0 else 70)
            elif e == 7:
                s.add(DRUMS, b0 + e * 0.5, 0.4, OPEN_HAT, 80)
            else:
                s.add(DRUMS, b0 + e * 0.5, 0.25, HAT, 88 if e % 2 == 0 else 66)
        if sec == 2 and not fill:
            s.add(DRUMS, b0 + 1, 0.25, CLAP, 70)
            s.add(DRUMS, b0 + 3, 0.25, CLAP, 74)
        if fill:
            toms = [SNARE, SNARE, HIGH_TOM, HIGH_TOM, MID_TOM, MID_TOM, LOW_TOM, LOW_TOM]
            for i, key in enumerate(toms):
                s.add(DRUMS, b0 + 2 + i * 0.25, 0.25, key, 84 + i * 4)
            s.add(DRUMS, b0 + 2, 0.25, KICK, 104)
            s.add(DRUMS, b0 + 3, 0.25, KICK, 104)
    return s


# ------------------------------------------------------------------ render

def render_stem(song, workdir, name, ch):
    """One channel rendered dry (no reverb, no chorus: both run free-running
    modulation that would make the passes differ); returns the middle pass,
    its seam mismatch against the third pass, and the tail leading on."""
    mf, lead_in = song.midi(PASSES, only_channel=ch)
    mid = os.path.join(workdir, f"{name}_{ch}.mid")
    wav = os.path.join(workdir, f"{name}_{ch}.wav")
    mf.save(mid)
    subprocess.run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-F", wav, "-r", str(SR),
                    "-O", "float", "-g", "0.5", SOUNDFONT, mid], check=True,
                   stdout=subprocess.DEVNULL)
    x = A.read(wav)
    n, spb = song.samples_per_pass()
    first = int(round(lead_in / TPB * spb))
    k = A.frames(SEAM_FADE_S)
    if len(x) < first + 2 * n + k:
        raise RuntimeError(f"{name}: render too short ({len(x)} samples)")
    return x[first + n:first + 2 * n].copy(), x[first + 2 * n:first + 2 * n + k]


def seam_crossfade(loop, follow):
    """Crossfades the loop's first samples from what really follows its last
    sample (the next pass) into the loop itself."""
    k = len(follow)
    w = 0.5 - 0.5 * np.cos(np.pi * np.arange(k) / k)
    ref = loop[:k].copy()
    loop[:k] = (1 - w)[:, None] * follow + w[:, None] * loop[:k]
    return float(np.sqrt(np.mean((follow - ref) ** 2)) / (np.sqrt(np.mean(ref ** 2)) + 1e-12))


def reverb_ir(seconds_rt60, rng, predelay=0.015, damping_hz=(9000, 1800)):
    """A stereo room tail: decorrelated noise decaying by 60 dB in rt60 and
    darkening as it decays; a few early reflections in front."""
    n = A.frames(seconds_rt60 * 1.2)
    t = np.arange(n) / SR
    decay = np.exp(-6.91 * t / seconds_rt60)
    ir = np.zeros((n + A.frames(predelay), 2))
    for c in range(2):
        noise = rng.standard_normal(n)
        bright = A.fft_filter(noise, A.band(200, damping_hz[0], 1))
        dark = A.fft_filter(noise, A.band(200, damping_hz[1], 1))
        mix = np.clip(t / (seconds_rt60 * 0.5), 0, 1)
        tail = ((1 - mix) * bright + mix * dark) * decay
        tail *= np.minimum(1.0, t / 0.01)
        for d, g in ((0.007, 0.5), (0.013, 0.35), (0.021, 0.25), (0.029, 0.2)):
            i = A.frames(d * (1.0 + 0.13 * c))
            tail[i] += g * 12.0 / np.sqrt(n)
        ir[A.frames(predelay):, c] = tail
    return ir / np.sqrt(np.sum(ir ** 2) / 2)


def circular_reverb(x, ir):
    """Convolves the loop with the tail circularly: the reverb of the last bar
    rings on into the first, as it does when the loop plays over and over."""
    n = len(x)
    mono = x.mean(axis=1)
    spectrum = np.fft.rfft(mono)
    out = np.zeros_like(x)
    for c in range(2):
        h = np.zeros(n)
        h[:len(ir)] = ir[:, c]
        out[:, c] = np.fft.irfft(spectrum * np.fft.rfft(h), n)
    return out


def render_loop(song, workdir, name, rt60, seed):
    dry = None
    send = None
    mismatch = 0.0
    for ch, _prog, _vol, _pan, rev, _cho in song.setup:
        loop, follow = render_stem(song, workdir, name, ch)
        mismatch = max(mismatch, seam_crossfade(loop, follow))
        loop *= A.db_to_gain(song.mix_db[ch])
        dry = loop if dry is None else dry + loop
        wet_in = loop * (rev / 127.0)
        send = wet_in if send is None else send + wet_in
    wet = circular_reverb(send, reverb_ir(rt60, np.random.default_rng(seed)))
    return dry + 0.35 * wet, mismatch


def encode_ogg(x, path, workdir, serial):
    tmp = os.path.join(workdir, "enc.wav")
    A.write_wav(tmp, x)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", str(serial), "-o", path, tmp], check=True)


# (resource path, song, reverb time in s, seed / Ogg serial)
TRACKS = [
    ("Sounds/BGM/BGM_Main", menu_song, 1.9, 1001),
    ("Sounds/BGM/BGM_Game", ride_song, 1.2, 1002),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    with tempfile.TemporaryDirectory() as work:
        for path, make, rt60, serial in TRACKS:
            song = make()
            name = os.path.basename(path)
            loop, mismatch = render_loop(song, work, name, rt60, serial)
            loop, reached = A.level_to(loop, MUSIC_LUFS, A.integrated_loudness)
            out = os.path.join(assets, path + ".ogg")
            encode_ogg(loop, out, work, serial)
            print(f"{path:24s} {len(loop) / SR:5.1f} s  peak {A.peak_db(loop):5.1f} dBFS  "
                  f"loudness {reached:5.1f}  pass-to-pass mismatch {mismatch:.3f}  "
                  f"{os.path.getsize(out) // 1024} KiB")


if __name__ == "__main__":
    main()
