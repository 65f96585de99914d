"""The pipes game of floor 3, door 3: fifteen level files "maze3_<level>_<variant>.json",
the pipe and water pictures, the watering can, the three buttons and the flower skeleton.

A level holds three pipe networks on one 15 x 20 grid, each starting at its own source
((3, 3), (3, 5), (3, 7), one per layer) and drawn over one another. Each network is grown
as a tree of cells, one cell at a time, where a new cell touches only the cell it grows from,
so what the game joins (orthogonal neighbours in the layer) is exactly what the pictures
show. Exactly one network is led to the flower's cell (14, 18); the other two wander off and
end short of it. Each cell's picture and turn come from the set of its neighbours in the
layer, by the same table as the game's pipe editor. Before a file is written the level is
proved: a walk from each source through its layer reaches (14, 18) for one layer only.

Output is deterministic: each level and variant has its own seed."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (ACCENT, FLOORS, INK, WHITE, Part, Skeleton, circle, ellipse, f, pair, path, picture,  # noqa: E402
                 rect, rotate, shine, star, write_atlas, write_json)

FOLDER = "games/mazes/resource/"
PAL = FLOORS[3]
ROWS, COLS = 15, 20
SOURCES = {1: (3, 3), 2: (3, 5), 3: (3, 7)}
TARGET = (14, 18)
DIRS = {"west": (0, -1), "east": (0, 1), "south": (1, 0), "north": (-1, 0)}

# Neighbour directions in the layer -> pipe picture and its turn in degrees, clockwise.
PIPES = [
    (set(), "maze3straight.png", 0),
    ({"north"}, "maze3end.png", 180), ({"south"}, "maze3end.png", 0),
    ({"east"}, "maze3end.png", 270), ({"west"}, "maze3end.png", 90),
    ({"north", "south"}, "maze3straight.png", 0), ({"east", "west"}, "maze3straight.png", 90),
    ({"north", "east"}, "maze3curve.png", 0), ({"south", "east"}, "maze3curve.png", 90),
    ({"south", "west"}, "maze3curve.png", 180), ({"north", "west"}, "maze3curve.png", 270),
    ({"north", "east", "west"}, "maze3t.png", 0), ({"east", "north", "south"}, "maze3t.png", 90),
    ({"east", "west", "south"}, "maze3t.png", 180), ({"north", "west", "south"}, "maze3t.png", 270),
    ({"north", "south", "east", "west"}, "maze3cross.png", 0),
]

# By level: how long the networks are and how many dead-end branches each carries.
LEVELS = {1: {"length": (18, 26), "branches": (0, 1), "branch": (2, 3)},
          2: {"length": (26, 36), "branches": (1, 2), "branch": (2, 4)},
          3: {"length": (34, 48), "branches": (2, 4), "branch": (3, 6)}}


def inside(c):
    r, col = c
    # Rows above the sources lie under the buttons; the networks stay below them.
    return 4 <= r <= ROWS and 1 <= col <= COLS


def around(c):
    return [(c[0] + dr, c[1] + dc) for dr, dc in DIRS.values()]


def can_take(cells, cell, parent, banned):
    """A free cell that touches the network only at its parent."""
    if not inside(cell) or cell in cells or cell in banned:
        return False
    return all(n == parent or n not in cells for n in around(cell))


def grow_path(cells, tip, length, banned, rnd, goal=None):
    """Extends the network from tip by a path of about length cells (to goal when one is
    given), by a random walk that backs up from dead ends. Returns the new cells, or None."""
    want = length
    path_ = [tip]
    added = []
    tried = {tip: set()}
    budget = 20000
    while budget > 0:
        budget -= 1
        here = path_[-1]
        if goal is not None and here == goal:
            return added
        if goal is None and len(added) >= want:
            return added
        options = [n for n in around(here) if n not in tried[here] and can_take(cells, n, here, banned)]
        if goal is not None:
            # Wander while the way is young, head for the goal once it has its length.
            dist = lambda n: abs(n[0] - goal[0]) + abs(n[1] - goal[1])
            if len(added) >= want:
                options.sort(key=dist)
                options = options[:1] if options and rnd.random() < 0.8 else options
            elif options and rnd.random() < 0.35:
                options.sort(key=lambda n: -dist(n))
                options = options[:2]
        if not options:
            if here == tip:
                return None
            path_.pop()
            cells.discard(here)
            added.pop()
            continue
        nxt = rnd.choice(options)
        tried[here].add(nxt)
        tried[nxt] = set()
        path_.append(nxt)
        cells.add(nxt)
        added.append(nxt)
    return None


def network(layer, wins, level, rnd, avoid):
    cfg = LEVELS[level]
    src = SOURCES[layer]
    first = (src[0] + 1, src[1])
    others = {s for l, s in SOURCES.items() if l != layer}
    banned = set(others) | set(avoid)
    if not wins:
        # A network that loses keeps away from the flower's cell and its neighbours, so it
        # can never be joined to it.
        banned |= {TARGET} | set(around(TARGET))
    for _ in range(200):
        cells = {src, first}
        length = rnd.randint(*cfg["length"])
        main = grow_path(cells, first, length, banned | {(src[0], src[1] - 1), (src[0], src[1] + 1)}, rnd,
                         TARGET if wins else None)
        if main is None:
            continue
        trunk = [first] + main
        for _ in range(rnd.randint(*cfg["branches"])):
            for _ in range(30):
                at = rnd.choice(trunk[2:-2]) if len(trunk) > 5 else None
                if at is None:
                    break
                branch = grow_path(cells, at, rnd.randint(*cfg["branch"]), banned | {TARGET}, rnd)
                if branch:
                    break
        return cells
    raise SystemExit("pipes: no network for layer %d" % layer)


def reaches(cells, src):
    seen = {src}
    todo = [src]
    while todo:
        c = todo.pop()
        for n in around(c):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return TARGET in seen


def part_for(cells, cell):
    dirs = {name for name, (dr, dc) in DIRS.items() if (cell[0] + dr, cell[1] + dc) in cells}
    for need, name, turn in PIPES:
        if need == dirs:
            return name, turn
    raise AssertionError(dirs)


def level_file(level, variant):
    rnd = random.Random(3000 + level * 10 + variant)
    # The winning network changes from variant to variant, so a retry asks for a new look.
    winner = (variant + level) % 3 + 1
    layers = {}
    for layer in (1, 2, 3):
        layers[layer] = network(layer, layer == winner, level, rnd, ())
    won = [l for l in (1, 2, 3) if reaches(layers[l], SOURCES[l])]
    if won != [winner]:
        raise SystemExit("pipes: maze3_%d_%d reaches the flower from %s" % (level, variant, won))
    rows = []
    for r in range(1, ROWS + 1):
        row = []
        for c in range(1, COLS + 1):
            rec = {"pRow": r, "pColumn": c, "pInmortal": (r, c) in SOURCES.values()}
            names, turns = {}, {}
            for layer in (1, 2, 3):
                if (r, c) not in layers[layer]:
                    continue
                if (r, c) == SOURCES[layer]:
                    names[str(layer)], turns[str(layer)] = "maze3init.png", 0
                else:
                    names[str(layer)], turns[str(layer)] = part_for(layers[layer], (r, c))
            if names:
                rec["pFileNames"] = names
                rec["pRotations"] = turns
            row.append(rec)
        rows.append(row)
    write_json(FOLDER + "maze3_%d_%d.json" % (level, variant), rows)


# ---- pictures ---------------------------------------------------------------------------------

PIPE = "#fbf7ef"      # pale, so the blue of wet pipes shows through the tint
FLANGE = "#e4dccd"
WATER = "#3fa3ff"
PW = 40               # pipe width in a 100-unit cell
OUT = 6               # outline width


def open_ends(name):
    return {"straight": ("N", "S"), "end": ("S",), "curve": ("N", "E"), "t": ("N", "E", "W"),
            "cross": ("N", "E", "S", "W"), "init": ("S",)}[name]


END = {"N": (50, -10), "S": (50, 110), "E": (110, 50), "W": (-10, 50)}


def centreline(name):
    if name == "curve":
        return ["M50 -10 L50 0 A50 50 0 0 0 100 50 L110 50"]
    if name == "end":
        return ["M50 50 L50 110"]
    if name == "init":
        return ["M50 56 L50 110"]
    return ["M50 50 L%s %s" % END[e] for e in open_ends(name)] + (["M50 -10 L50 110"] if name == "straight" else [])


def stroke(ds, colour, width, cap):
    return "".join('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                   'stroke-linejoin="round"/>' % (d, colour, f(width), cap) for d in ds)


def pipe_art(name):
    ds = centreline(name)
    cap = "round" if name == "end" else "butt"
    body = stroke(ds, INK, PW + 2 * OUT, cap) + stroke(ds, PIPE, PW, cap)
    # A gloss down the pipe's left side where it runs from top to bottom.
    if name in ("straight", "init"):
        body += '<path d="M40 %s L40 110" stroke="#ffffff" stroke-width="5" opacity="0.8"/>' % ("60" if name == "init" else "-10")
    # A flange on every open end, half in this cell and half in the next.
    for e in open_ends(name):
        if e in ("N", "S"):
            y = 0 if e == "N" else 100
            body += rect(50 - PW / 2 - 8, y - 7, PW + 16, 14, 4, FLANGE, INK, 4)
        else:
            x = 0 if e == "W" else 100
            body += rect(x - 7, 50 - PW / 2 - 8, 14, PW + 16, 4, FLANGE, INK, 4)
    if name == "init":
        # The mouth the can pours into.
        body += path("M14 10 L86 10 L66 58 L34 58 Z", PIPE, INK, OUT)
        body += rect(10, 4, 80, 14, 6, PAL["light"], INK, 5)
    return '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">' + body + "</svg>"


def water_art(name):
    ds = centreline(name)
    cap = "round" if name == "end" else "butt"
    body = stroke(ds, WATER, PW - 16, cap)
    if name == "init":
        body += path("M24 16 L76 16 L60 54 L40 54 Z", WATER, "none", 0)
    return '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">' + body + "</svg>"


def tiles():
    from kit import rasterise
    for name in ("init", "straight", "end", "curve", "t", "cross"):
        rasterise(pipe_art(name), os.path.join(DATA_DIR, FOLDER, "maze3%s.png" % name), 100, 100)
        rasterise(water_art(name), os.path.join(DATA_DIR, FOLDER, "maze3water%s.png" % name), 100, 100)


def watering_can():
    """The can, spout up to the right: its rose sits where the game puts the sprinkle, 52
    right of and 33 above the picture's centre."""
    w, h = 113, 91
    can, dark = ACCENT["teal"], "#009a6a"
    spout = "M64 62 C80 58 92 40 100 20"
    body = path(spout, "none", INK, 18) + path(spout, "none", dark, 9)
    body += '<g transform="rotate(-30 104 14)">%s</g>' % rect(96, 4, 18, 20, 6, PAL["light"], INK, 4)
    body += path("M20 34 C20 10 62 10 62 34", "none", INK, 14) + path("M20 34 C20 10 62 10 62 34", "none", dark, 6)
    body += path("M12 36 L70 36 L66 84 Q65 88 60 88 L22 88 Q17 88 16 84 Z", can, INK, 6)
    body += rect(8, 30, 66, 12, 6, dark, INK, 5)
    body += shine(26, 58, 6, 14, 0.5, 0)
    picture(FOLDER + "maze3watercan.png", w, h, body)


def buttons():
    colours = {1: (ACCENT["teal"], "#009a6a"), 2: (ACCENT["pink"], "#c2265e"), 3: (ACCENT["purple"], "#8e2f70")}
    for i, (fill, dark) in colours.items():
        body = path("M12 14 Q12 6 20 6 L90 6 Q98 6 98 14 L98 92 Q98 102 88 108 L62 128 Q55 134 48 128 L22 108 "
                    "Q12 102 12 92 Z", dark, INK, 6)
        body += path("M12 10 Q12 4 20 4 L90 4 Q98 4 98 10 L98 84 Q98 94 88 100 L62 120 Q55 126 48 120 L22 100 "
                     "Q12 94 12 84 Z", fill, INK, 6)
        # A drop above an arrow pointing down at the pipe.
        body += path("M55 22 C62 34 68 42 68 50 A13 13 0 0 1 42 50 C42 42 48 34 55 22 Z", WHITE, INK, 4)
        body += path("M40 72 L70 72 L55 92 Z", WHITE, INK, 4)
        body += shine(30, 20, 9, 5, 0.5, -20)
        picture(FOLDER + "maze3button%d.png" % i, 110, 143, body)


def flower():
    """The flower at the pipes' end: a sprout in a pot, which "grow" turns into a bloom. Drawn
    with its pot standing on y = 0; the game shows it flipped, as the characters are. The
    stem alone is stretched; the bloom and the leaves ride up with its top rather than
    hang from it, so they keep their shape."""
    sk = Skeleton("flower")
    sk.bone("root", None, 0, 0)
    sk.bone("pot", "root", 0, 0)
    sk.bone("stem", "root", 0, -44, 60)
    sk.bone("leafL", "root", -4, -64)
    sk.bone("leafR", "root", 4, -76)
    sk.bone("head", "root", 0, -104)
    stem = Part("stem", (-9, -108, 9, -40), path("M0 -44 L0 -104", "none", INK, 16) + path("M0 -44 L0 -104", "none", "#4cb648", 8))
    leaf_l = Part("leafL", (-46, -84, -2, -50), path("M-4 -64 C-16 -86 -40 -84 -44 -70 C-34 -56 -14 -54 -4 -64 Z", "#6fd36a", INK, 4))
    leaf_r = Part("leafR", (2, -96, 46, -62), path("M4 -76 C16 -98 40 -96 44 -82 C34 -68 14 -66 4 -76 Z", "#6fd36a", INK, 4))
    petals = ""
    for k in range(8):
        a = math.radians(k * 45)
        petals += ellipse(24 * math.cos(a), -104 + 24 * math.sin(a), 17, 17, ACCENT["pink"], INK, 4)
    head = Part("head", (-48, -152, 48, -56), petals + circle(0, -104, 18, "#ffd84d", INK, 4) + shine(-6, -110, 5, 3, 0.6))
    pot = Part("pot", (-40, -50, 40, 2), path("M-30 -36 L30 -36 L24 0 L-24 0 Z", "#e07a4a", INK, 5)
               + rect(-36, -48, 72, 16, 6, "#f0946a", INK, 5))
    for slot, part in (("stem", stem), ("leafL", leaf_l), ("leafR", leaf_r), ("head", head), ("pot", pot)):
        sk.slot(slot, slot, slot)
        sk.region(slot, part)
    # Stem scale s puts a point d up the stem at 44 + d s; the riders move by d (s - 1).
    def rise(d, s):
        return d * (s - 1)

    sprout, grown = 0.5, 2.4
    sk.animation("idle", bones={
        "stem": {"scale": pair([(0, 1, sprout, "linear"), (2, 1, sprout, "linear")])},
        "head": {"scale": pair([(0, 0.3, 0.3, "linear"), (2, 0.3, 0.3, "linear")]),
                 "translate": pair([(0, 0, rise(60, sprout), "linear"), (2, 0, rise(60, sprout), "linear")]),
                 "rotate": rotate([(0, -5, "ease"), (1, 5, "ease"), (2, -5, "linear")])},
        "leafL": {"scale": pair([(0, 0.5, 0.5, "linear"), (2, 0.5, 0.5, "linear")]),
                  "translate": pair([(0, 0, rise(20, sprout), "linear"), (2, 0, rise(20, sprout), "linear")])},
        "leafR": {"scale": pair([(0, 0.5, 0.5, "linear"), (2, 0.5, 0.5, "linear")]),
                  "translate": pair([(0, 0, rise(32, sprout), "linear"), (2, 0, rise(32, sprout), "linear")])},
    })
    # "grow" stretches the stem, lifts the leaves and opens the bloom with a little bounce;
    # it ends grown and stays so.
    sk.animation("grow", bones={
        "stem": {"scale": pair([(0, 1, sprout, "out"), (0.8, 1, grown + 0.2, "ease"), (1.0, 1, grown, "linear")])},
        "head": {"scale": pair([(0, 0.3, 0.3, "linear"), (0.5, 0.3, 0.3, "out"), (1.0, 1.15, 1.15, "ease"),
                                (1.2, 1, 1, "linear")]),
                 "translate": pair([(0, 0, rise(60, sprout), "out"), (0.8, 0, rise(60, grown + 0.2), "ease"),
                                    (1.0, 0, rise(60, grown), "linear")]),
                 "rotate": rotate([(0, 0, "linear"), (1.0, 0, "ease"), (1.2, 12, "ease"), (1.5, 0, "linear")])},
        "leafL": {"scale": pair([(0, 0.5, 0.5, "out"), (0.9, 1, 1, "linear")]),
                  "translate": pair([(0, 0, rise(20, sprout), "out"), (0.8, 0, rise(20, grown + 0.2), "ease"),
                                     (1.0, 0, rise(20, grown), "linear")])},
        "leafR": {"scale": pair([(0, 0.5, 0.5, "out"), (0.9, 1, 1, "linear")]),
                  "translate": pair([(0, 0, rise(32, sprout), "out"), (0.8, 0, rise(32, grown + 0.2), "ease"),
                                     (1.0, 0, rise(32, grown), "linear")])},
    })
    write_atlas(FOLDER.rstrip("/"), "flower", [stem, leaf_l, leaf_r, head, pot], res=1.5)
    sk.write(FOLDER.rstrip("/"))


DATA_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "data"))


def main():
    for level in (1, 2, 3):
        for variant in range(1, 6):
            level_file(level, variant)
    tiles()
    watering_can()
    buttons()
    flower()


if __name__ == "__main__":
    main()
