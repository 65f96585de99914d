"""games/jigsawpuzzles/resource/puzzles.xml: the level file of floor 4's ten doors, one
`puzzle` per door in door order, each with its picture count and three levels.

The levels grow harder door by door: the classic jigsaw's grids get finer (and lose the
faint reference picture), the sort game gets more strips, the bubble game more bubbles.
The classic doors' grids are the ones layouts.py lays out; the picture counts are the sets
scenes.py draws (and, for the rotation and one-by-one doors, their own sets).

The fill-the-gaps door's games are listed in FILL_GAMES below: each names a scene of the
set and the pieces cut out of it (a shape, its centre on the canvas and its size), so the
generator that draws the bases, pieces and masks reads the same table as this file."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import f, write_text  # noqa: E402
from layouts import GRIDS  # noqa: E402
from scenes import SCENES  # noqa: E402

OUT = "games/jigsawpuzzles/resource/puzzles.xml"
NUM_SCENES = len(SCENES)
# The rotation and one-by-one doors play pictures of their own, this many of each.
ROTATION_SCENES = 4
ONE_BY_ONE_IMAGES = 4

# Classic doors: (columns, rows, reference) for levels 1 to 3.
CLASSIC = {
    1: [(2, 2, 1), (3, 2, 1), (3, 3, 1)],
    7: [(3, 3, 1), (4, 3, 1), (4, 4, 0)],
    9: [(4, 3, 1), (5, 4, 1), (5, 4, 0)],
    10: [(5, 4, 1), (6, 4, 0), (6, 5, 0)],
}

# Fill-the-gaps: the base is the scene at 540 x 382 centred at (330, 480) on the canvas, on
# the left panel; pieces wait on the right panel, at WAIT spots in turn. A piece is (shape,
# left, top, size): its place's centre on the canvas and its square picture's side.
FILL_BASE = (540, 382, 330, 480)
FILL_WAIT = [(780, 330), (960, 330), (780, 560), (960, 560)]
FILL_INIT_SCALE = 0.8
FILL_GAMES = {
    1: [(1, [("circle", 215, 420, 150), ("star", 470, 560, 150)]),
        (2, [("heart", 205, 470, 150), ("circle", 450, 410, 150)])],
    2: [(3, [("star", 190, 560, 140), ("heart", 400, 420, 140), ("circle", 520, 570, 140)]),
        (4, [("circle", 200, 420, 140), ("star", 420, 590, 140), ("heart", 500, 430, 140)])],
    3: [(5, [("heart", 160, 550, 130), ("circle", 330, 470, 130), ("star", 505, 375, 130), ("circle", 480, 585, 130)]),
        (6, [("star", 180, 560, 130), ("circle", 260, 390, 130), ("heart", 430, 560, 130), ("star", 520, 400, 130)])],
}
# Doors 2, 4, 5, 6: the values their games read, levels 1 to 3.
ROTATION_COLUMNS = [2, 3, 4]
SORT_STRIPS = [3, 4, 5]
BUBBLES = [(2, 3, 3), (3, 4, 6), (4, 5, 10)]  # rows, columns, bubbles (at most rows x columns)
ONE_BY_ONE = [2, 3, 4]
HIDDEN_TYPES = ["numbers", "count", "operation"]


def fill_game_names(level, g):
    """The files of the g-th game (from 1) of a level, under the resource folder."""
    stem = "fillthegaps/%d_%d" % (level, g)
    return stem + "_base.jpg", (lambda p: (stem + "_piece%d.png" % p, stem + "_mask%d.png" % p))


def fill_game_xml(level, g, pieces):
    base, piece_names = fill_game_names(level, g)
    w, h, left, top = FILL_BASE
    out = ['        <game initscale="%s">' % f(FILL_INIT_SCALE),
           '          <base width="%s" height="%s" left="%s" top="%s">%s</base>' % (f(w), f(h), f(left), f(top), base),
           "          <pieces>"]
    for p, (_, pl, pt, size) in enumerate(pieces, 1):
        picture, mask = piece_names(p)
        wl, wt = FILL_WAIT[p - 1]
        out.append('            <piece width="%s" height="%s" left="%s" top="%s" originalleft="%s" originaltop="%s" '
                   'maskfile="%s">%s</piece>' % (f(size), f(size), f(pl), f(pt), f(wl), f(wt), mask, picture))
    out += ["          </pieces>", "        </game>"]
    return out


def level_lines(door, level):
    i = level - 1
    if door in CLASSIC:
        c, r, ref = CLASSIC[door][i]
        assert (c, r) in GRIDS, "no layout for %dx%d" % (c, r)
        return ['      <level rows="%d" columns="%d" showreference="%d"/>' % (r, c, ref)]
    if door == 2:
        return ['      <level columns="%d"/>' % ROTATION_COLUMNS[i]]
    if door == 3:
        out = ["      <level>"]
        for g, (_, pieces) in enumerate(FILL_GAMES[level], 1):
            out += fill_game_xml(level, g, pieces)
        return out + ["      </level>"]
    if door == 4:
        return ['      <level numpieces="%d"/>' % SORT_STRIPS[i]]
    if door == 5:
        r, c, n = BUBBLES[i]
        assert n <= r * c
        return ['      <level rows="%d" columns="%d" numpieces="%d"/>' % (r, c, n)]
    if door == 6:
        return ['      <level rows="%d" columns="%d"/>' % (ONE_BY_ONE[i], ONE_BY_ONE[i])]
    return ['      <level type="%s"/>' % HIDDEN_TYPES[i]]


def scene_count(door):
    return {2: ROTATION_SCENES, 6: ONE_BY_ONE_IMAGES}.get(door, NUM_SCENES)


def main():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<puzzles>"]
    for door in range(1, 11):
        lines.append('  <puzzle numscenes="%d">' % scene_count(door))
        lines.append("    <levels>")
        for level in (1, 2, 3):
            lines += level_lines(door, level)
        lines += ["    </levels>", "  </puzzle>"]
    lines.append("</puzzles>")
    write_text(OUT, "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
