"""The picture word search's pictures in games/crosswords/resource/: the cell base, the speech
balloon the words are listed in, the three glow pieces of a trace, and the item pictures the
levels name (the shared icons at 120 x 120).

The glow pieces are white so the game's tint colours them: piece 1 rings a single cell; piece
2 is the rounded end of a trace, open to the right (the game turns it for the other end and
for other directions); piece 3 is the straight middle, edge to edge, so pieces 134 units apart
join without a seam (the round caps of the lines fall outside the picture and are cut off).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from icons import NAMES, icon  # noqa: E402
from kit import CREAM, FLOORS, INK, WHITE, path, picture, rect, shine  # noqa: E402

OUT = "games/crosswords/resource/"
GLOW = 190
BAND = 150        # the glow's height: a cell (120) and some
STROKE = 14


def cellbase():
    pal = FLOORS[1]
    body = rect(5, 9, 110, 106, 24, pal["light"], INK, 6) + rect(5, 5, 110, 104, 24, WHITE, INK, 6)
    body += shine(30, 20, 14, 5, 0.5, -10)
    picture(OUT + "cellbase.png", 120, 120, body)


def balloon():
    w, h = 415, 362
    tail_x = 0.4 * w
    d = ("M60 12 H355 Q403 12 403 60 V262 Q403 310 355 310 H%s L%s %s L%s 310 H60 Q12 310 12 262 V60 Q12 12 60 12 Z"
         % (tail_x + 34, tail_x, h - 4, tail_x - 10))
    shade = ("M60 22 H355 Q403 22 403 70 V262 Q403 318 355 318 H%s L%s %s L%s 318 H60 Q12 318 12 262 V70 Z"
             % (tail_x + 34, tail_x, h - 4, tail_x - 10))
    body = path(shade, "#d9efe4", INK, 8) + path(d, WHITE, INK, 8) + shine(70, 40, 28, 8, 0.4, -6)
    picture(OUT + "balloon.png", w, h, body)


def glow():
    top, bottom = (GLOW - BAND) / 2.0 + STROKE / 2.0, (GLOW + BAND) / 2.0 - STROKE / 2.0
    r = (bottom - top) / 2.0
    ring = rect(STROKE / 2.0 + 13, top, GLOW - STROKE - 26, bottom - top, r * 0.8, "none", WHITE, STROKE)
    picture(OUT + "glowrect1.png", GLOW, GLOW, ring)
    end = path("M%s %s H%s M%s %s H%s M%s %s A%s %s 0 0 0 %s %s" % (
        20 + r, top, GLOW, 20 + r, bottom, GLOW, 20 + r, top, r, r, 20 + r, bottom), "none", WHITE, STROKE)
    picture(OUT + "glowrect2.png", GLOW, GLOW, end)
    middle = path("M0 %s H%s M0 %s H%s" % (top, GLOW, bottom, GLOW), "none", WHITE, STROKE)
    picture(OUT + "glowrect3.png", GLOW, GLOW, middle)


def items():
    """The pictures the levels name (puzzles.py writes the levels first)."""
    import re
    from kit import DATA
    with open(os.path.join(DATA, OUT, "puzzles.xml"), encoding="utf-8") as fh:
        used = sorted(set(re.findall(r"<item>items/(\w+)\.png</item>", fh.read())))
    for name in used:
        assert name in NAMES, name
        picture(OUT + "items/%s.png" % name, 120, 120, icon(name))


def main():
    cellbase()
    balloon()
    glow()
    items()


if __name__ == "__main__":
    main()
