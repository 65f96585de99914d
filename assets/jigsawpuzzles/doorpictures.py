"""The picture sets of two floor-4 doors that play pictures of their own:

- games/jigsawpuzzles/resource/rotationpuzzle/scene<k>.jpg, 700 x 400: the rotation
  puzzle's levels 2 and 3 stretch them over grids of 3 x 2 and 4 x 2 square tiles (600 x 400
  and 800 x 400), so they are drawn between the two. Each has a plain up and down (sky above,
  ground below) and something to know in every tile, so a turned tile looks wrong;
- games/jigsawpuzzles/resource/onebyonesquarepuzzle/image<k>.jpg, 600 x 600: the one-by-one
  puzzle's square pictures, one big subject filling the square, so each of up to 4 x 4 tiles
  shows a part a child can place.

Drawn in the house style with the scenes' helpers; the counts are puzzles.py's. Output is
deterministic."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (ACCENT, CREAM, FLOORS, INK, WHITE, circle, ellipse, f, jpeg_picture, line, path, rect,  # noqa: E402
                 shine, star)
from puzzles import ONE_BY_ONE_IMAGES, ROTATION_SCENES  # noqa: E402
from scenes import SW, cloud, flower, poly, sun  # noqa: E402

PAL = FLOORS[4]
RASP, RASP_DARK, RASP_PALE = PAL["light"], PAL["dark"], PAL["pale"]
SKY = "#9edcf6"
GRASS, GRASS_DARK = "#7bd66b", "#44a85a"
WOOD, WOOD_DARK = "#c98a4b", "#8d5a2b"
YELLOW, SKYBLUE, TEAL, PURPLE = ACCENT["yellow"], ACCENT["sky"], ACCENT["teal"], ACCENT["purple"]
ORANGE = "#ff8a5c"

RW, RH = 700, 400
SQ = 600
ROTATION = "games/jigsawpuzzles/resource/rotationpuzzle/"
ONE_BY_ONE = "games/jigsawpuzzles/resource/onebyonesquarepuzzle/"


def backdrop(w, h, colour):
    return rect(-10, -10, w + 20, h + 20, 0, colour, None, 0)


def ground(w, y, fill, amp=18, phase=0.0, h=None):
    """Rolling ground from y down past the bottom edge."""
    h = h or y + 400
    pts = [(i * w / 8.0, y + math.sin(i * 1.1 + phase) * amp) for i in range(9)]
    d = "M-10 %s " % f(pts[0][1])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += "C%s %s %s %s %s %s " % (f(x0 + 30), f(y0), f(x1 - 30), f(y1), f(x1), f(y1))
    d += "L%s %s L-10 %s Z" % (f(w + 10), f(h + 20), f(h + 20))
    return path(d, fill, INK, SW)


# ---- the rotation set ---------------------------------------------------------------------------

def balloon():
    body = backdrop(RW, RH, SKY) + sun(90, 80, 40) + cloud(560, 70, 0.6) + cloud(250, 150, 0.45)
    body += ground(RW, 310, GRASS, 14, 0.4)
    body += ground(RW, 350, GRASS_DARK, 10, 2.0)
    # A cottage on the hill, and a tree.
    body += rect(90, 262, 90, 70, 6, CREAM, INK, SW) + poly([(78, 270), (135, 222), (192, 270)], RASP_DARK, 8)
    body += rect(122, 292, 26, 40, 10, WOOD, INK, 5)
    body += rect(548, 270, 20, 60, 6, WOOD, INK, SW) + circle(558, 250, 40, GRASS, INK, SW)
    # The balloon: raspberry and white gores, ropes and a basket.
    bx, by, r = 390, 160, 105
    body += path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(bx - r), f(by), f(bx - r), f(by + 80), f(bx - 30), f(by + 120), f(bx), f(by + 140),
        f(bx + 30), f(by + 120), f(bx + r), f(by + 80), f(bx + r), f(by)), RASP, INK, SW)
    body += path("M%s %s A%s %s 0 0 1 %s %s Z" % (f(bx - r), f(by), f(r), f(r), f(bx + r), f(by)), RASP, INK, SW)
    for dx in (-52, 52):
        body += path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
            f(bx), f(by - r), f(bx + dx * 1.1), f(by - 20), f(bx + dx * 0.55), f(by + 128),
            f(bx + dx * 0.3), f(by + 60), f(bx), f(by - r)), WHITE, INK, 5)
    body += line(bx - 22, by + 138, bx - 24, by + 178, INK, 4) + line(bx + 22, by + 138, bx + 24, by + 178, INK, 4)
    body += rect(bx - 32, by + 176, 64, 42, 8, WOOD, INK, SW) + line(bx - 32, by + 192, bx + 32, by + 192, WOOD_DARK, 5)
    body += shine(bx - 60, by - 50, 18, 10, 0.55)
    # Birds flying by.
    for x, y in ((230, 70), (262, 92), (620, 170)):
        body += path("M%d %d q10 -10 20 0 q10 -10 20 0" % (x, y), "none", INK, 5)
    return body


def lighthouse():
    body = backdrop(RW, RH, "#a9e4fb") + sun(610, 70, 38) + cloud(380, 60, 0.55)
    body += path("M-10 250 L710 250 L710 410 L-10 410 Z", "#4fb8e8", INK, SW)
    for y in (285, 330, 372):
        body += path("M-10 %d " % y + " ".join("q25 -14 50 0 t50 0" for _ in range(8)), "none", WHITE, 5)
    # Rocks and the lighthouse, striped, with its lamp and beams.
    body += path("M20 410 C30 320 90 300 140 310 C190 300 250 330 260 410 Z", "#9c8fa6", INK, SW)
    lx = 140
    body += path("M%d 310 L%d 130 L%d 130 L%d 310 Z" % (lx - 44, lx - 30, lx + 30, lx + 44), WHITE, INK, SW)
    for y0, y1 in ((270, 230), (190, 155)):
        w0 = 44 - (310 - y0) * 14 / 180.0
        w1 = 44 - (310 - y1) * 14 / 180.0
        body += path("M%s %d L%s %d L%s %d L%s %d Z" % (f(lx - w0), y0, f(lx - w1), y1, f(lx + w1), y1, f(lx + w0), y0),
                     RASP, INK, 5)
    body += rect(lx - 30, 92, 60, 40, 6, YELLOW, INK, SW) + poly([(lx - 40, 95), (lx, 58), (lx + 40, 95)], RASP_DARK, 6)
    body += path("M%d 100 L%d 70 L%d 125 Z" % (lx + 32, lx + 170, lx + 170), YELLOW, None, 0, 'opacity="0.55"')
    body += path("M%d 100 L%d 70 L%d 125 Z" % (lx - 32, lx - 170, lx - 170), YELLOW, None, 0, 'opacity="0.55"')
    body += rect(lx - 10, 260, 20, 40, 8, WOOD_DARK, INK, 4)
    # A sailing boat and a gull.
    bx = 470
    body += poly([(bx - 90, 262), (bx + 90, 262), (bx + 60, 305), (bx - 60, 305)], WOOD, 8)
    body += line(bx, 262, bx, 130, INK, 7)
    body += poly([(bx + 6, 138), (bx + 80, 250), (bx + 6, 250)], WHITE, 6) + poly([(bx - 6, 150), (bx - 6, 250), (bx - 70, 250)], RASP, 6)
    body += path("M560 150 q14 -14 28 0 q14 -14 28 0", "none", INK, 5)
    body += star(640, 340, 26, 12, ORANGE, INK, 5)
    return body


def train():
    body = backdrop(RW, RH, SKY) + cloud(520, 60, 0.55) + cloud(140, 50, 0.4)
    body += ground(RW, 230, GRASS, 24, 1.0)
    body += rect(-10, 318, RW + 20, 100, 0, GRASS_DARK, INK, SW)
    # Tracks under the train.
    body += rect(-10, 338, RW + 20, 12, 4, WOOD_DARK, INK, 4)
    for x in range(10, RW, 40):
        body += rect(x, 332, 12, 24, 3, WOOD, INK, 3)
    # A tree and a flower on the hill.
    body += rect(612, 160, 22, 80, 6, WOOD, INK, SW) + circle(623, 140, 44, GRASS, INK, SW)
    body += flower(60, 226, 14, YELLOW)
    # The engine: cab, boiler, chimney with puffs; two wagons behind.
    ex = 330
    body += rect(ex, 200, 90, 110, 10, RASP, INK, SW) + rect(ex + 18, 218, 54, 40, 6, SKYBLUE, INK, 5)
    body += poly([(ex - 8, 205), (ex + 98, 205), (ex + 90, 186), (ex, 186)], RASP_DARK, 5)
    body += rect(ex - 130, 240, 132, 70, 30, RASP, INK, SW)
    body += rect(ex - 110, 190, 30, 52, 6, INK, INK, 4) + rect(ex - 118, 180, 46, 16, 6, RASP_DARK, INK, 4)
    for i, (x, y, r) in enumerate(((ex - 95, 150, 22), (ex - 70, 110, 28), (ex - 30, 70, 34))):
        body += circle(x, y, r, WHITE, INK, 5)
    body += poly([(ex - 150, 300), (ex - 130, 260), (ex - 130, 310)], YELLOW, 4, 5)
    for x in (ex - 100, ex - 40, ex + 30):
        body += circle(x, 318, 22, INK, INK, 4) + circle(x, 318, 9, YELLOW, None, 0)
    for wx, fill in ((ex + 110, YELLOW), (ex + 230, TEAL)):
        body += rect(wx, 240, 100, 70, 10, fill, INK, SW) + rect(wx + 14, 252, 72, 28, 6, WHITE, INK, 4)
        body += line(wx - 20, 290, wx, 290, INK, 6)
        for x in (wx + 25, wx + 75):
            body += circle(x, 318, 18, INK, INK, 4) + circle(x, 318, 7, YELLOW, None, 0)
    body += shine(ex - 100, 256, 16, 7, 0.5)
    return body


def snowman():
    body = backdrop(RW, RH, "#2f4f8f")
    rnd = random.Random(11)
    body += circle(600, 70, 44, "#f4ecd0", INK, SW) + circle(585, 60, 9, "#ddd0a8", None, 0)
    for _ in range(34):
        x, y = rnd.uniform(10, 690), rnd.uniform(10, 290)
        body += circle(x, y, rnd.uniform(3, 6), WHITE, None, 0)
    body += ground(RW, 290, WHITE, 16, 0.8)
    # Pine trees on the left and a little house with a lit window.
    for x, s in ((70, 1.0), (150, 0.8)):
        body += rect(x - 10, 290 - 10 * s, 20, 30 * s, 4, WOOD_DARK, INK, 5)
        for k in range(3):
            y = 290 - 30 * s - k * 50 * s
            body += poly([(x - 60 * s + k * 10, y), (x, y - 80 * s), (x + 60 * s - k * 10, y)], GRASS_DARK, 8, 6)
        body += poly([(x - 30 * s, 150 - (1 - s) * 80), (x, 100 + (1 - s) * 40), (x + 30 * s, 150 - (1 - s) * 80)], WHITE, 6, 5)
    body += rect(520, 210, 120, 90, 8, RASP, INK, SW) + poly([(505, 218), (580, 160), (655, 218)], WHITE, 10)
    body += rect(560, 236, 40, 36, 6, YELLOW, INK, 5)
    # The snowman with a hat, a carrot nose, a scarf and buttons.
    sx = 350
    body += circle(sx, 300, 72, WHITE, INK, SW) + circle(sx, 190, 50, WHITE, INK, SW)
    body += rect(sx - 40, 92, 80, 60, 6, INK, INK, 4) + rect(sx - 58, 146, 116, 14, 6, INK, INK, 4)
    body += rect(sx - 40, 136, 80, 10, 2, RASP, None, 0)
    body += circle(sx - 17, 180, 6, INK, None, 0) + circle(sx + 17, 180, 6, INK, None, 0)
    body += poly([(sx, 196), (sx + 46, 204), (sx, 210)], ORANGE, 3, 4)
    body += path("M%d 214 q18 12 36 0" % (sx - 18), "none", INK, 5)
    body += rect(sx - 54, 232, 108, 22, 10, RASP, INK, 5) + rect(sx + 18, 240, 22, 56, 8, RASP, INK, 5)
    for y in (280, 312):
        body += circle(sx, y, 8, INK, None, 0)
    body += line(sx - 66, 280, sx - 130, 230, WOOD_DARK, 7) + line(sx + 66, 280, sx + 130, 236, WOOD_DARK, 7)
    return body


ROTATION_PICTURES = [balloon, lighthouse, train, snowman]


# ---- the one-by-one set ---------------------------------------------------------------------------

def cat():
    body = backdrop(SQ, SQ, "#ffe1a8")
    for x, y in ((70, 80), (520, 110), (90, 500), (530, 520)):
        body += star(x, y, 30, 14, WHITE, INK, 5)
    c = 300
    # Ears, head, cheeks, eyes, nose, whiskers and a bow.
    body += poly([(c - 190, 210), (c - 150, 40), (c - 50, 140)], RASP, 16)
    body += poly([(c + 190, 210), (c + 150, 40), (c + 50, 140)], RASP, 16)
    body += poly([(c - 160, 190), (c - 140, 90), (c - 85, 150)], RASP_PALE, 10, 0)
    body += poly([(c + 160, 190), (c + 140, 90), (c + 85, 150)], RASP_PALE, 10, 0)
    body += ellipse(c, 320, 220, 190, RASP, INK, SW)
    body += ellipse(c, 390, 110, 80, CREAM, INK, SW)
    for dx in (-80, 80):
        body += ellipse(c + dx, 270, 42, 50, WHITE, INK, SW) + circle(c + dx + 8, 280, 22, INK, None, 0)
        body += circle(c + dx + 16, 268, 8, WHITE, None, 0)
    body += poly([(c - 24, 348), (c + 24, 348), (c, 376)], "#ff8fb1", 6, 5)
    body += path("M%d 380 q-10 34 -40 30 M%d 380 q10 34 40 30" % (c, c), "none", INK, 6)
    for dy in (-8, 18):
        body += line(c - 100, 380 + dy, c - 220, 370 + dy * 2, INK, 5) + line(c + 100, 380 + dy, c + 220, 370 + dy * 2, INK, 5)
    body += ellipse(c - 150, 350, 30, 18, "#ff8fb1", None, 0) + ellipse(c + 150, 350, 30, 18, "#ff8fb1", None, 0)
    body += path("M%d 500 L%d 460 L%d 540 Z M%d 500 L%d 460 L%d 540 Z" % (c, c - 90, c - 90, c, c + 90, c + 90), YELLOW, INK, SW)
    body += circle(c, 500, 22, YELLOW, INK, SW)
    body += shine(c - 130, 200, 30, 14, 0.45)
    return body


def ice_cream():
    body = backdrop(SQ, SQ, "#bfe9fb")
    rnd = random.Random(3)
    for _ in range(26):
        x, y = rnd.uniform(20, 580), rnd.uniform(20, 580)
        body += rect(x, y, 18, 8, 3, rnd.choice([RASP, YELLOW, TEAL, PURPLE]), None, 0, 'transform="rotate(%d %s %s)"'
                     % (rnd.randrange(0, 180), f(x), f(y)))
    c = 300
    # The cone with its criss-cross, three scoops, cream drips and a cherry.
    cone = [(c - 120, 330), (c + 120, 330), (c, 585)]
    body += poly(cone, "#f0b767", 14)
    hatch = "".join(line(c + k * 40 - 150, 330, c + k * 40 + 30, 600, "#c47f2d", 5) +
                    line(c - k * 40 + 150, 330, c - k * 40 - 30, 600, "#c47f2d", 5) for k in range(-3, 4))
    body += '<clipPath id="cone"><path d="M%d 336 L%d 336 L%d 575 Z"/></clipPath><g clip-path="url(#cone)">%s</g>' % (
        c - 112, c + 112, c, hatch)
    body += ellipse(c - 80, 300, 100, 86, "#8fe0c2", INK, SW)
    body += ellipse(c + 80, 300, 100, 86, "#fff4c2", INK, SW)
    body += ellipse(c, 200, 110, 94, RASP, INK, SW)
    body += line(c, 106, c + 30, 40, INK, 6) + circle(c, 100, 30, "#e8214f", INK, SW) + shine(c - 10, 90, 9, 6, 0.7)
    for x, y in ((c - 40, 190), (c + 50, 230), (c + 10, 160), (c - 100, 300), (c + 110, 290)):
        body += rect(x, y, 16, 7, 3, YELLOW, None, 0)
    body += shine(c - 50, 160, 30, 14, 0.5) + shine(c - 120, 270, 22, 10, 0.4) + shine(c + 50, 270, 22, 10, 0.5)
    return body


def flower_pot():
    body = backdrop(SQ, SQ, "#e9f7d6")
    body += rect(-10, 470, SQ + 20, 140, 0, "#c9a27a", INK, SW)
    body += path("M-10 470 L610 470", "none", INK, SW)
    # A window frame behind, a pot with three flowers, a ladybird and a butterfly.
    body += rect(380, 60, 180, 200, 10, SKYBLUE, INK, SW) + line(470, 60, 470, 260, INK, 6) + line(380, 160, 560, 160, INK, 6)
    body += sun(420, 105, 22)
    body += poly([(170, 360), (430, 360), (400, 540), (200, 540)], ORANGE, 14)
    body += rect(150, 340, 300, 50, 12, "#ff6f3c", INK, SW)
    for x, y, r, colour in ((210, 160, 40, RASP), (300, 110, 46, YELLOW), (390, 190, 40, PURPLE)):
        body += line(x, y + r, 300, 345, INK, 14) + line(x, y + r, 300, 345, GRASS_DARK, 6)
        body += flower(x, y, r, colour, stem=False)
    body += ellipse(240, 290, 50, 20, GRASS, INK, 5, 'transform="rotate(-30 240 290)"')
    body += ellipse(360, 290, 50, 20, GRASS, INK, 5, 'transform="rotate(30 360 290)"')
    lx, ly = 250, 440
    body += circle(lx, ly, 30, "#e8214f", INK, 6) + line(lx, ly - 30, lx, ly + 30, INK, 5)
    for dx, dy in ((-12, -8), (12, 6), (-10, 14)):
        body += circle(lx + dx, ly + dy, 5, INK, None, 0)
    body += circle(lx, ly - 34, 12, INK, None, 0)
    bx, by = 110, 120
    body += ellipse(bx - 26, by, 26, 22, TEAL, INK, 5) + ellipse(bx + 26, by, 26, 22, TEAL, INK, 5) + ellipse(bx, by, 8, 30, INK, None, 0)
    body += shine(260, 400, 26, 10, 0.5)
    return body


def owl():
    body = backdrop(SQ, SQ, "#3b3f8f")
    rnd = random.Random(8)
    for _ in range(24):
        body += circle(rnd.uniform(10, 590), rnd.uniform(10, 330), rnd.uniform(2, 4), WHITE, None, 0)
    body += circle(500, 90, 50, "#f4ecd0", INK, SW)
    # The branch, the owl with big eyes, wings and feet, and leaves.
    body += path("M-10 470 C150 440 400 500 610 450 L610 490 C400 540 150 480 -10 510 Z", WOOD, INK, SW)
    for x, y in ((80, 470), (520, 455)):
        body += ellipse(x, y - 24, 40, 18, GRASS, INK, 5, 'transform="rotate(-20 %d %d)"' % (x, y - 24))
    c = 300
    body += poly([(c - 150, 150), (c - 110, 60), (c - 60, 130)], "#b07a4b", 12)
    body += poly([(c + 150, 150), (c + 110, 60), (c + 60, 130)], "#b07a4b", 12)
    body += ellipse(c, 300, 170, 190, "#b07a4b", INK, SW)
    body += ellipse(c, 360, 100, 110, CREAM, INK, SW)
    for k in range(3):
        for j in range(3 - k % 2):
            body += path("M%d %d q12 12 24 0" % (c - 40 + j * 30 + (k % 2) * 15, 320 + k * 36), "none", "#d6b48d", 5)
    body += ellipse(c - 160, 320, 40, 100, "#8d5a2b", INK, SW) + ellipse(c + 160, 320, 40, 100, "#8d5a2b", INK, SW)
    for dx in (-62, 62):
        body += circle(c + dx, 210, 58, WHITE, INK, SW) + circle(c + dx, 214, 30, INK, None, 0) + circle(c + dx + 10, 202, 10, WHITE, None, 0)
        body += circle(c + dx, 210, 70, "none", YELLOW, 10)
    body += poly([(c - 18, 258), (c + 18, 258), (c, 296)], YELLOW, 5, 5)
    for dx in (-50, 50):
        body += path("M%d 476 l-12 20 M%d 476 l0 22 M%d 476 l12 20" % (c + dx, c + dx, c + dx), "none", ORANGE, 8)
    body += shine(c - 90, 160, 24, 12, 0.4)
    return body


ONE_BY_ONE_PICTURES = [cat, ice_cream, flower_pot, owl]


def main():
    assert len(ROTATION_PICTURES) == ROTATION_SCENES and len(ONE_BY_ONE_PICTURES) == ONE_BY_ONE_IMAGES
    for k, draw in enumerate(ROTATION_PICTURES, 1):
        jpeg_picture(ROTATION + "scene%d.jpg" % k, RW, RH, draw())
    for k, draw in enumerate(ONE_BY_ONE_PICTURES, 1):
        jpeg_picture(ONE_BY_ONE + "image%d.jpg" % k, SQ, SQ, draw())


if __name__ == "__main__":
    main()
