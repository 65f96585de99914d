"""The sounds of the corridor things, resource/floors/objects/<event>.mp3: each thing's
"touch" animation fires the event its sound is named after (assets/floors/objects.py)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from synth import Buffer, bell, finish, m, marimba, midi, noise, pluck, sweep, tone

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = os.path.join(ROOT, "data", "resource", "floors", "objects")


def out(name):
    return os.path.join(FOLDER, name + ".mp3")


def rustle():
    # Leaves brushing each other: three soft swells of bright noise.
    b = Buffer(0.8)
    for i, (t, g) in enumerate(((0, 0.8), (0.2, 0.6), (0.4, 0.45))):
        b.add(t, noise(0.3, 20 + i, 0.7, lambda x: math.sin(math.pi * x) ** 2), g)
    finish(b.data, out("rustle"), reverb=15, gain=-4)


def click():
    b = Buffer(0.25)
    b.add(0, noise(0.01, 31, 0.9, lambda x: 1 - x), 0.8)
    b.add(0.002, tone(2400, 0.02, [(1, 1.0)], 0.008), 0.4)
    b.add(0.06, noise(0.008, 32, 0.9, lambda x: 1 - x), 0.5)
    finish(b.data, out("click"), reverb=8, gain=-3)


def ding():
    b = Buffer(1.4)
    b.add(0, bell(midi(m("A5")), 0.9), 0.7)
    b.add(0.28, bell(midi(m("E6")), 0.9), 0.5)
    finish(b.data, out("ding"), reverb=30)


def boing():
    b = Buffer(0.5)
    b.add(0, sweep(160, 420, 0.32, ((1, 1.0), (2, 0.25)), decay=0.2, curve=0.6), 0.9)
    finish(b.data, out("boing"), reverb=10)


def bubble():
    b = Buffer(0.6)
    for i, (t, f0) in enumerate(((0, 500), (0.09, 700), (0.2, 600), (0.3, 900))):
        b.add(t, sweep(f0, f0 * 2.2, 0.06, ((1, 1.0),), decay=0.04), 0.6 - 0.08 * i)
    finish(b.data, out("bubble"), reverb=20)


def creak():
    # A wooden creak: a low buzz whose pitch wavers as the frame swings on its nail.
    b = Buffer(0.7)
    data = []
    ph = 0.0
    n = int(0.5 * 22050)
    for i in range(n):
        t = i / n
        fq = 190 + 60 * math.sin(math.pi * t * 1.5)
        ph += 2 * math.pi * fq / 22050
        s = sum(math.sin(k * ph) / k for k in range(1, 7))
        data.append(s * math.sin(math.pi * t) * (0.7 + 0.3 * math.sin(2 * math.pi * 35 * t)))
    b.add(0, data, 0.5)
    finish(b.data, out("creak"), reverb=12, gain=-4)


def tune():
    b = Buffer(1.3)
    for i, n in enumerate(["G5", "E5", "C5", "E5", "G5", "C6"]):
        b.add(i * 0.16, pluck(midi(m(n)), 0.3), 0.6)
    b.add(0.8, marimba(midi(m("E6")), 0.4), 0.4)
    finish(b.data, out("tune"), reverb=25)


def main():
    for fn in (rustle, click, ding, boing, bubble, creak, tune):
        fn()


if __name__ == "__main__":
    main()
