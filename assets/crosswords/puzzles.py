"""The picture word search's levels, games/crosswords/resource/puzzles.xml: ten doors of three
levels, growing from two-picture words across a small board to four-picture words across and
down a 5 x 6 board, each level with its own pictures drawn from the shared icons.

The game draws its words at random and places them one after another on free cells, so a
level is only worth shipping when that placement can never get stuck. Every level is proved
here before it is written: for every set of words already placed (words never share cells),
one more word still fits, so the placement always succeeds; and the pictures allow enough
different words. The pack validator proves the same again with the game's own code.

Limits of the screen: at most 5 rows and 6 columns (the board beside the balloon), at most
4 words of at most 4 pictures (the balloon's list)."""
import itertools
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from icons import NAMES  # noqa: E402
from kit import write_text  # noqa: E402

OUT = "games/crosswords/resource/puzzles.xml"
MAX_ROWS, MAX_COLUMNS, MAX_WORDS, MAX_ITEMS = 5, 6, 4, 4

# door: levels of (rows, columns, pictures per word, words, down allowed, pictures)
LEVELS = {
    1: [(3, 4, 2, 2, False, 4), (3, 4, 2, 3, False, 5), (3, 5, 3, 2, False, 5)],
    2: [(3, 5, 3, 2, False, 5), (4, 5, 3, 3, False, 6), (4, 4, 3, 3, True, 6)],
    3: [(4, 5, 3, 3, True, 6), (4, 6, 3, 4, False, 6), (4, 6, 3, 4, True, 7)],
    4: [(4, 6, 3, 4, True, 7), (4, 6, 4, 3, False, 7), (5, 5, 4, 3, True, 7)],
    5: [(5, 5, 3, 4, True, 7), (5, 6, 4, 3, True, 8), (5, 6, 4, 4, False, 8)],
    6: [(5, 6, 3, 4, True, 8), (5, 6, 4, 4, False, 8), (5, 6, 4, 4, True, 8)],
    7: [(5, 6, 3, 4, True, 8), (5, 6, 4, 4, True, 9), (5, 6, 4, 4, True, 9)],
    8: [(5, 6, 4, 3, True, 8), (5, 6, 4, 4, True, 9), (5, 6, 4, 4, True, 10)],
    9: [(5, 6, 4, 4, False, 9), (5, 6, 4, 4, True, 10), (5, 6, 4, 4, True, 10)],
    10: [(5, 6, 4, 4, True, 10), (5, 6, 4, 4, True, 10), (5, 6, 4, 4, True, 11)],
}


def placements(rows, columns, length, down):
    """Every run of length cells a word can take, as a frozenset of (row, column)."""
    runs = []
    for r in range(rows):
        for c in range(columns - length + 1):
            runs.append(frozenset((r, c + k) for k in range(length)))
    if down:
        for r in range(rows - length + 1):
            for c in range(columns):
                runs.append(frozenset((r + k, c) for k in range(length)))
    return runs


def never_stuck(rows, columns, length, words, down):
    """True when every set of fewer than `words` non-overlapping runs leaves a free run."""
    runs = placements(rows, columns, length, down)
    if not runs:
        return False

    def extend(placed, used, start):
        # placed runs so far: one more must fit, then every way on must hold too.
        if placed == words:
            return True
        if not any(not (run & used) for run in runs):
            return False
        for i in range(start, len(runs)):
            if not (runs[i] & used) and not extend(placed + 1, used | runs[i], i + 1):
                return False
        return True

    return extend(0, frozenset(), 0)


def prove(door, level, spec):
    rows, columns, length, words, down, pictures = spec
    where = "door %d level %d" % (door, level)
    assert rows <= MAX_ROWS and columns <= MAX_COLUMNS, where + ": board too big for the screen"
    assert words <= MAX_WORDS and length <= MAX_ITEMS, where + ": list too long for the balloon"
    assert pictures >= 2 and pictures ** length >= words, where + ": too few pictures for different words"
    assert never_stuck(rows, columns, length, words, down), where + ": the words can get stuck"


def level_xml(spec, items):
    rows, columns, length, words, down, _ = spec
    head = '\t\t<level numitems="%d" numwords="%d" verticalallowed="%d" rows="%d" columns="%d">' % (
        length, words, 1 if down else 0, rows, columns)
    body = ["\t\t\t<items>"] + ["\t\t\t\t<item>items/%s.png</item>" % name for name in items] + ["\t\t\t</items>"]
    return [head] + body + ["\t\t</level>"]


def main():
    rnd = random.Random(2024)
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<puzzles>"]
    for door in sorted(LEVELS):
        out.append("\t<puzzle>")
        for level, spec in enumerate(LEVELS[door], start=1):
            prove(door, level, spec)
            out += level_xml(spec, sorted(rnd.sample(NAMES, spec[5])))
        out.append("\t</puzzle>")
    out.append("</puzzles>")
    write_text(OUT, "\n".join(out) + "\n")


if __name__ == "__main__":
    main()
