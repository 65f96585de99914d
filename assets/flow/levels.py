"""The connect-the-dots levels of floor 2: "games/flow/resource/level<n>.asset", n = 1..30
(door d, level l is n = 3 (d - 1) + l), each with its solution beside it in
"level<n>.solution.json".

Every level is built from its solution. A random path through every cell of the grid is
grown (a serpentine, then many "backbite" moves, each of which keeps the path through every
cell); it is cut into one piece per colour, with some cells between pieces taken out as
holes; each piece's two ends become its colour's dots. Walls go only between cells that are
not joined by a piece, so none stands in the solution's way. Before a file is written the
solution is checked against the level as the game reads it: every colour runs from one of its
dots to the other through orthogonal neighbours, past no wall, through no hole, dot or other
colour's cell. The pack validator checks the stored solutions again, on its own.

The levels grow from a 3 x 3 grid with two colours to a 9 x 7 grid with seven colours, eight
holes and ten walls. Output is deterministic: each level has its own seed."""
import json
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import write_text  # noqa: E402

FOLDER = "games/flow/resource/"

# By level: columns, rows, colours, holes, walls. Cells never drop below 100 units: a 9 x 7
# board is bound by its width (900 / 9), an 8 x 7 one by its height (700 / 7).
LEVELS = {
    1: (3, 3, 2, 0, 0), 2: (4, 3, 2, 0, 0), 3: (4, 4, 2, 0, 0),
    4: (4, 4, 3, 0, 0), 5: (5, 4, 3, 0, 0), 6: (5, 5, 3, 0, 0),
    7: (5, 5, 4, 0, 0), 8: (6, 4, 4, 0, 1), 9: (6, 5, 4, 0, 2),
    10: (5, 5, 4, 1, 1), 11: (6, 5, 4, 2, 2), 12: (6, 5, 5, 2, 2),
    13: (6, 6, 5, 2, 3), 14: (7, 5, 5, 2, 3), 15: (7, 6, 5, 3, 3),
    16: (6, 6, 5, 3, 4), 17: (7, 6, 6, 3, 4), 18: (7, 6, 6, 4, 4),
    19: (7, 7, 6, 3, 5), 20: (8, 6, 6, 4, 5), 21: (8, 6, 6, 4, 6),
    22: (8, 7, 6, 4, 6), 23: (8, 7, 7, 5, 6), 24: (8, 7, 7, 5, 7),
    25: (9, 6, 7, 4, 7), 26: (9, 7, 7, 5, 8), 27: (9, 7, 7, 6, 8),
    28: (9, 7, 7, 6, 9), 29: (9, 7, 7, 7, 10), 30: (9, 7, 7, 8, 10),
}
PALETTE_SIZE = 7

# The cell records: 8 characters, the second one saying what the cell holds.
DOT, HOLE, FREE = "[%d|dot_]", "[e|hole]", "[-|free]"


def around(cell, cols, rows):
    r, c = cell
    return [(r + dr, c + dc) for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0))
            if 1 <= r + dr <= rows and 1 <= c + dc <= cols]


def serpentine(cols, rows):
    return [(r, c if r % 2 else cols + 1 - c) for r in range(1, rows + 1) for c in range(1, cols + 1)]


def backbite(path, cols, rows, rnd):
    """One move: an end of the path steps onto a neighbour, and the part of the path between
    them turns round, so the path still runs through every cell once."""
    if rnd.random() < 0.5:
        path.reverse()
    end = path[-1]
    choices = [n for n in around(end, cols, rows) if n != path[-2]]
    j = path.index(rnd.choice(choices))
    path[j + 1:] = reversed(path[j + 1:])


def hamiltonian(cols, rows, rnd):
    path = serpentine(cols, rows)
    for _ in range(10 * len(path) * len(path)):
        backbite(path, cols, rows, rnd)
    return path


def lengths(total, parts, shortest, rnd):
    """total cut into parts whole lengths of at least shortest, in a random order."""
    cuts = sorted(rnd.sample(range(1, total - parts * (shortest - 1)), parts - 1))
    sizes = [b - a for a, b in zip([0] + cuts, cuts + [total - parts * (shortest - 1)])]
    return [s + shortest - 1 for s in sizes]


def adjacent(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1


def attempt(n, rnd):
    cols, rows, colours, holes, walls = LEVELS[n]
    path = hamiltonian(cols, rows, rnd)
    cells = len(path)
    shortest = 3 if cells < 30 else 4
    # Along the path: piece, gap, piece, gap, ... piece; each gap is 0 or more holes, and the
    # ends may hold holes too.
    gaps = [0] * (colours + 1)
    for _ in range(holes):
        gaps[rnd.randrange(colours + 1)] += 1
    sizes = lengths(cells - holes, colours, shortest, rnd)
    pieces, hole_cells, at = [], [], 0
    for k in range(colours):
        hole_cells += path[at:at + gaps[k]]
        at += gaps[k]
        pieces.append(path[at:at + sizes[k]])
        at += sizes[k]
    hole_cells += path[at:]
    # A piece whose dots touch would be no puzzle at all.
    if any(adjacent(p[0], p[-1]) for p in pieces):
        return None
    joined = set()
    for p in pieces:
        joined |= {frozenset((a, b)) for a, b in zip(p, p[1:])}
    holes_set = set(hole_cells)
    # Walls lie between two cells of the board that no piece joins.
    edges = [frozenset((a, b)) for a in path for b in around(a, cols, rows)
             if a < b and a not in holes_set and b not in holes_set and frozenset((a, b)) not in joined]
    edges.sort(key=lambda e: sorted(e))
    if len(edges) < walls:
        return None
    wall_edges = rnd.sample(edges, walls)
    # Colours in reading order of their first dot, so level 1 starts top-left; each piece runs
    # from that dot.
    def first_dot(p):
        return min(p[0], p[-1])
    pieces.sort(key=first_dot)
    pieces = [p if p[0] == first_dot(p) else list(reversed(p)) for p in pieces]
    # The very first level's hint glides from colour 1's first dot to its second: there the
    # way runs straight along a row or a column.
    if n == 1 and not (len({c[0] for c in pieces[0]}) == 1 or len({c[1] for c in pieces[0]}) == 1):
        return None
    return {"columns": cols, "rows": rows, "pieces": pieces, "holes": hole_cells, "walls": wall_edges}


def asset_text(n, level):
    cols, rows = level["columns"], level["rows"]
    content = {}
    for k, piece in enumerate(level["pieces"]):
        content[piece[0]] = content[piece[-1]] = DOT % k
    for h in level["holes"]:
        content[h] = HOLE
    m = right = bottom = ""
    walls = set(level["walls"])
    for r in range(1, rows + 1):
        for c in range(1, cols + 1):
            m += content.get((r, c), FREE)
            right += "01" if frozenset(((r, c), (r, c + 1))) in walls else "00"
            bottom += "01" if frozenset(((r, c), (r + 1, c))) in walls else "00"
    return ("# connect-the-dots, level %d: %d x %d, %d colours (assets/flow/levels.py)\n"
            "grid:\n  x: %d\n  y: %d\n  m: %s\n  walls_right: %s\n  walls_bottom: %s\n"
            "colors:\n  count: %d\n" % (n, cols, rows, len(level["pieces"]), cols, rows, m, right, bottom,
                                        len(level["pieces"])))


def read_asset(text):
    """The level as the game reads it: sizes, contents by cell (colour, 0 or -1), walls."""
    section, fields = None, {}
    for raw in text.split("\n"):
        line = raw.strip("\r\t")
        if "grid:" in line:
            section = "grid"
            continue
        if "colors:" in line:
            section = "colors"
            continue
        bare = line.replace(" ", "")
        if section == "grid":
            for key in ("x:", "y:", "m:"):
                if key in bare:
                    fields[key] = bare.replace(key, "")
                    if key == "m:":
                        section = "walls"
                    break
        elif section == "walls":
            for key in ("walls_right:", "walls_bottom:"):
                if key in bare:
                    fields[key] = bare.replace(key, "")
                    break
    cols, rows = int(fields["x:"]), int(fields["y:"])
    contents, blocked = {}, set()
    for i in range(cols * rows):
        r, c = i // cols + 1, i % cols + 1
        key = fields["m:"][8 * i + 1]
        contents[(r, c)] = int(key) + 1 if key.isdigit() else -1 if key == "e" else 0
        if int(fields["walls_right:"][2 * i:2 * i + 2]) == 1:
            blocked.add(frozenset(((r, c), (r, c + 1))))
        if int(fields["walls_bottom:"][2 * i:2 * i + 2]) == 1:
            blocked.add(frozenset(((r, c), (r + 1, c))))
    return cols, rows, contents, blocked


def prove(text, solution):
    """Raises unless the solution connects every colour of the level text by the game's rules."""
    cols, rows, contents, blocked = read_asset(text)
    dots = {}
    for cell, v in contents.items():
        if v > 0:
            dots.setdefault(v, []).append(cell)
    assert all(len(d) == 2 for d in dots.values()), "a colour without two dots"
    assert max(dots) <= PALETTE_SIZE, "more colours than the palette"
    assert sorted(int(k) for k in solution["paths"]) == sorted(dots), "the solution's colours differ"
    taken = set()
    for key, cells in solution["paths"].items():
        colour, cells = int(key), [tuple(c) for c in cells]
        assert {cells[0], cells[-1]} == set(dots[colour]), "colour %d does not run dot to dot" % colour
        for a, b in zip(cells, cells[1:]):
            assert adjacent(a, b) and frozenset((a, b)) not in blocked, "colour %d jumps or passes a wall" % colour
        for cell in cells:
            assert 1 <= cell[0] <= rows and 1 <= cell[1] <= cols and contents[cell] != -1, "through a hole"
            assert cell not in taken, "colour %d crosses a path" % colour
            assert contents[cell] in (0, colour), "colour %d runs through another dot" % colour
            taken.add(cell)


def level_files(n):
    rnd = random.Random(5200 + n)
    for _ in range(500):
        level = attempt(n, rnd)
        if level is None:
            continue
        text = asset_text(n, level)
        solution = {"level": n, "columns": level["columns"], "rows": level["rows"],
                    "paths": {str(k + 1): [list(c) for c in p] for k, p in enumerate(level["pieces"])}}
        prove(text, solution)
        write_text(FOLDER + "level%d.asset" % n, text)
        write_text(FOLDER + "level%d.solution.json" % n, json.dumps(solution, separators=(",", ":")) + "\n")
        return
    raise SystemExit("flow: no level %d" % n)


def main():
    for n in sorted(LEVELS):
        level_files(n)


if __name__ == "__main__":
    main()
