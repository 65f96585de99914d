"""Colour as reference, the demo book's colouring page: a drawing for each country of the
book's country table (countries.py) whose areas the child paints with the palette's
colours, copying the small coloured reference on the country panel; the caterpillar is a
series, its first beads painted, the rest for the child to carry on. Everything goes to
resource/books/demo/colour/.

For every drawing, in drawings/: <country>.json, the vector drawing the app paints (its areas
in drawing order, each with the palette position it must end with, in the format of
src/core/libs/vectorimporter.md) and <country>.png, the outline drawn over it from the same
shapes, with the parts that are not for painting (ropes, the caterpillar's head) already
drawn. Beside them the palette's background palette.png and the two rings of a palette
button, ring.png (plain, never seen) and ringselected.png.

Every area must be reachable: each has points that no later area covers, and a finger there
paints it; every colour id is a palette position; a series is shorter than its drawing.
These are proved before anything is written.

The page itself, the scene "colourpage", is written into the book's scenes.xml by demo.py,
which asks scene() for it and runs art() with its own art. The country panel (flagbg.png)
and the flags are those countries.py draws for every activity of the book."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from kit import CREAM, INK, WHITE, circle, ellipse, f, path, picture, rect, shine, write_text  # noqa: E402

BOOK = "resource/books/demo/"
FOLDER = "colour/"
DRAWINGS = FOLDER + "drawings/"
CANVAS_W, CANVAS_H = 600, 450
OUTLINE = 8
# Where the drawing stands on the game area: the middle of the canvas, a little low.
LEFT, TOP = 650, 500

# The palette, from position 1; two columns, five rows.
PALETTE = ["#e63946", "#ff8c1a", "#ffc433", "#00c888", "#036c3e",
           "#7fd3f7", "#2a5bd7", "#cf5da8", "#a8703b", "#ffffff"]
RED, ORANGE, YELLOW, GREEN, DARKGREEN, SKY, BLUE, PURPLE, BROWN, WHITE_ID = range(1, 11)
MENU_W, MENU_H = 250, 520
RING = 90
# A series area's own colour id: none of the palette's, so a drawing left alone counts as right.
SERIES_ID = 12


# ---- shapes as point lists ------------------------------------------------------------------

def ellipse_pts(cx, cy, rx, ry, n=40, a0=0, a1=360):
    closed = abs(a1 - a0) >= 360
    steps = n if closed else n + 1
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(steps)]


def rect_pts(x, y, w, h, r=0):
    if r <= 0:
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    out = []
    for cx, cy, a in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        out += ellipse_pts(cx, cy, r, r, 6, a, a + 90)
    return out


def clip(points, nx, ny, c):
    """The part of a convex polygon where nx * x + ny * y <= c (Sutherland-Hodgman)."""
    out = []
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        dp, dq = nx * p[0] + ny * p[1] - c, nx * q[0] + ny * q[1] - c
        if dp <= 0:
            out.append(p)
        if (dp <= 0) != (dq <= 0):
            t = dp / (dp - dq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i, (xi, yi) in enumerate(poly):
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < xi + (y - yi) * (xj - xi) / (yj - yi):
            hit = not hit
        j = i
    return hit


def d_of(poly):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in poly) + " Z"


class Drawing:
    def __init__(self, country, serie=None):
        self.country = country
        self.serie = serie
        self.areas = []   # (colour id or None, [polygons])
        self.lines = ""   # outline-only parts, drawn after the areas' outlines

    def area(self, colour, *polygons):
        self.areas.append((colour, [list(p) for p in polygons]))

    def prove(self):
        assert self.areas, self.country
        if self.serie is not None:
            assert 1 <= self.serie < len(self.areas), "%s: the series leaves nothing to paint" % self.country
        for i, (colour, polygons) in enumerate(self.areas):
            assert colour is None or 1 <= colour <= len(PALETTE) or colour == SERIES_ID, (self.country, i)
            # The palette's white would look like "leave it alone" in the reference.
            assert colour != WHITE_ID, (self.country, i)
            # Some point of the area that no later area covers: a finger there paints it.
            xs = [x for p in polygons for x, _ in p]
            ys = [y for p in polygons for _, y in p]
            free = 0
            for gx in range(21):
                for gy in range(21):
                    x = min(xs) + (max(xs) - min(xs)) * (gx + 0.5) / 21
                    y = min(ys) + (max(ys) - min(ys)) * (gy + 0.5) / 21
                    if any(inside(p, x, y) for p in polygons) and not any(
                            inside(q, x, y) for _, later in self.areas[i + 1:] for q in later):
                        free += 1
            assert free >= 4, "%s: area %d is hidden by the areas over it" % (self.country, i + 1)
            for p in polygons:
                assert all(0 <= x <= CANVAS_W and 0 <= y <= CANVAS_H for x, y in p), (self.country, i)

    def write(self):
        self.prove()
        doc = {"vectordrawing": 1, "width": CANVAS_W, "height": CANVAS_H, "areas": []}
        defs, body = "", ""
        for i, (colour, polygons) in enumerate(self.areas):
            entry = {}
            if colour is not None:
                entry["colorId"] = colour
            entry["polygons"] = [[round(v, 1) for pt in p for v in pt] for p in polygons]
            doc["areas"].append(entry)
            # An area's line is hidden where a later area lies over it, as its paint is.
            later = [q for _, more in self.areas[i + 1:] for q in more]
            mask = ""
            if later:
                defs += ('<mask id="m%d" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                         '<rect width="%d" height="%d" fill="#fff"/>%s</mask>' % (
                             i, CANVAS_W, CANVAS_H, CANVAS_W, CANVAS_H, "".join(path(d_of(q), "#000", None, 0) for q in later)))
                mask = 'mask="url(#m%d)"' % i
            body += "".join(path(d_of(p), "none", INK, OUTLINE, mask) for p in polygons)
        write_text(BOOK + DRAWINGS + self.country + ".json", json.dumps(doc, separators=(",", ":")) + "\n")
        picture(BOOK + DRAWINGS + self.country + ".png", CANVAS_W, CANVAS_H, "<defs>%s</defs>" % defs + body + self.lines)


# ---- the drawings ---------------------------------------------------------------------------

def balloon():
    """Spain: a hot-air balloon of three gores over a basket, a sun and two clouds."""
    d = Drawing("spain")
    d.area(YELLOW, ellipse_pts(95, 90, 50, 50))
    env = ellipse_pts(300, 170, 140, 140, 48, 150, 390) + [(345, 330), (255, 330)]
    d.area(BLUE, clip(env, 1, 0, 250))
    d.area(YELLOW, clip(clip(env, -1, 0, -250), 1, 0, 350))
    d.area(RED, clip(env, -1, 0, -350))
    d.area(BROWN, rect_pts(262, 370, 76, 56, 10))
    # The ropes, and two clouds that are not for painting.
    d.lines = path("M258 330 L270 370 M342 330 L330 370 M300 330 L300 370", "none", INK, 6)
    for cx, cy in ((490, 100), (520, 300)):
        puffs = ((cx - 40, cy + 6, 34, 26), (cx, cy - 10, 42, 34), (cx + 40, cy + 6, 30, 24))
        d.lines += "".join(ellipse(x, y, rx, ry, WHITE, INK, 6) for x, y, rx, ry in puffs)
        d.lines += "".join(ellipse(x, y, rx - 6, ry - 6, WHITE, None, 0) for x, y, rx, ry in puffs)
    return d


def boat():
    """Brazil: a sailing boat with two sails and a pennant on a blue sea, under the sun."""
    d = Drawing("brazil")
    d.area(YELLOW, ellipse_pts(100, 86, 46, 46))
    waves = [(0, 330)] + [(x, 330 + (14 if (x // 50) % 2 else -6)) for x in range(50, 600, 50)] + [(600, 330)]
    d.area(SKY, waves + [(600, 424), (578, 444), (22, 444), (0, 424)])
    d.area(RED, [(150, 300), (450, 300), (400, 370), (200, 370)])
    d.area(GREEN, [(292, 80), (292, 286), (170, 286)])
    d.area(ORANGE, [(308, 110), (308, 286), (420, 286)])
    d.area(GREEN, [(300, 40), (356, 54), (300, 68)])
    d.lines = path("M300 40 L300 300", "none", INK, OUTLINE) + "".join(
        circle(x, 336, 10, "none", INK, 5) for x in (260, 300, 340))
    return d


BEADS = [(70 + 56 * i, 250 + 34 * math.sin(i * 0.9), 40) for i in range(8)]


def caterpillar():
    """Japan: the series. Eight beads of a caterpillar, the first three painted in a random
    row of colours that the child carries on; the head is drawn and is not for painting."""
    d = Drawing("japan", serie=3)
    for x, y, r in BEADS:
        d.area(SERIES_ID, ellipse_pts(x, y, r, r, 36))
    hx, hy = BEADS[-1][0] + 62, BEADS[-1][1] - 26
    head = circle(hx, hy, 46, "#ffe38a", INK, OUTLINE) + shine(hx - 14, hy - 20, 12, 6, 0.55)
    head += circle(hx - 14, hy - 6, 7, INK, None, 0) + circle(hx + 16, hy - 6, 7, INK, None, 0)
    head += path("M%s %s Q%s %s %s %s" % (f(hx - 14), f(hy + 16), f(hx), f(hy + 28), f(hx + 16), f(hy + 16)),
                 "none", INK, 5)
    head += path("M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (
        f(hx - 18), f(hy - 42), f(hx - 30), f(hy - 80), f(hx - 42), f(hy - 86),
        f(hx + 18), f(hy - 42), f(hx + 28), f(hy - 80), f(hx + 42), f(hy - 86)), "none", INK, 6)
    head += circle(hx - 44, hy - 88, 8, "#ff528d", INK, 4) + circle(hx + 44, hy - 88, 8, "#ff528d", INK, 4)
    feet = "".join(path("M%s %s l-6 22 M%s %s l6 22" % (f(x - 14), f(y + r - 6), f(x + 14), f(y + r - 6)),
                        "none", INK, 6) for x, y, r in BEADS)
    d.lines = feet + head
    return d


DRAWING_ORDER = [balloon, boat, caterpillar]


# ---- the palette ----------------------------------------------------------------------------

def palette_pictures():
    # The palette's card, its right side off the screen's edge. The picture is centred on the
    # palette's origin, and the buttons reach 235 above it and 155 below: the card fills the
    # picture's upper part around them.
    top, bottom = MENU_H / 2 - 265, MENU_H / 2 + 185
    picture(BOOK + FOLDER + "palette.png", MENU_W, MENU_H,
            rect(6, top, MENU_W + 40, bottom - top, 40, CREAM, INK, 8) + shine(60, top + 28, 30, 8, 0.5, -4))
    c = RING / 2
    picture(BOOK + FOLDER + "ring.png", RING, RING, circle(c, c, 38, "none", INK, 6))
    picture(BOOK + FOLDER + "ringselected.png", RING, RING,
            circle(c, c, 41, "none", WHITE, 10) + circle(c, c, 41, "none", INK, 4) + circle(c, c, 46, "none", INK, 3))


# ---- the page -------------------------------------------------------------------------------

def scene():
    """The colouring page's scene element, as lines of scenes.xml."""
    import demo
    drawings = ['<drawing id="%s"%s/>' % (d().country, ' serielength="%d"' % d().serie if d().serie else "")
                for d in DRAWING_ORDER]
    buttons = "".join('<button color="%s"/>' % c for c in PALETTE)
    body = [('<item type="game" id="colourgame" gamemodule="paintandcolor.colourasreference" left="666" top="480" '
             'width="1332" height="960" actions="gameCompleted:(playFX,[],[cheer])">'),
            '\t<sound><file id="snap" iscommonresource="1">sound/gamesnap.mp3</file>'
            '<file id="gameok" iscommonresource="1">sound/gameok.mp3</file>'
            '<file id="gamecompleted" iscommonresource="1">sound/magicspell.mp3</file>'
            '<file id="wrong" iscommonresource="1">sound/gamewrong.mp3</file></sound>',
            '\t<drawings path="%s" left="%d" top="%d" width="%d" height="%d">%s</drawings>' % (
                DRAWINGS, LEFT, TOP, CANVAS_W, CANVAS_H, "".join(drawings)),
            '\t<menu><menubg width="%d" height="%d">%spalette.png</menubg>' % (MENU_W, MENU_H, FOLDER)
            + '<basebutton width="%d" height="%d">%sring.png</basebutton>' % (RING, RING, FOLDER)
            + '<basebuttonselected width="%d" height="%d">%sringselected.png</basebuttonselected>' % (RING, RING, FOLDER)
            + '<buttons>%s</buttons></menu>' % buttons,
            '\t<reference/>',
            '</item>']
    backdrop = ['<item type="image" id="coloursky" left="666" top="480" width="1700" height="%d">skyday.png</item>'
                % demo.SKY_H,
                '<item type="image" id="colourhills" left="500" top="%d" width="%d" height="%d">hills.png</item>'
                % (1000 - demo.HILLS_H / 2 + 40, demo.HILLS_W, demo.HILLS_H)]
    return demo.activity_page_scene("colourpage", "colourpage1", "colourgame", "colourbackdrop", backdrop, body)


def art():
    palette_pictures()
    for make in DRAWING_ORDER:
        make().write()
