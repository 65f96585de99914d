"""The common sound effects of resource/common/sound/ and the chord of resource/music/."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from synth import (Buffer, bell, finish, m, marimba, meow, midi, noise, pad, pluck, sweep, tone)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOUND = os.path.join(ROOT, "data", "resource", "common", "sound")
MUSIC = os.path.join(ROOT, "data", "resource", "music")


def out(name, folder=SOUND):
    return os.path.join(folder, name + ".mp3")


def tap():
    b = Buffer(0.14)
    b.add(0, sweep(1300, 520, 0.07, ((1, 1.0), (2, 0.2)), decay=0.03))
    b.add(0, noise(0.012, 1, 0.6, lambda t: 1 - t), 0.25)
    finish(b.data, out("tap"), reverb=10)


def gameok():
    b = Buffer(1.0)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        b.add(i * 0.075, marimba(midi(m(n)), 0.4), 0.8)
    b.add(0.3, bell(midi(m("E6")), 0.5), 0.35)
    b.add(0.3, bell(midi(m("G6")), 0.5), 0.25)
    finish(b.data, out("gameok"))


def gamewrong():
    b = Buffer(0.7)
    tri = [(1, 1.0), (3, 0.11), (5, 0.04)]
    b.add(0, tone(midi(m("G4")), 0.16, tri, 0.2), 0.8)
    b.add(0.17, sweep(midi(m("D#4")), midi(m("A#3")), 0.36, tri, decay=0.35), 0.8)
    finish(b.data, out("gamewrong"), reverb=15, gain=-5)


def gamesnap():
    b = Buffer(0.2)
    b.add(0, noise(0.02, 3, 0.9, lambda t: (1 - t) ** 2), 0.7)
    b.add(0.004, sweep(260, 120, 0.12, ((1, 1.0),), decay=0.04), 0.9)
    b.add(0.002, tone(1900, 0.03, [(1, 1.0)], 0.01), 0.25)
    finish(b.data, out("gamesnap"), reverb=8)


def flipcard():
    b = Buffer(0.24)
    b.add(0, noise(0.2, 4, 0.35, lambda t: math.sin(math.pi * t) ** 2), 1.0)
    b.add(0.12, sweep(700, 1100, 0.05, ((1, 1.0),), decay=0.03), 0.25)
    finish(b.data, out("flipcard"), reverb=8)


def miaws():
    for k, (base, dur) in enumerate([(480, 0.5), (560, 0.42), (420, 0.62)], start=1):
        b = Buffer(dur + 0.1)
        b.add(0.02, meow(base, dur, seed=k))
        finish(b.data, out("miaw%d" % k), reverb=12)


def magickey():
    # A twinkle that loops without end: short bells whose tails die before the loop wraps.
    b = Buffer(2.0)
    seq = ["E6", "G6", "A6", "C7", "A6", "G6", "D7", "C7"]
    for i, n in enumerate(seq):
        b.add(i * 0.25, tone(midi(m(n)), 0.15, [(1, 1.0), (2.76, 0.2)], 0.09), 0.5)
    b.add(0, noise(2.0, 5, 0.05, lambda t: 0.25 + 0.1 * math.sin(2 * math.pi * 4 * t)), 0.15)
    finish(b.data, out("magickey"), reverb=0)


def magicspell():
    b = Buffer(1.6)
    run = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6", "C7"]
    for i, n in enumerate(run):
        b.add(i * 0.06, bell(midi(m(n)), 0.4), 0.45)
    b.add(0.66, pad(midi(m("C6")), 0.5), 0.3)
    finish(b.data, out("magicspell"), reverb=40)


def opendoor():
    b = Buffer(1.3)
    b.add(0, noise(0.55, 6, 0.08, lambda t: math.sin(math.pi * t)), 0.9)
    b.add(0.05, sweep(140, 320, 0.45, ((1, 1.0), (2, 0.3)), decay=0.5), 0.5)
    b.add(0.45, bell(midi(m("G5")), 0.5), 0.5)
    b.add(0.6, bell(midi(m("C6")), 0.6), 0.5)
    finish(b.data, out("opendoor"), reverb=30)


def quillbeam():
    b = Buffer(2.4)
    for t, n in [(0, "G5"), (0.18, "C6"), (0.36, "E6"), (0.54, "D6"), (0.9, "G6")]:
        b.add(t, bell(midi(m(n)), 0.7), 0.6)
    for n in ["C4", "G4", "E5"]:
        b.add(0.9, pad(midi(m(n)), 1.0), 0.25)
    finish(b.data, out("quillbeam"), reverb=45)


def crowd():
    # Happy applause: many short claps at random moments over a soft cheering hum. The splash
    # plays it 1.5 s in and leaves 2 s later, so it has died away by then.
    import random
    rng = random.Random(7)
    b = Buffer(1.85)
    for i in range(220):
        t = rng.uniform(0, 1.6) ** 1.1
        b.add(t, noise(0.018, 100 + i, 0.8, lambda x: (1 - x) ** 3), rng.uniform(0.3, 0.7) * (1 - t / 2.2))
    for i, base in enumerate([520, 610, 700, 450, 800]):
        b.add(0.1 + 0.12 * i, sweep(base, base * 1.35, 0.5, ((1, 1.0), (2, 0.5), (3, 0.25)), decay=0.5), 0.08)
    b.add(0, noise(1.85, 9, 0.1, lambda x: math.sin(math.pi * x) * 0.6), 0.5)
    finish(b.data, out("crowd"), reverb=35)


def chordmeaw():
    b = Buffer(2.0)
    for n in ["C4", "E4", "G4", "C5"]:
        b.add(0, pluck(midi(m(n)), 0.9), 0.35)
        b.add(0, pad(midi(m(n)), 1.1), 0.2)
    b.add(0.35, meow(520, 0.55, seed=11), 0.8)
    finish(b.data, out("chordmeaw", MUSIC), reverb=35)


def main():
    for fn in (tap, gameok, gamewrong, gamesnap, flipcard, miaws, magickey, magicspell, opendoor, quillbeam, crowd, chordmeaw):
        fn()


if __name__ == "__main__":
    main()
