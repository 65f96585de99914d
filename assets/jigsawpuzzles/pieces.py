"""Jigsaw geometry of floor 4: the piece shapes of a grid over the 960 x 679 picture.

Every inner edge between two cells carries one round tab, pushed into one of the two
cells; edges on the picture's border stay straight. A tab is drawn from a fixed profile
scaled by the grid's tab unit (the smaller side of a cell), so the tabs of a grid all have
one size whatever its cells' proportions, and it is nudged along its edge a little, per
edge, from the grid's own seed: the same grid always comes out the same.

A piece is its cell with the tabs of its four edges. Its box (the layout's item) is the
cell grown by the tab depth and a margin on every side, so the box's centre is the cell's
centre and a piece dropped on its own place is nearer to it than to any other."""
import math
import random

PICTURE_W, PICTURE_H = 960, 679
# The tab profile relative to the edge's middle, in tab units: (along, out) points of
# cubic segments, each three points after the start (0, 0) of the neck's left side.
TAB_DEPTH = 0.28
_NECK = 0.10
PROFILE = [
    ((-0.05, 0.06), (-0.23, 0.09), (-0.15, 0.20)),
    ((-0.10, 0.27), (-0.05, TAB_DEPTH), (0.0, TAB_DEPTH)),
    ((0.05, TAB_DEPTH), (0.10, 0.27), (0.15, 0.20)),
    ((0.23, 0.09), (0.05, 0.06), (_NECK, 0.0)),
]
MARGIN = 6  # beyond the tab's tip, for the outline's stroke


class Grid:
    """The shapes of a grid of columns x rows cells over the picture."""

    def __init__(self, columns, rows, seed=None, outward=False):
        """outward: every tab points away from the middle row and column instead of either
        way at random, so the middle pieces have no holes and the others one a side at most."""
        self.columns, self.rows = columns, rows
        self.cw, self.ch = PICTURE_W / float(columns), PICTURE_H / float(rows)
        self.unit = min(self.cw, self.ch)
        rnd = random.Random(seed if seed is not None else columns * 100 + rows)

        def sign(k, count):
            away = 1 if k > count / 2.0 else -1
            choice = rnd.choice((1, -1))
            return away if outward else choice

        # For every inner edge: which way its tab points (+1 down / right, -1 up / left) and
        # where along the edge its middle lies, as a share of the edge.
        self.h_edges = {}  # (row below the edge, column), rows 1..rows-1
        self.v_edges = {}  # (row, column right of the edge), columns 1..columns-1
        for r in range(1, rows):
            for c in range(columns):
                self.h_edges[(r, c)] = (sign(r, rows), 0.5 + rnd.uniform(-0.06, 0.06))
        for r in range(rows):
            for c in range(1, columns):
                self.v_edges[(r, c)] = (sign(c, columns), 0.5 + rnd.uniform(-0.06, 0.06))

    @property
    def reach(self):
        """How far a tab stands out of its cell, stroke margin included."""
        return TAB_DEPTH * self.unit + MARGIN

    def cell_centre(self, r, c):
        return ((c + 0.5) * self.cw, (r + 0.5) * self.ch)

    def box(self, r, c):
        """(left, top, width, height) of the piece's box: its centre and size, tabs included."""
        x, y = self.cell_centre(r, c)
        return (x, y, self.cw + 2 * self.reach, self.ch + 2 * self.reach)

    # -- edges as cubic segments --------------------------------------------------------------

    def _edge(self, p0, p1, tab):
        """The segments from p0 to p1: [(c1, c2, end)], with a tab when tab = (sign, share)."""
        if tab is None:
            return [(p0, p1, p1)]
        sign, share = tab
        dx, dy = p1[0] - p0[0], p1[1] - p0[1]
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        # The canonical normal: down for a horizontal edge drawn left to right, right for a
        # vertical edge drawn top to bottom.
        nx, ny = -uy, ux
        if abs(nx) + abs(ny) and (ny < 0 or nx < 0):
            nx, ny = -nx, -ny
        mx, my = p0[0] + dx * share, p0[1] + dy * share

        def at(along, out):
            a, o = along * self.unit, out * self.unit * sign
            return (mx + ux * a + nx * o, my + uy * a + ny * o)

        start = at(-_NECK, 0)
        segs = [(p0, start, start)]
        for c1, c2, end in PROFILE:
            segs.append((at(*c1), at(*c2), at(*end)))
        segs.append((p1, p1, p1))
        return segs

    def h_edge(self, r, c):
        """The edge above row r in column c, left to right."""
        y = r * self.ch
        return self._edge((c * self.cw, y), ((c + 1) * self.cw, y), self.h_edges.get((r, c)))

    def v_edge(self, r, c):
        """The edge left of column c in row r, top to bottom."""
        x = c * self.cw
        return self._edge((x, r * self.ch), (x, (r + 1) * self.ch), self.v_edges.get((r, c)))

    @staticmethod
    def _reverse(segs, start):
        """The same curve drawn the other way; start is where segs begin."""
        points = [start] + [s[2] for s in segs]
        out = []
        for i in range(len(segs) - 1, -1, -1):
            c1, c2, _ = segs[i]
            out.append((c2, c1, points[i]))
        return out

    def outline_segments(self, r, c):
        """The piece's outline, clockwise from its top-left corner."""
        x0, y0 = c * self.cw, r * self.ch
        x1, y1 = x0 + self.cw, y0 + self.ch
        segs = list(self.h_edge(r, c))
        segs += self.v_edge(r, c + 1)
        segs += self._reverse(self.h_edge(r + 1, c), (x0, y1))
        segs += self._reverse(self.v_edge(r, c), (x0, y0))
        return (x0, y0), segs

    def piece_path(self, r, c, dx=0.0, dy=0.0):
        """SVG path data of the piece, moved by (dx, dy)."""
        (sx, sy), segs = self.outline_segments(r, c)
        d = ["M%.2f %.2f" % (sx + dx, sy + dy)]
        for c1, c2, end in segs:
            d.append("C%.2f %.2f %.2f %.2f %.2f %.2f" % (c1[0] + dx, c1[1] + dy, c2[0] + dx, c2[1] + dy,
                                                        end[0] + dx, end[1] + dy))
        return " ".join(d) + " Z"

    def cut_lines(self):
        """SVG path data of every inner edge: the lines a child sees between the pieces."""
        d = []
        for r in range(1, self.rows):
            for c in range(self.columns):
                d.append(self._open_path((c * self.cw, r * self.ch), self.h_edge(r, c)))
        for r in range(self.rows):
            for c in range(1, self.columns):
                d.append(self._open_path((c * self.cw, r * self.ch), self.v_edge(r, c)))
        return " ".join(d)

    @staticmethod
    def _open_path(start, segs):
        d = ["M%.2f %.2f" % start]
        for c1, c2, end in segs:
            d.append("C%.2f %.2f %.2f %.2f %.2f %.2f" % (c1[0], c1[1], c2[0], c2[1], end[0], end[1]))
        return " ".join(d)

    def extent(self, r, c):
        """(xmin, ymin, xmax, ymax) of the piece's shape, its tabs' control points included."""
        (sx, sy), segs = self.outline_segments(r, c)
        xs, ys = [sx], [sy]
        for seg in segs:
            for p in seg:
                xs.append(p[0])
                ys.append(p[1])
        return (min(xs), min(ys), max(xs), max(ys))
