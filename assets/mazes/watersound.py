"""The pipes game's water running through the pipes, "games/mazes/resource/watersound.mp3":
a soft rush of filtered noise with bubbles rising through it, about four seconds, fading in
and out so it can start and stop at any point of a pour."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "sound"))
from synth import Buffer, finish, noise, sweep  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main():
    dur = 4.0
    b = Buffer(dur)
    b.add(0, noise(dur, 17, 0.18, lambda t: min(1.0, t / 0.08) * min(1.0, (1 - t) / 0.15) * (0.8 + 0.2 * math.sin(t * 19))), 0.5)
    b.add(0, noise(dur, 18, 0.55, lambda t: min(1.0, t / 0.08) * min(1.0, (1 - t) / 0.15)), 0.12)
    rnd = random.Random(5)
    t = 0.05
    while t < dur - 0.2:
        f0 = rnd.uniform(380, 900)
        b.add(t, sweep(f0, f0 * rnd.uniform(1.5, 2.2), rnd.uniform(0.03, 0.06), decay=0.02), rnd.uniform(0.12, 0.3))
        t += rnd.uniform(0.04, 0.16)
    finish(b.data, os.path.join(ROOT, "data", "games", "mazes", "resource", "watersound.mp3"), reverb=20, gain=-3)


if __name__ == "__main__":
    main()
