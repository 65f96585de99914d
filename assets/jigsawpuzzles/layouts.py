"""The classic jigsaw's layouts and the hidden number puzzle's tiles, from the shapes of
pieces.py:

- games/jigsawpuzzles/layouts/layout<C>x<R>.xml for every grid a classic door plays (C
  columns, R rows): the picture's size, the tray's scale and slot pitch, and one item per
  piece, row by row from the top-left (its box's centre and size, tabs included);
- layouts/outlines<C>x<R>.png: the cut lines and the border at 960 x 679, drawn in the ink's
  inverse, because the board shows the outline with its colours inverted at half opacity;
- masks/<C>x<R>/mask<i>.png: each piece's shape, white on black, at its box's size. Mask i
  belongs to item N - i + 1, so mask 1 is the bottom-right piece's;
- resource/hiddenpuzzle/layout3x3.xml and tile<i>.png: nine tiles in the 3 x 3 shapes, each
  box centred so that the number the game puts at its cell's mark position stands in the
  middle of the tile; dots<n>.png, n dots at twice the size the number marks show them.

Output is deterministic: the shapes come from each grid's own seed."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import CREAM, FLOORS, INK, WHITE, circle, f, path, picture, shine, write_text  # noqa: E402
from pieces import PICTURE_H, PICTURE_W, TAB_DEPTH, Grid  # noqa: E402

PAL = FLOORS[4]
LAYOUTS = "games/jigsawpuzzles/layouts/"
MASKS = "games/jigsawpuzzles/masks/"
HIDDEN = "games/jigsawpuzzles/resource/hiddenpuzzle/"
# Every grid the classic doors play (columns, rows); puzzles.py names them level by level.
GRIDS = [(2, 2), (3, 2), (3, 3), (4, 3), (4, 4), (5, 4), (6, 4), (6, 5)]
# The tray: 205 wide (the board's band), a piece in it at most this wide and high.
TRAY_BOX = 206
TRAY_PIECE_W, TRAY_PIECE_H = 184, 184
SLOT_GAP = 12
OUTLINE_STROKE = 5


def inverse(colour):
    return "#%02x%02x%02x" % tuple(255 - int(colour[i:i + 2], 16) for i in (1, 3, 5))


def tray(grid):
    """(initscale, piecewidth): the scale that fits a piece's box in the tray, and the pitch."""
    _, _, w, h = grid.box(0, 0)
    scale = round(min(TRAY_PIECE_W / w, TRAY_PIECE_H / h), 3)
    return scale, int(round(h * scale + SLOT_GAP))


def items(grid):
    return [grid.box(r, c) for r in range(grid.rows) for c in range(grid.columns)]


def layout_xml(grid, name):
    scale, pitch = tray(grid)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<layout>",
             '  <puzzle width="%d" height="%d" rows="%d" columns="%d" initscale="%s" piecewidth="%d">'
             % (PICTURE_W, PICTURE_H, grid.rows, grid.columns, f(scale), pitch),
             '    <outlines width="%d" height="%d">%s</outlines>' % (PICTURE_W, PICTURE_H, name),
             "    <pieces>"]
    for left, top, w, h in items(grid):
        lines.append('      <item left="%s" top="%s" width="%s" height="%s"/>' % (f(left), f(top), f(w), f(h)))
    lines += ["    </pieces>", "  </puzzle>", '  <piecesbox width="%d" left="1020"/>' % TRAY_BOX, "</layout>"]
    return "\n".join(lines) + "\n"


def pixel_box(left, top, w, h):
    """The box in whole pixels, rounded as the app's cutter rounds it."""
    x0, x1 = math.floor(left - w / 2 + 0.5), math.floor(left + w / 2 + 0.5)
    y0, y1 = math.floor(top - h / 2 + 0.5), math.floor(top + h / 2 + 0.5)
    return x0, y0, x1 - x0, y1 - y0


def greyscale(rel):
    """Rewrites a rasterised picture as an 8-bit grey PNG (masks read luminance)."""
    from PIL import Image
    full = os.path.join(os.path.dirname(__file__), "..", "..", "data", rel)
    Image.open(full).convert("L").save(full + ".tmp.png", optimize=True)
    os.replace(full + ".tmp.png", full)


def mask(grid, r, c, rel):
    x0, y0, w, h = pixel_box(*grid.box(r, c))
    body = '<rect width="%d" height="%d" fill="#000000"/>' % (w, h)
    body += path(grid.piece_path(r, c, -x0, -y0), WHITE, None, 0)
    picture(rel, w, h, body)
    greyscale(rel)


def outline(grid, rel):
    ink = inverse(INK)
    body = path(grid.cut_lines(), "none", ink, OUTLINE_STROKE)
    m = OUTLINE_STROKE / 2.0
    body += '<rect x="%s" y="%s" width="%s" height="%s" rx="4" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(m), f(m), f(PICTURE_W - 2 * m), f(PICTURE_H - 2 * m), ink, OUTLINE_STROKE)
    picture(rel, PICTURE_W, PICTURE_H, body)


def grid_of(columns, rows):
    # The hidden number puzzle shares the 3 x 3 shapes; pointing their tabs outward leaves
    # every tile room in its middle for its number.
    return Grid(columns, rows, outward=(columns, rows) == (3, 3))


def classic():
    for columns, rows in GRIDS:
        grid = grid_of(columns, rows)
        stem = "%dx%d" % (columns, rows)
        write_text(LAYOUTS + "layout%s.xml" % stem, layout_xml(grid, "outlines%s.png" % stem))
        outline(grid, LAYOUTS + "outlines%s.png" % stem)
        n = columns * rows
        cells = [(r, c) for r in range(rows) for c in range(columns)]
        for i in range(1, n + 1):
            r, c = cells[n - i]  # mask i is item N - i + 1's
            mask(grid, r, c, MASKS + "%s/mask%d.png" % (stem, i))


# ---- the hidden number puzzle -----------------------------------------------------------------

# Where the game puts a cell's number, from its tile's centre (its box's centre), cell by cell.
MARKS = [(35, 3), (0, 0), (35, -35), (0, 30), (0, -10), (0, -60), (-35, 3), (0, 0), (-35, -35)]
TILE_FILLS = [CREAM, PAL["pale"], CREAM, PAL["pale"], CREAM, PAL["pale"], CREAM, PAL["pale"], CREAM]
TILE_STROKE = 7


def mark_spot(grid, r, c):
    """Where a cell's number goes: the middle of what its neighbours' tabs leave of it. A
    number with its dots stands from 45 above to 66 below its origin."""
    hole_x = TAB_DEPTH * grid.unit
    dx = (-1 if c == 0 else 1 if c == grid.columns - 1 else 0) * hole_x / 2
    dy = (-1 if r == 0 else 1 if r == grid.rows - 1 else 0) * hole_x / 2 - 10
    return dx, dy


def hidden_boxes(grid):
    """Each cell's tile box: centred so that the game's mark position lands on the cell's
    spot for its number, and wide enough for the shape with its tabs."""
    out = []
    for i, (r, c) in enumerate((r, c) for r in range(3) for c in range(3)):
        cx, cy = grid.cell_centre(r, c)
        sx, sy = mark_spot(grid, r, c)
        mx, my = MARKS[i]
        bx, by = cx + sx - mx, cy + sy - my
        x0, y0, x1, y1 = grid.extent(r, c)
        m = TILE_STROKE
        # Whole sizes, so the tile is drawn at its picture's own size.
        hw = math.ceil(max(bx - x0, x1 - bx) + m)
        hh = math.ceil(max(by - y0, y1 - by) + m)
        out.append((r, c, bx, by, 2 * hw, 2 * hh))
    return out


def tile(grid, r, c, box, fill, rel):
    x0, y0, w, h = pixel_box(*box)
    d = grid.piece_path(r, c, -x0, -y0)
    body = path(d, fill, INK, TILE_STROKE)
    cx, cy = grid.cell_centre(r, c)
    body += shine(cx - x0 - grid.cw * 0.28, cy - y0 - grid.ch * 0.3, grid.cw * 0.1, grid.ch * 0.05, 0.6, -14)
    picture(rel, w, h, body)


def dots_picture(n, rel):
    """n raspberry dots, in one row up to five and in two rows above that, at 189 x 71."""
    w, h = 189, 71
    rows = [n] if n <= 5 else [(n + 1) // 2, n // 2]
    r = 13 if len(rows) == 1 else 12
    body = ""
    for k, count in enumerate(rows):
        y = h / 2.0 if len(rows) == 1 else (h / 2.0 - 17 if k == 0 else h / 2.0 + 17)
        step = 34
        x0 = w / 2.0 - step * (count - 1) / 2.0
        for j in range(count):
            x = x0 + step * j
            body += circle(x, y, r, PAL["light"], INK, 4) + shine(x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.18, 0.6)
    picture(rel, w, h, body)


def hidden():
    grid = grid_of(3, 3)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<layout>",
             '  <puzzle left="%s" top="%s" width="%d" height="%d" rows="3" columns="3">'
             % (f(PICTURE_W / 2.0), f(PICTURE_H / 2.0), PICTURE_W, PICTURE_H), "    <pieces>"]
    for i, (r, c, bx, by, w, h) in enumerate(hidden_boxes(grid)):
        name = "tile%d.png" % (i + 1)
        lines.append('      <item left="%s" top="%s" width="%s" height="%s">%s</item>' % (f(bx), f(by), f(w), f(h), name))
        tile(grid, r, c, (bx, by, w, h), TILE_FILLS[i], HIDDEN + name)
    lines += ["    </pieces>", "  </puzzle>", "</layout>"]
    write_text(HIDDEN + "layout3x3.xml", "\n".join(lines) + "\n")
    for n in range(1, 10):
        dots_picture(n, HIDDEN + "dots%d.png" % n)


def main():
    classic()
    hidden()


if __name__ == "__main__":
    main()
