"""The masks and bubble of the floor-4 doors that cut their pieces from one picture:

- resource/sortimagemask.png, 960 x 679: the sort game's strip, squeezed to a strip's width.
  White all over but for a slim black edge at the left and right, which the squeeze makes a
  hair's breadth, so neighbouring strips read as strips;
- resource/rotationpuzzle/mask.png, 200 x 200: a tile of the rotation puzzle, a rounded
  square a little inside its cell, so the turning tiles stand apart;
- resource/bubblepuzzle/mask.png, 400 x 400: the bubble puzzle's disc, as wide as the mask;
  resource/bubblepuzzle/bubble.png, 400 x 400: the bubble over a cell, glossy and opaque so
  that the picture under it is hidden until it pops;
- resource/onebyonesquarepuzzle/mask.png, 600 x 600: a tile of the one-by-one puzzle, squeezed
  to a tile's size, a rounded square with a thin black edge.

Masks are grey pictures: white shows, black hides. Output is deterministic."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import FLOORS, INK, WHITE, circle, ellipse, picture, rect, shine  # noqa: E402
from layouts import greyscale  # noqa: E402

PAL = FLOORS[4]
RESOURCE = "games/jigsawpuzzles/resource/"
BLACK = "#000000"


def mask(rel, w, h, body):
    picture(rel, w, h, rect(0, 0, w, h, 0, BLACK, None, 0) + body)
    greyscale(rel)


def sort_mask():
    edge = 6
    mask(RESOURCE + "sortimagemask.png", 960, 679, rect(edge, 0, 960 - 2 * edge, 679, 0, WHITE, None, 0))


def tile_mask(rel, side, inset, corner):
    mask(rel, side, side, rect(inset, inset, side - 2 * inset, side - 2 * inset, corner, WHITE, None, 0))


def bubble():
    mask(RESOURCE + "bubblepuzzle/mask.png", 400, 400, circle(200, 200, 200, WHITE, None, 0))
    body = circle(200, 200, 192, PAL["pale"], INK, 14)
    body += circle(200, 200, 150, "#ffe8f0", None, 0)
    body += circle(200, 200, 192, "none", PAL["light"], 6, 'opacity="0.5"')
    body += shine(135, 120, 52, 26, 0.9) + ellipse(268, 300, 22, 12, WHITE, None, 0, 'opacity="0.7"')
    body += circle(102, 196, 12, WHITE, None, 0, 'opacity="0.8"')
    picture(RESOURCE + "bubblepuzzle/bubble.png", 400, 400, body)


def main():
    sort_mask()
    tile_mask(RESOURCE + "rotationpuzzle/mask.png", 200, 3, 14)
    bubble()
    tile_mask(RESOURCE + "onebyonesquarepuzzle/mask.png", 600, 8, 28)


if __name__ == "__main__":
    main()
