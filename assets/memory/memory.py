"""The memory game's pack in games/memory/resource/: the card back and front, the card
pictures (the shared icons), the sounds of the sound cards, and puzzles.xml with the pairs of
the ten doors.

Doors hold as many pairs as their largest grid needs (5, 5, 6, 6, 6, 8, 8, 10, 10, 10) and
grow in kind: same pictures, pictures that belong together (key and lock), pictures with
their sound, and words in two languages with their voices. The words' translations live in
assets/strings/strings.tsv and their voices in assets/voices/lines.tsv, both under the ids
named here (WORDS)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, os.path.join(HERE, "..", "sound"))
from icons import icon  # noqa: E402
from kit import DATA, FLOORS, INK, WHITE, picture, rect, shine, star, write_text  # noqa: E402
from synth import Buffer, bell, finish, m, meow, midi, noise, sweep, tone  # noqa: E402

OUT = "games/memory/resource/"
CARD = 150
PICTURE = 128
GRID_PAIRS = [5, 5, 6, 6, 6, 8, 8, 10, 10, 10]

# Word cards: translation key -> colour (text on the first card, tint of the second).
WORDS = {
    "CAT": "#ff9a2e", "DOG": "#a8683a", "FISH": "#2f7fd8", "BIRD": "#e0a800", "BEE": "#d08c00",
    "MOUSE": "#7a7080", "SUN": "#f29f05", "MOON": "#6c7ae0", "STAR": "#e0a800",
    "BLUE": "#2f7fd8", "GREEN": "#3fa34d", "YELLOW": "#f2b705", "PINK": "#ff6fa5", "WHITE": "#ffffff",
    "BLACK": "#222222", "BROWN": "#8b5a2b", "PURPLE": "#8e44ad", "GREY": "#8c8c8c",
}

# Sound cards: picture -> sound file.
SOUNDS = {"drum": "drum", "bell": "bell", "trumpet": "trumpet", "bird": "chirp", "bee": "buzz", "cat": "meow",
          "dog": "woof", "mouse": "squeak"}


def speech(word):
    return "memory_%s.mp3" % word.lower()


def pic(name, speak=None, sound=None):
    attrs = 'width="%d" height="%d"' % (PICTURE, PICTURE)
    if speak:
        attrs += ' speechfile="%s"' % speech(speak)
    if sound:
        attrs += ' audiofile="sounds/%s.mp3"' % SOUNDS[name]
    return '<item %s>pictures/%s.png</item>' % (attrs, name)


def word(key):
    return '<item text="%s" color="%s" speechfile="%s"/>' % (key.lower(), WORDS[key], speech(key))


def same(name, **kw):
    return [pic(name, **kw)]


def pair(a, b):
    return [pic(a), pic(b)]


BELONG = [("key", "lock"), ("bee", "flower"), ("cloud", "umbrella"), ("dog", "bone"), ("mouse", "cheese"),
          ("sun", "moon")]

DOORS = [
    (False, [same(a, speak=a) for a in ("cat", "dog", "fish", "bird", "bee")]),
    (True, [same(f) for f in ("apple", "pear", "cherry", "banana", "strawberry")]),
    (True, [pair(a, b) for a, b in BELONG]),
    (False, [same(s, sound=True) for s in ("drum", "bell", "trumpet", "bird", "bee", "cat")]),
    (True, [[word(k)] for k in ("BLUE", "GREEN", "YELLOW", "PINK", "WHITE", "BLACK")]),
    (True, [same(a, speak=a) for a in ("cat", "dog", "fish", "bird", "bee", "mouse", "sun", "moon")]),
    (True, [[word(k)] for k in ("CAT", "DOG", "FISH", "BIRD", "BEE", "MOUSE", "SUN", "MOON")]),
    (True, [same(p) for p in ("house", "car", "boat", "ball", "kite")] + [pair(a, b) for a, b in BELONG[:5]]),
    (True, [same(s, sound=True) for s in ("drum", "bell", "trumpet", "bird", "bee", "cat", "dog", "mouse")]
     + [same("gift"), same("heart")]),
    (True, [[word(k)] for k in ("BLUE", "GREEN", "YELLOW", "PINK", "WHITE", "BLACK", "BROWN", "PURPLE", "GREY",
                                "STAR")]),
]


def puzzles():
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<puzzles>"]
    for door, (random, objects) in enumerate(DOORS, start=1):
        assert len(objects) >= GRID_PAIRS[door - 1], "door %d needs %d pairs" % (door, GRID_PAIRS[door - 1])
        out.append('\t<puzzle random="%d">' % (1 if random else 0))
        for items in objects:
            out.append("\t\t<object>" + "".join(items) + "</object>")
        out.append("\t</puzzle>")
    out.append("</puzzles>")
    write_text(OUT + "puzzles.xml", "\n".join(out) + "\n")


def pictures_used():
    names = set()
    for _, objects in DOORS:
        for items in objects:
            for item in items:
                if "pictures/" in item:
                    names.add(item.split("pictures/")[1].split(".png")[0])
    return sorted(names)


def cards():
    pal = FLOORS[5]
    back = rect(5, 9, 140, 136, 22, pal["dark"], INK, 6) + rect(5, 5, 140, 136, 22, pal["light"], INK, 6)
    back += rect(17, 17, 116, 112, 14, "none", pal["pale"], 4, 'stroke-dasharray="2 12"')
    back += star(75, 73, 30, 14, pal["pale"], INK, 5) + shine(36, 22, 16, 5, 0.45, -10)
    picture(OUT + "cardback.png", CARD, CARD, back)
    # White, so the second card of a word pair can be tinted its colour; the outline stays ink.
    front = rect(5, 9, 140, 136, 22, "#d9d2dc", INK, 6) + rect(5, 5, 140, 136, 22, WHITE, INK, 6)
    picture(OUT + "cardfront.png", CARD, CARD, front)


def card_pictures():
    for name in pictures_used():
        # The icons' 120-unit box drawn at the card picture's size.
        picture(OUT + "pictures/%s.png" % name, PICTURE, PICTURE, icon(name), (0, 0, 120, 120))


def sounds():
    folder = os.path.join(DATA, OUT, "sounds")

    def out(name):
        return os.path.join(folder, name + ".mp3")

    b = Buffer(0.9)
    for i, t in enumerate((0.0, 0.22, 0.44)):
        b.add(t, sweep(150, 60, 0.25, ((1, 1.0),), decay=0.12), 0.9)
        b.add(t, noise(0.08, 10 + i, 0.5, lambda x: (1 - x) ** 2), 0.4)
    finish(b.data, out("drum"), reverb=10)
    b = Buffer(1.6)
    b.add(0, bell(midi(m("A5")), 1.2))
    b.add(0.5, bell(midi(m("E5")), 1.0), 0.8)
    finish(b.data, out("bell"))
    b = Buffer(1.2)
    brass = [(1, 1.0), (2, 0.7), (3, 0.5), (4, 0.3), (5, 0.2)]
    for t, n, d in ((0, "C5", 0.18), (0.2, "E5", 0.18), (0.4, "G5", 0.5)):
        b.add(t, tone(midi(m(n)), d, brass, 0, attack=0.03, release=0.06, vibrato=0.01), 0.5)
    finish(b.data, out("trumpet"), reverb=15)
    b = Buffer(0.9)
    for t in (0.0, 0.25, 0.5):
        b.add(t, sweep(2600, 3800, 0.12, ((1, 1.0),), decay=0.08), 0.6)
    finish(b.data, out("chirp"), reverb=12)
    b = Buffer(1.0)
    n = int(0.9 * 22050)
    buzz = [(math.sin(2 * math.pi * 220 * i / 22050 + 2 * math.sin(2 * math.pi * 8 * i / 22050)) > 0) * 2 - 1 for i in range(n)]
    b.add(0.02, [v * 0.3 * min(1, i / 2000) * min(1, (n - i) / 4000) for i, v in enumerate(buzz)])
    finish(b.data, out("buzz"), reverb=5)
    b = Buffer(0.75)
    b.add(0.02, meow(520, 0.6, seed=7))
    finish(b.data, out("meow"), reverb=12)
    b = Buffer(0.8)
    for t in (0.0, 0.32):
        b.add(t, sweep(420, 260, 0.16, ((1, 1.0), (2, 0.6), (3, 0.4)), decay=0.1), 0.7)
        b.add(t, noise(0.12, 20, 0.3, lambda x: (1 - x)), 0.3)
    finish(b.data, out("woof"), reverb=8)
    b = Buffer(0.7)
    for t in (0.0, 0.2, 0.4):
        b.add(t, sweep(3200, 4200, 0.07, ((1, 1.0),), decay=0.05), 0.5)
    finish(b.data, out("squeak"), reverb=8)


def main(which=("puzzles", "art", "sound")):
    if "puzzles" in which:
        puzzles()
    if "art" in which:
        cards()
        card_pictures()
    if "sound" in which:
        sounds()


if __name__ == "__main__":
    main(sys.argv[1:] or ("puzzles", "art", "sound"))
