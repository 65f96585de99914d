"""A tiny deterministic synthesiser for the pack's effects and music: a few instrument voices
(marimba, bell, pluck, pad, bass, noise, a synthetic meow) rendered into a mono 22050 Hz
buffer, then finished by sox (reverb, level) and encoded by lame."""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def m(name):
    """"C5" -> MIDI number."""
    return 12 * (int(name[-1]) + 1) + NOTE[name[:-1]]


class Buffer:
    def __init__(self, seconds):
        self.data = [0.0] * int(seconds * RATE)

    def add(self, start, samples, gain=1.0, wrap=False):
        i0 = int(start * RATE)
        n = len(self.data)
        for i, v in enumerate(samples):
            j = i0 + i
            if j >= n:
                if not wrap:
                    break
                j %= n
            self.data[j] += v * gain


def env_pluck(t, decay):
    return math.exp(-t / decay) * min(1.0, t / 0.004)


def tone(freq, dur, partials, decay, attack=0.004, release=0.03, vibrato=0.0):
    """Additive tone: partials [(ratio, amp)], exponential decay, soft attack and release."""
    n = int((dur + release) * RATE)
    out = []
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        e = math.exp(-t / decay) if decay else 1.0
        e *= min(1.0, t / attack) if attack else 1.0
        if t > dur:
            e *= max(0.0, 1 - (t - dur) / release)
        fv = freq * (1 + vibrato * math.sin(TAU * 5.5 * t))
        s = 0.0
        for k, (ratio, amp) in enumerate(partials):
            phases[k] += TAU * fv * ratio / RATE
            s += amp * math.sin(phases[k])
        out.append(s * e)
    return out


def marimba(freq, dur=0.5):
    return tone(freq, dur, [(1, 1.0), (3.93, 0.18), (9.2, 0.05)], 0.22)


def bell(freq, dur=1.0):
    return tone(freq, dur, [(1, 1.0), (2.0, 0.35), (2.76, 0.25), (5.4, 0.1)], 0.45)


def pluck(freq, dur=0.4):
    return tone(freq, dur, [(1, 1.0), (2, 0.45), (3, 0.2), (4, 0.1)], 0.18)


def pad(freq, dur):
    return tone(freq, dur, [(1, 0.6), (1.006, 0.5), (2, 0.18), (0.5, 0.2)], 0, attack=0.18, release=0.35, vibrato=0.002)


def bass(freq, dur=0.4):
    return tone(freq, dur, [(1, 1.0), (2, 0.3), (3, 0.08)], 0.3)


def sweep(f0, f1, dur, partials=((1, 1.0),), decay=0, attack=0.003, curve=1.0):
    n = int(dur * RATE)
    out, ph = [], [0.0] * len(partials)
    for i in range(n):
        t = i / n
        fq = f0 + (f1 - f0) * (t ** curve)
        e = (math.exp(-i / RATE / decay) if decay else 1.0) * min(1.0, i / RATE / attack) * min(1.0, (n - i) / (0.01 * RATE))
        s = 0.0
        for k, (r, a) in enumerate(partials):
            ph[k] += TAU * fq * r / RATE
            s += a * math.sin(ph[k])
        out.append(s * e)
    return out


def noise(dur, seed, lowpass=0.3, shape=None):
    """Filtered white noise; shape(t01) gives the envelope."""
    rng = random.Random(seed)
    n = int(dur * RATE)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * (shape(i / n) if shape else 1.0))
    return out


def meow(base, dur, seed=0):
    """A synthetic meow: a buzzy voice whose pitch rises then falls while its brightness
    opens and closes, like a mouth going "mi-aa-oo"."""
    rng = random.Random(seed)
    n = int(dur * RATE)
    out, ph = [], 0.0
    wobble = rng.uniform(0.9, 1.1)
    for i in range(n):
        t = i / n
        contour = 1 + 0.55 * math.sin(math.pi * min(1.0, t * 1.25)) * wobble - 0.25 * t
        fq = base * contour * (1 + 0.01 * math.sin(TAU * 6 * i / RATE))
        ph += TAU * fq / RATE
        bright = 0.25 + 0.75 * math.sin(math.pi * min(1.0, t * 1.1))
        s = 0.0
        for k in range(1, 9):
            s += math.sin(k * ph) * (bright ** (k - 1)) / k
        e = min(1.0, t / 0.06) * min(1.0, (1 - t) / 0.25)
        out.append(s * e * 0.8)
    return out


def write_wav(path, data, peak=0.5):
    top = max(1e-9, max(abs(v) for v in data))
    scale = peak / top
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in data))


def finish(data, out_mp3, bitrate=48, reverb=25, gain=-1.0):
    """Reverb and level in sox (repeatable, no dither), then a mono MP3 at the given bitrate."""
    os.makedirs(os.path.dirname(out_mp3), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        raw, done = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "done.wav")
        write_wav(raw, data)
        fx = ["reverb", str(reverb), "50", "60"] if reverb else []
        subprocess.run(["sox", "-R", "-D", raw, done] + fx + ["gain", "-n", str(gain)], check=True)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), "--noreplaygain", done, out_mp3 + ".tmp"], check=True)
        os.replace(out_mp3 + ".tmp", out_mp3)
