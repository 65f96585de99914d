"""The physics mazes of floor 3: for every finger and tilt door and the rotating maze's demo
door, three wall files "maze<door>_<level>.json" and the maze pictures drawn from them, so
the walls a child sees are exactly the bodies the ball meets; then the balls, the dark
doors' masks, the spotlight and the rotating maze's knob track.

Each maze is built round the ball's start and the goal the game's door table gives: a
grid maze (or, for the round ones, rings cut into sectors) is laid so both points sit in
open corridors, a random depth-first walk makes every cell reachable, and the walls left
standing are written as rectangles. Before anything is written the maze is proved: the
walls are drawn grown by the ball's radius and a flood fill from the start must touch the
goal without leaving the picture. The pack validator proves the files again.

Positions are canvas units relative to the picture's centre, y downwards, as in the wall
file. Output is deterministic: every maze has its own seed."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (DATA, FLOORS, INK, WHITE, circle, ellipse, f, path, picture, rect, shine, star,  # noqa: E402
                 write_json)

FOLDER = "games/mazes/resource/"
PAL = FLOORS[3]
FLOOR_TILE = "#fff8e8"
WALL_FACE = PAL["light"]
WALL_SIDE = PAL["dark"]

RECT_WALL = 12   # thickness of a grid maze's walls
ROUND_WALL = 10  # of a round maze's rings and spokes
RIM = 8          # of a round maze's outer rim

# Door tables, as the games read them: picture size, ball size by level, the ball's start and
# the goal by level, both relative to the picture's centre.
def finger(w, h, balls, starts, goals):
    # The finger maze places the ball at (cx - a, cy - b) and its picture at (cx - 170, cy).
    return {"size": (w, h), "balls": balls, "starts": [(170 - a, -b) for a, b in starts], "goals": goals}


def tilt(w, h, centre, balls, starts, goals):
    # The tilt maze places the ball at (cx - a, cy - b) and its picture at the maze centre.
    return {"size": (w, h), "balls": balls, "starts": [(-a - centre[0], -b - centre[1]) for a, b in starts],
            "goals": goals}


GRID_MAZES = {
    1: finger(866, 679, [20, 20, 20], [(575, 283), (533, 257), (525, 229)], [(300, 163), (295, 160), (383, 212)]),
    4: finger(866, 678, [20, 20, 20], [(565, 235), (540, 190), (565, 210)], [(380, 280), (390, 255), (365, 240)]),
    5: finger(856, 668, [35, 30, 30], [(555, 150), (560, 300), (560, 300)], [(395, 222), (390, 295), (390, 295)]),
    7: finger(858, 680, [40, 30, 25], [(170, 300), (170, 310), (170, 310)], [(0, 0), (-50, 0), (-30, 0)]),
    2: tilt(870, 669, (-170, 0), [35, 35, 30], [(-160, 245), (-160, 245), (540, 270)],
            [(345, 260), (345, 265), (-360, 275)]),
    6: tilt(866, 682, (-170, 0), [20, 18, 15], [(170, 290)] * 3, [(60, 280), (360, 290), (-60, 294)]),
    9: tilt(726, 726, (-170, 0), [20, 20, 20], [(320, 240), (170, 310), (170, 280)],
            [(20, 300), (45, 297), (-57, 290)]),
    10: tilt(700, 683, (-250, -20), [19, 19, 17], [(513, -90), (550, -134), (318, 260)],
             [(200, 265), (25, 318), (3, 320)]),
}

ROUND_MAZES = {
    # The tilt maze's round door: the goal waits in the middle.
    8: tilt(674, 674, (-250, 0), [30, 19, 19], [(260, 280), (260, 300), (260, 280)], [(0, 0)] * 3),
}

# The rotating maze's own door: the ball starts from the maze centre, the goal near the rim.
ROTATING_MAZES = {
    3: {"size": (700, 683), "balls": [19, 19, 19], "starts": [(-263, 113), (-160, -240), (-65, -245)],
        "goals": [(200, 265), (25, 318), (3, 320)]},
}

# How roomy the corridors are by level, in ball diameters, and how long the way is.
ROOM = [2.6, 2.2, 1.9]
WINDING = [1.0, 1.5, 2.0]


# ---- wall records ---------------------------------------------------------------------------

def record(x, y, width, height, rotation):
    return {"x": round(x, 2), "y": round(y, 2), "width": round(width, 2), "height": round(height, 2),
            "rotation": round(rotation, 2)}


def segment(x0, y0, x1, y1, thickness, extend):
    """A wall from one point to another, reaching extend beyond each end."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    return record(x0 - ux * extend, y0 - uy * extend, ln + 2 * extend, thickness, math.degrees(math.atan2(dy, dx)))


def corners(w, grow=0.0, along=None):
    """The corners A, B, C, D of a wall record, grown on every side by grow (at its ends by
    along, when given)."""
    along = grow if along is None else along
    t = math.radians(w["rotation"])
    ux, uy = math.cos(t), math.sin(t)
    nx, ny = math.cos(t - math.pi / 2), math.sin(t - math.pi / 2)
    h = w["height"] / 2 + grow
    x0, y0 = w["x"] - ux * along, w["y"] - uy * along
    ln = w["width"] + 2 * along
    a = (x0 + h * nx, y0 + h * ny)
    d = (x0 - h * nx, y0 - h * ny)
    return [a, (a[0] + ln * ux, a[1] + ln * uy), (d[0] + ln * ux, d[1] + ln * uy), d]


# ---- the proof --------------------------------------------------------------------------------

def prove(walls, size, ball, start, goal):
    """True when a ball of this size can roll from start to touching the goal square: the
    walls grown by its radius (and a little for rounding) are drawn, and a flood fill from
    the start must reach a point within a radius of the goal and never the picture's edge."""
    from PIL import Image, ImageDraw
    w, h = size
    r = ball / 2.0
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    ox, oy = w / 2.0, h / 2.0
    g = r + 1
    for wall in walls:
        # Everything within g of the wall: the wall grown across and along, and round corners.
        d.polygon([(x + ox, y + oy) for x, y in corners(wall, g, 0)], fill=255)
        d.polygon([(x + ox, y + oy) for x, y in corners(wall, 0, g)], fill=255)
        for x, y in corners(wall):
            d.ellipse((x + ox - g, y + oy - g, x + ox + g, y + oy + g), fill=255)
    sx, sy = int(round(start[0] + ox)), int(round(start[1] + oy))
    if not (0 <= sx < w and 0 <= sy < h) or img.getpixel((sx, sy)) != 0:
        return False
    ImageDraw.floodfill(img, (sx, sy), 128)
    px = img.load()
    for x in range(w):
        if px[x, 0] == 128 or px[x, h - 1] == 128:
            return False
    for y in range(h):
        if px[0, y] == 128 or px[w - 1, y] == 128:
            return False
    # The ball touches the goal square (side: the ball's size) when its centre comes within a
    # radius of it: within the square grown by r, corners rounded off.
    gx, gy = goal[0] + ox, goal[1] + oy
    reach = r + r
    for y in range(int(gy - reach), int(gy + reach) + 1):
        for x in range(int(gx - reach), int(gx + reach) + 1):
            if 0 <= x < w and 0 <= y < h and px[x, y] == 128:
                ex, ey = max(abs(x - gx) - r, 0), max(abs(y - gy) - r, 0)
                if math.hypot(ex, ey) <= r - 1:
                    return True
    return False


# ---- grid mazes -------------------------------------------------------------------------------

def carve(cells, neighbours, first, rnd):
    """A random depth-first walk over every cell: the passages of a maze with one way
    between any two cells."""
    open_ = set()
    seen = {first}
    stack = [first]
    while stack:
        cell = stack[-1]
        todo = [n for n in neighbours(cell) if n not in seen]
        if not todo:
            stack.pop()
            continue
        nxt = rnd.choice(todo)
        open_.add(frozenset((cell, nxt)))
        seen.add(nxt)
        stack.append(nxt)
    assert len(seen) == len(cells)
    return open_


def way_length(open_, a, b):
    """How many cells the one way from a to b passes."""
    links = {}
    for pair in open_:
        p, q = tuple(pair)
        links.setdefault(p, []).append(q)
        links.setdefault(q, []).append(p)
    dist = {a: 0}
    todo = [a]
    while todo:
        c = todo.pop()
        for n in links.get(c, []):
            if n not in dist:
                dist[n] = dist[c] + 1
                todo.append(n)
    return dist.get(b, 0)


def grid_layout(size, ball, start, goal, room):
    """Columns and rows whose corridors fit the ball with room to spare and leave the start
    and the goal clear of every grid line."""
    w, h = size
    t = RECT_WALL
    r = ball / 2.0
    target = max(ball * room, ball + 16) + t
    best = None
    for cols in range(3, 40):
        for rows in range(3, 40):
            cw, ch = (w - t) / cols, (h - t) / rows
            if min(cw, ch) - t < max(ball * 1.7, ball + 14):
                continue
            xs = [-w / 2 + t / 2 + i * cw for i in range(cols + 1)]
            ys = [-h / 2 + t / 2 + j * ch for j in range(rows + 1)]

            def clearance(p):
                return min(min(abs(p[0] - x) for x in xs), min(abs(p[1] - y) for y in ys)) - t / 2

            if clearance(start) < r + 3 or clearance(goal) < r + 1:
                continue
            score = abs(cw - target) + abs(ch - target) + 0.5 * abs(cw - ch)
            if best is None or score < best[0]:
                best = (score, xs, ys)
    if best is None:
        raise SystemExit("mazes: no grid leaves start %s and goal %s clear" % (start, goal))
    return best[1], best[2]


def cell_of(xs, ys, p):
    i = max(k for k in range(len(xs) - 1) if xs[k] <= p[0])
    j = max(k for k in range(len(ys) - 1) if ys[k] <= p[1])
    return (i, j)


def grid_maze(size, ball, start, goal, level, seed):
    xs, ys = grid_layout(size, ball, start, goal, ROOM[level - 1])
    cols, rows = len(xs) - 1, len(ys) - 1
    cells = [(i, j) for i in range(cols) for j in range(rows)]

    def neighbours(c):
        i, j = c
        return [(i + di, j + dj) for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1))
                if 0 <= i + di < cols and 0 <= j + dj < rows]

    a, b = cell_of(xs, ys, start), cell_of(xs, ys, goal)
    # Of a few walks, the one whose way from start to goal is closest to the level's length.
    want = WINDING[level - 1] * (cols + rows)
    walks = []
    for k in range(12):
        open_ = carve(cells, neighbours, a, random.Random(seed * 100 + k))
        walks.append((abs(way_length(open_, a, b) - want), k, open_))
    open_ = min(walks, key=lambda x: (x[0], x[1]))[2]
    t = RECT_WALL
    walls = []
    # Vertical walls by grid line, joined into runs; the outer frame is whole.
    for i in range(cols + 1):
        run = None
        for j in range(rows + 1):
            stands = j < rows and (i in (0, cols) or frozenset(((i - 1, j), (i, j))) not in open_)
            if stands and run is None:
                run = j
            if not stands and run is not None:
                walls.append(segment(xs[i], ys[run], xs[i], ys[j], t, t / 2))
                run = None
    for j in range(rows + 1):
        run = None
        for i in range(cols + 1):
            stands = i < cols and (j in (0, rows) or frozenset(((i, j - 1), (i, j))) not in open_)
            if stands and run is None:
                run = i
            if not stands and run is not None:
                walls.append(segment(xs[run], ys[j], xs[i], ys[j], t, t / 2))
                run = None
    return walls


# ---- round mazes ------------------------------------------------------------------------------

def ring_sectors(b0, width, rings):
    """Sectors per ring: cells about as long as they are wide, doubling outwards."""
    n = [max(4, int(2 * math.pi * b0 / width))]
    for k in range(1, rings):
        inner = b0 + k * width
        n.append(n[-1] * 2 if 2 * math.pi * inner / (n[-1] * 2) >= width else n[-1])
    return n


def round_clearance(p, bounds, sectors, phase):
    r = math.hypot(p[0], p[1])
    th = math.atan2(p[1], p[0])
    clear = min(abs(r - b) for b in bounds) - ROUND_WALL / 2
    clear = min(clear, bounds[-1] - r - RIM / 2)
    ring = next((k for k in range(len(bounds) - 1) if bounds[k] <= r < bounds[k + 1]), None)
    if ring is not None:
        n = sectors[ring]
        for s in range(n):
            beta = phase + s * 2 * math.pi / n
            diff = (th - beta + math.pi) % (2 * math.pi) - math.pi
            if abs(diff) < math.pi / 2:
                clear = min(clear, r * abs(math.sin(diff)) - ROUND_WALL / 2)
    return clear


def round_layout(size, ball, start, goal, room):
    w, h = size
    rim = min(w, h) / 2.0 - RIM / 2.0 - 1
    r = ball / 2.0
    best = None
    for rings in range(3, 10):
        for b0 in range(34, 120, 2):
            width = (rim - b0) / rings
            if width - ROUND_WALL < max(ball * 1.7, ball + 14):
                continue
            bounds = [b0 + k * width for k in range(rings + 1)]
            sectors = ring_sectors(b0, width, rings)
            for step in range(0, 40):
                phase = step * (2 * math.pi / sectors[0]) / 40
                cs = round_clearance(start, bounds, sectors, phase)
                cg = round_clearance(goal, bounds, sectors, phase)
                if cs < r + 3 or cg < -RIM:
                    continue
                score = abs(width - ROUND_WALL - ball * room) - 0.2 * min(cs, 40) - 0.1 * min(cg, 20)
                if best is None or score < best[0]:
                    best = (score, bounds, sectors, phase)
    if best is None:
        raise SystemExit("mazes: no rings leave start %s and goal %s clear" % (start, goal))
    return best[1:]


def arc_walls(radius, a0, a1, thickness):
    """An arc as short straight walls that overlap a little, so the ring has no chinks."""
    steps = max(1, int(math.ceil(abs(a1 - a0) * radius / 22.0)))
    out = []
    for s in range(steps):
        t0 = a0 + (a1 - a0) * s / steps
        t1 = a0 + (a1 - a0) * (s + 1) / steps
        out.append(segment(radius * math.cos(t0), radius * math.sin(t0), radius * math.cos(t1), radius * math.sin(t1),
                           thickness, 3.5))
    return out


def round_maze(size, ball, start, goal, level, seed):
    bounds, sectors, phase = round_layout(size, ball, start, goal, ROOM[level - 1])
    rings = len(sectors)
    centre = ("c",)
    cells = [centre] + [(k, s) for k in range(rings) for s in range(sectors[k])]

    def outer(k, s):
        if k + 1 >= rings:
            return []
        return [(k + 1, s * 2), (k + 1, s * 2 + 1)] if sectors[k + 1] == 2 * sectors[k] else [(k + 1, s)]

    def neighbours(c):
        if c == centre:
            return [(0, s) for s in range(sectors[0])]
        k, s = c
        n = sectors[k]
        out = [(k, (s + 1) % n), (k, (s - 1) % n)] + outer(k, s)
        if k == 0:
            out.append(centre)
        else:
            out.append((k - 1, s // 2 if sectors[k] == 2 * sectors[k - 1] else s))
        return out

    def cell_at(p):
        rr = math.hypot(p[0], p[1])
        if rr < bounds[0]:
            return centre
        k = next((k for k in range(rings) if rr < bounds[k + 1]), rings - 1)
        th = (math.atan2(p[1], p[0]) - phase) % (2 * math.pi)
        return (k, int(th / (2 * math.pi / sectors[k])) % sectors[k])

    a, b = cell_at(start), cell_at(goal)
    want = WINDING[level - 1] * (rings * 3)
    walks = []
    for k in range(12):
        open_ = carve(cells, neighbours, a, random.Random(seed * 100 + k))
        walks.append((abs(way_length(open_, a, b) - want), k, open_))
    open_ = min(walks, key=lambda x: (x[0], x[1]))[2]

    walls = []
    two_pi = 2 * math.pi
    # The rings: between ring k - 1 (the centre for k = 0) and ring k, wall over each cell of
    # ring k that has no passage inwards, joined into arcs.
    for k in range(rings):
        n = sectors[k]
        inner_of = (lambda s: centre) if k == 0 else (
            lambda s: (k - 1, s // 2 if sectors[k] == 2 * sectors[k - 1] else s))
        stands = [frozenset(((k, s), inner_of(s))) not in open_ for s in range(n)]
        if all(stands):
            walls += arc_walls(bounds[k], phase, phase + two_pi, ROUND_WALL)
            continue
        first = next(s for s in range(n) if not stands[s])
        s = first + 1
        while s < first + 1 + n:
            if stands[s % n]:
                e = s
                while stands[e % n]:
                    e += 1
                walls += arc_walls(bounds[k], phase + s * two_pi / n, phase + e * two_pi / n, ROUND_WALL)
                s = e
            s += 1
    walls += arc_walls(bounds[-1], phase, phase + two_pi, RIM)
    # The spokes between neighbouring sectors of a ring.
    for k in range(rings):
        n = sectors[k]
        for s in range(n):
            if frozenset(((k, s), (k, (s + 1) % n))) in open_:
                continue
            beta = phase + (s + 1) * two_pi / n
            r0, r1 = bounds[k], bounds[k + 1]
            walls.append(segment(r0 * math.cos(beta), r0 * math.sin(beta), r1 * math.cos(beta), r1 * math.sin(beta),
                                 ROUND_WALL, ROUND_WALL / 2))
    return walls


def rotating_maze(size, ball, start, goal, level, seed):
    """A maze for a disk that turns under a steady downward gravity. A ball rests at the
    bottom of its ring, and the ring turns under it; so the way runs outwards, ring by ring:
    the ball's ring is cut by spokes into cells, and the gap on to the next ring lies in the
    ball's own cell, until the goal's ring, the outermost, where no spoke stands between the
    ball's way in and the goal. Other cells have gaps too, into dead ends. Inside the start's
    ring, closed off from it, more rings and spokes make the disk a maze all over."""
    rnd = random.Random(seed)
    w, h = size
    t = ROUND_WALL
    r = ball / 2.0
    # A thinner rim than the other round mazes': the door's balls start close to the edge.
    rim_wall = 6
    rim = min(w, h) / 2.0 - rim_wall / 2.0 - 1
    rs, rg = math.hypot(*start), math.hypot(*goal)
    ts, tg = math.atan2(start[1], start[0]), math.atan2(goal[1], goal[0])
    # The rings the ball travels are parted by thin walls, so there is room to roll in them;
    # the ball starts just clear of the first, which it falls away from.
    tr = 6
    room = ball + 12 + tr
    # Walls between the start's ring and the rim, as many as fit, evenly spread.
    lo, hi = rs + r + 1.5 + tr / 2, min(rim - rim_wall / 2 - ball - 8 - tr / 2, rg - tr / 2 - 2)
    if hi < lo:
        raise SystemExit("mazes: no ring fits between start %s and goal %s" % (start, goal))
    count = max(1, int((hi - lo) / room) + 1)
    route = [lo + (hi - lo) * (k / (count - 1) if count > 1 else 0.5) for k in range(count)]
    inner = rs - r - 14 - t / 2
    walls = []
    two_pi = 2 * math.pi

    def near(a, b):
        return abs((a - b + math.pi) % two_pi - math.pi)

    def spokes_avoiding(keep, n):
        """n spoke angles at least 0.45 rad from the angles to keep and 0.9 apart."""
        out = []
        for _ in range(400):
            if len(out) == n:
                break
            a = rnd.uniform(0, two_pi)
            if all(near(a, k) > 0.45 for k in keep) and all(near(a, b) > 0.9 for b in out):
                out.append(a)
        return sorted(out)

    def cell_of(angle, spokes):
        for i, s0 in enumerate(spokes):
            s1 = spokes[(i + 1) % len(spokes)]
            if (angle - s0) % two_pi < (s1 - s0) % two_pi or len(spokes) == 1:
                return i
        return 0

    def gap_width(radius):
        return (ball + 14) / radius

    def ring_with_gaps(radius, gaps, thickness):
        """The circle at radius with openings centred on the angles given."""
        if not gaps:
            return arc_walls(radius, 0, two_pi, thickness)
        half = gap_width(radius) / 2
        gaps = sorted(a % two_pi for a in gaps)
        out = []
        for i, a in enumerate(gaps):
            b = gaps[(i + 1) % len(gaps)] + (two_pi if i + 1 == len(gaps) else 0)
            out += arc_walls(radius, a + half, b - half, thickness)
        return out

    # The way: from the ball's resting place at the bottom of its ring to a gap in the same
    # cell, on into the next ring's cell there, and so on; the last gap opens into the goal's
    # cell of the outermost ring.
    rings = [inner] + route + [rim]
    angle = ts
    gaps = {k: [] for k in range(len(route))}
    spokes = {}
    for k in range(len(route)):
        keep = [angle]
        if k == len(route) - 1:
            keep.append(tg)
        sp = spokes_avoiding(keep, rnd.randint(3, 4))
        spokes[k] = sp
        cell = cell_of(angle, sp)
        s0, s1 = sp[cell], sp[(cell + 1) % len(sp)]
        span = (s1 - s0) % two_pi
        # Away from the spokes, and away from where the ball comes in, so it must be turned.
        choices = [s0 + span * f for f in (0.2, 0.35, 0.5, 0.65, 0.8)]
        choices = [a for a in choices if near(a, angle) > 0.35] or choices
        exit_ = rnd.choice(choices)
        gaps[k].append(exit_)
        # Dead ends: a gap from another cell, into a cell of the next ring with no way on.
        others = [i for i in range(len(sp)) if i != cell]
        for i in rnd.sample(others, min(len(others), rnd.randint(1, 2))):
            a0, a1 = sp[i], sp[(i + 1) % len(sp)]
            gaps[k].append(a0 + ((a1 - a0) % two_pi) * rnd.uniform(0.3, 0.7))
        angle = exit_
    # The outermost ring: spokes that keep the last gap and the goal in one cell.
    turn = (tg - angle + math.pi) % two_pi - math.pi
    outer_keep = [angle, tg] + [angle + turn * f for f in (0.25, 0.5, 0.75)]
    spokes[len(route)] = spokes_avoiding(outer_keep, 3)

    walls += ring_with_gaps(inner, [], ROUND_WALL)
    for k, radius in enumerate(route):
        walls += ring_with_gaps(radius, gaps[k], tr)
    walls += ring_with_gaps(rim, [], rim_wall)
    for k, sp in spokes.items():
        r0, r1 = rings[k], rings[k + 1]
        for a in sp:
            walls.append(segment(r0 * math.cos(a), r0 * math.sin(a), r1 * math.cos(a), r1 * math.sin(a), ROUND_WALL,
                                 ROUND_WALL / 2))
    # Inside: rings with gaps and spokes, a maze of its own that the ball never enters.
    radius = inner - room
    while radius > 60:
        walls += ring_with_gaps(radius, [rnd.uniform(0, two_pi) for _ in range(rnd.randint(1, 2))], ROUND_WALL)
        for a in spokes_avoiding([], rnd.randint(2, 3)):
            walls.append(segment(radius * math.cos(a), radius * math.sin(a), (radius + room) * math.cos(a),
                                 (radius + room) * math.sin(a), ROUND_WALL, ROUND_WALL / 2))
        radius -= room
    return walls


# ---- pictures ---------------------------------------------------------------------------------

def wall_art(walls, ox, oy):
    """Walls exactly as their records say: a shadow on the floor, the ink edge of every wall,
    then every face over them, so joints show no seams."""
    polys = [[(x + ox, y + oy) for x, y in corners(w)] for w in walls]

    def poly(pts, fill, grow=0.0, dy=0.0, extra=""):
        return '<polygon points="%s" fill="%s"%s/>' % (" ".join("%s,%s" % (f(x), f(y + dy)) for x, y in pts), fill, extra)

    # The ink edge is a quarter of a thin wall, so its face still shows.
    faces = [[(x + ox, y + oy) for x, y in corners(w, -min(2.5, w["height"] / 4))] for w in walls]
    shadow = "".join(poly(p, WALL_SIDE, dy=5) for p in polys)
    return ('<g opacity="0.28">%s</g>' % shadow + "".join(poly(p, INK) for p in polys)
            + "".join(poly(p, WALL_FACE) for p in faces))


def goal_art(x, y, ball):
    """Where the ball is going: a golden star on a soft round pad, the size of the goal."""
    s = ball / 2.0 + 6
    return (circle(x, y, s * 1.1, PAL["pale"], PAL["light"], 3, 'opacity="0.9"')
            + star(x, y, s, s * 0.45, "#ffd84d", INK, 3.5))


def grid_picture(rel, size, walls, goals, ball):
    w, h = size
    body = rect(0, 0, w, h, 10, FLOOR_TILE, None, 0)
    # A faint pattern of floor tiles.
    for y in range(0, h, 48):
        for x in range((y // 48 % 2) * 24, w, 48):
            body += circle(x + 12, y + 12, 2.5, PAL["pale"], None, 0)
    body += goal_art(goals[0] + w / 2, goals[1] + h / 2, ball)
    body += wall_art(walls, w / 2, h / 2)
    picture(rel, w, h, body)


def round_picture(rel, size, walls, goal, ball):
    w, h = size
    ox, oy = w / 2, h / 2
    rr = min(w, h) / 2.0 - 1
    body = circle(ox, oy, rr, FLOOR_TILE, None, 0)
    for k in range(1, 9):
        body += circle(ox, oy, rr * k / 9.0, "none", PAL["pale"], 2)
    body += circle(ox, oy, 9, PAL["light"], INK, 3)
    body += goal_art(goal[0] + ox, goal[1] + oy, ball)
    body += wall_art(walls, ox, oy)
    picture(rel, w, h, body)


def ball_art(s, fill, dark):
    c = s / 2.0
    r = s * 0.42
    return (circle(c, c, r, fill, INK, s * 0.07) + path(
        "M%s %s A%s %s 0 0 0 %s %s" % (f(c - r * 0.8), f(c + r * 0.35), f(r), f(r), f(c + r * 0.8), f(c + r * 0.35)),
        "none", dark, s * 0.06) + shine(c - r * 0.35, c - r * 0.4, r * 0.28, r * 0.16, 0.7))


def balls():
    picture(FOLDER + "ball1.png", 80, 80, ball_art(80, "#ff6f61", "#c23b3b"))
    picture(FOLDER + "ball2.png", 80, 80, ball_art(80, "#5fb8ff", "#2b6fb8"))
    # The dark doors' ball: small, with a glow round it so it shows in the spotlight. The
    # picture is 60 x 60 and the ball itself 20 across, the size of its body.
    glow = ('<defs><radialGradient id="g"><stop offset="0.3" stop-color="#fff7c2" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#fff7c2" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="30" cy="30" r="30" fill="url(#g)"/>')
    picture(FOLDER + "ball5.png", 60, 60, glow + '<g transform="translate(18 18)">%s</g>' % ball_art(24, "#ffd84d", PAL["dark"]))


def masks():
    """The dark doors' cover shows only inside their maze's frame: white there, black around,
    so the frame itself stays in sight round the dark."""
    for door in (4, 7):
        w, h = GRID_MAZES[door]["size"]
        t = RECT_WALL
        body = rect(0, 0, 1332, 960, 0, "#000000", None, 0) + rect(666 - 170 - w / 2 + t, 480 - h / 2 + t, w - 2 * t,
                                                                    h - 2 * t, 3, WHITE, None, 0)
        picture(FOLDER + "mask%d.png" % door, 1332, 960, body)


def spotlight():
    """The spot round the ball: clear in the middle, soft at the edge, opaque outside. It is
    white so the game's tint gives it the door's colour."""
    body = ('<defs><radialGradient id="s" cx="250" cy="250" r="250" gradientUnits="userSpaceOnUse">'
            '<stop offset="0.34" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#fff" stop-opacity="0.55"/>'
            '<stop offset="0.72" stop-color="#fff" stop-opacity="1"/></radialGradient></defs>'
            '<rect width="500" height="500" fill="url(#s)"/>')
    picture("games/mazes/lightmazes/mask.png", 500, 500, body)


def joystick():
    w, h = 297, 94
    body = rect(4, 10, w - 8, h - 16, 37, PAL["dark"], INK, 6) + rect(4, 4, w - 8, h - 16, 37, PAL["pale"], INK, 6)
    body += rect(40, h / 2 - 12, w - 80, 14, 7, PAL["light"], INK, 4)
    for sx in (1, -1):
        cx = w / 2 + sx * (w / 2 - 26)
        body += path("M%s %s L%s %s L%s %s Z" % (f(cx + sx * 12), f(h / 2 - 5), f(cx - sx * 6), f(h / 2 - 19),
                                                 f(cx - sx * 6), f(h / 2 + 9)), PAL["dark"], INK, 3)
    picture(FOLDER + "joystickbg.png", w, h, body)


def main():
    for tables, make, draw in ((GRID_MAZES, grid_maze, grid_picture), (ROUND_MAZES, round_maze, round_picture),
                               (ROTATING_MAZES, rotating_maze, round_picture)):
        for door, t in sorted(tables.items()):
            for level in (1, 2, 3):
                ball, start, goal = t["balls"][level - 1], t["starts"][level - 1], t["goals"][level - 1]
                walls = make(t["size"], ball, start, goal, level, door * 10 + level)
                if not prove(walls, t["size"], ball, start, goal):
                    raise SystemExit("mazes: maze%d_%d cannot be solved" % (door, level))
                write_json(FOLDER + "maze%d_%d.json" % (door, level), walls)
                draw(FOLDER + "maze%d_%d.png" % (door, level), t["size"], walls, goal, ball)
    balls()
    masks()
    spotlight()
    joystick()


if __name__ == "__main__":
    main()
