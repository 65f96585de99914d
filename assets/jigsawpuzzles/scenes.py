"""The floor-4 picture set: games/jigsawpuzzles/jigsawspackage/scene<k>.jpg, 960 x 679, the
pictures the classic jigsaw cuts, the hidden number puzzle uncovers and the other floor-4
games slice, turn and bubble.

Six cheerful scenes a child knows at a glance (a farm, the seaside, a garden, under the
sea, a rocket in space, a birthday party), drawn in the house style: flat fills, thick
rounded outlines in the one ink, a white gloss on shiny things and floor 4's raspberry in
every scene. Each scene fills the whole picture with big, distinct shapes, so every piece
of a 6 x 5 grid still shows something to match. Output is deterministic."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (ACCENT, CREAM, FLOORS, INK, WHITE, circle, ellipse, f, jpeg_picture, line, path, rect,  # noqa: E402
                 rounded_polygon, shine, star)

W, H = 960, 679
OUT = "games/jigsawpuzzles/jigsawspackage/"
PAL = FLOORS[4]
RASP, RASP_DARK, RASP_PALE = PAL["light"], PAL["dark"], PAL["pale"]
SKY = "#9edcf6"
GRASS, GRASS_DARK = "#7bd66b", "#44a85a"
SAND = "#ffd98a"
WOOD, WOOD_DARK = "#c98a4b", "#8d5a2b"
YELLOW, SKYBLUE, TEAL, PURPLE = ACCENT["yellow"], ACCENT["sky"], ACCENT["teal"], ACCENT["purple"]
SW = 7  # the outline of a scene's things


def poly(pts, fill, r=10, sw=SW):
    return path(rounded_polygon(pts, r), fill, INK, sw)


def sun(cx, cy, r):
    rays = "".join(line(cx + math.cos(math.radians(a)) * r * 1.3, cy + math.sin(math.radians(a)) * r * 1.3,
                        cx + math.cos(math.radians(a)) * r * 1.7, cy + math.sin(math.radians(a)) * r * 1.7, INK, 16)
                   + line(cx + math.cos(math.radians(a)) * r * 1.3, cy + math.sin(math.radians(a)) * r * 1.3,
                          cx + math.cos(math.radians(a)) * r * 1.7, cy + math.sin(math.radians(a)) * r * 1.7, YELLOW, 7)
                   for a in range(0, 360, 45))
    face = (circle(cx - r * 0.32, cy - r * 0.1, r * 0.09, INK, None, 0) + circle(cx + r * 0.32, cy - r * 0.1, r * 0.09, INK, None, 0)
            + path("M%s %s Q%s %s %s %s" % (f(cx - r * 0.35), f(cy + r * 0.25), f(cx), f(cy + r * 0.55), f(cx + r * 0.35),
                                            f(cy + r * 0.25)), "none", INK, 6)
            + ellipse(cx - r * 0.55, cy + r * 0.22, r * 0.14, r * 0.09, "#ffa07a", None, 0)
            + ellipse(cx + r * 0.55, cy + r * 0.22, r * 0.14, r * 0.09, "#ffa07a", None, 0))
    return rays + circle(cx, cy, r, YELLOW, INK, SW) + face


def cloud(cx, cy, s):
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx - 80 * s), f(cy + 20 * s),
        f(cx - 110 * s), f(cy + 20 * s), f(cx - 100 * s), f(cy - 30 * s), f(cx - 60 * s), f(cy - 22 * s),
        f(cx - 50 * s), f(cy - 70 * s), f(cx + 20 * s), f(cy - 70 * s), f(cx + 30 * s), f(cy - 30 * s),
        f(cx + 80 * s), f(cy - 50 * s), f(cx + 110 * s), f(cy + 10 * s), f(cx + 80 * s), f(cy + 20 * s),
        f(cx + 40 * s), f(cy + 26 * s), f(cx - 40 * s), f(cy + 26 * s), f(cx - 80 * s), f(cy + 20 * s)))
    return path(d, WHITE, INK, SW)


def flower(cx, cy, r, petal, stem=True):
    out = ""
    if stem:
        out += line(cx, cy + r, cx, cy + r * 3.2, INK, 14) + line(cx, cy + r, cx, cy + r * 3.2, GRASS_DARK, 6)
        out += ellipse(cx + r * 0.8, cy + r * 2.3, r * 0.7, r * 0.32, GRASS, INK, 5)
    for a in range(0, 360, 72):
        px, py = cx + math.cos(math.radians(a - 90)) * r * 0.95, cy + math.sin(math.radians(a - 90)) * r * 0.95
        out += circle(px, py, r * 0.62, petal, INK, 5)
    return out + circle(cx, cy, r * 0.55, YELLOW, INK, 5)


def tree(cx, base, s, fruit=None):
    trunk = rect(cx - 22 * s, base - 150 * s, 44 * s, 150 * s, 10 * s, WOOD, INK, SW)
    crown = (circle(cx - 60 * s, base - 190 * s, 70 * s, GRASS, INK, SW) + circle(cx + 60 * s, base - 190 * s, 70 * s, GRASS, INK, SW)
             + circle(cx, base - 250 * s, 85 * s, GRASS, INK, SW))
    # Paint over the inner outlines so the crown reads as one cloud of leaves.
    crown += (circle(cx - 60 * s, base - 190 * s, 64 * s, GRASS, None, 0) + circle(cx + 60 * s, base - 190 * s, 64 * s, GRASS, None, 0)
              + circle(cx, base - 250 * s, 79 * s, GRASS, None, 0))
    out = trunk + crown
    if fruit:
        for dx, dy in ((-70, -200), (40, -280), (70, -170), (-20, -220), (-40, -300)):
            out += circle(cx + dx * s, base + dy * s, 15 * s, fruit, INK, 5) + shine(cx + dx * s - 5 * s, base + dy * s - 5 * s, 4 * s, 3 * s, 0.7)
    return out


def hills(y, fill, amp=40, phase=0.0):
    pts = []
    for i in range(13):
        x = i * W / 12.0
        pts.append((x, y + math.sin(i * 0.9 + phase) * amp))
    d = "M0 %s " % f(pts[0][1])
    for i in range(1, len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        d += "C%s %s %s %s %s %s " % (f(x0 + 25), f(y0), f(x1 - 25), f(y1), f(x1), f(y1))
    d += "L%d %d L0 %d Z" % (W + 20, H + 20, H + 20)
    return path(d, fill, INK, SW)


def sky(colour=SKY):
    return rect(-10, -10, W + 20, H + 20, 0, colour, None, 0)


# ---- the scenes ---------------------------------------------------------------------------------

def farm():
    body = sky() + sun(120, 110, 56) + cloud(430, 100, 0.9) + cloud(760, 70, 0.7)
    body += hills(360, GRASS, 30, 0.3)
    # The barn: raspberry walls under a dark roof, a white cross door and a round loft window.
    body += poly([(500, 300), (640, 190), (780, 300), (780, 560), (500, 560)], RASP, 12)
    body += poly([(478, 318), (640, 168), (802, 318), (782, 332), (640, 204), (498, 332)], RASP_DARK, 8)
    body += rect(585, 420, 110, 140, 8, WHITE, INK, SW)
    body += line(585, 420, 695, 560, INK, 7) + line(695, 420, 585, 560, INK, 7)
    body += circle(640, 300, 34, CREAM, INK, SW) + line(640, 268, 640, 332, INK, 6) + line(608, 300, 672, 300, INK, 6)
    body += shine(540, 340, 20, 10, 0.35)
    # The fence along the front, with a tree and a hen in the yard.
    body += tree(180, 520, 1.0, RASP)
    for x in range(20, 960, 70):
        body += poly([(x, 600), (x, 520), (x + 20, 500), (x + 40, 520), (x + 40, 600)], CREAM, 5, 6)
    body += rect(-10, 540, W + 20, 22, 6, CREAM, INK, 6)
    body += path("M0 620 L960 620 L960 700 L0 700 Z", GRASS_DARK, INK, SW)
    # A hen: white body, raspberry comb, yellow beak and legs.
    hx, hy = 860, 470
    body += line(hx - 12, hy + 40, hx - 12, hy + 70, INK, 8) + line(hx + 12, hy + 40, hx + 12, hy + 70, INK, 8)
    body += ellipse(hx, hy, 62, 48, WHITE, INK, SW) + circle(hx + 44, hy - 44, 30, WHITE, INK, SW)
    body += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (hx + 30, hy - 70, hx + 44, hy - 100, hx + 52, hy - 72, hx + 66, hy - 92, hx + 64, hy - 64),
                 RASP, INK, 5)
    body += poly([(hx + 70, hy - 48), (hx + 96, hy - 40), (hx + 70, hy - 30)], YELLOW, 3, 5)
    body += circle(hx + 50, hy - 50, 5, INK, None, 0) + path("M%d %d q-30 -10 -40 20" % (hx - 10, hy - 6), "none", INK, 6)
    for x, c in ((330, YELLOW), (410, RASP_PALE), (920, YELLOW)):
        body += flower(x, 640, 14, c, stem=False)
    return body


def seaside():
    body = sky("#a9e4fb") + sun(840, 100, 54) + cloud(200, 90, 0.8) + cloud(520, 130, 0.6)
    # The sea with its waves, and a sailboat out on it.
    body += path("M-10 300 L970 300 L970 470 L-10 470 Z", "#4fb8e8", INK, SW)
    for y in (340, 400):
        d = "M-10 %d " % y + " ".join("q30 -18 60 0 t60 0" for _ in range(9))
        body += path(d, "none", WHITE, 6)
    body += poly([(520, 290), (700, 290), (670, 330), (550, 330)], WOOD, 8)
    body += line(610, 290, 610, 140, INK, 8)
    body += poly([(616, 150), (700, 270), (616, 270)], WHITE, 6) + poly([(604, 160), (604, 270), (530, 270)], RASP, 6)
    # The beach: sand, a striped umbrella, a castle with a flag, a ball and a starfish.
    body += path("M-10 440 C200 400 420 460 640 430 C800 410 900 430 970 420 L970 700 L-10 700 Z", SAND, INK, SW)
    body += line(250, 600, 250, 350, INK, 10) + line(250, 600, 250, 350, CREAM, 4)
    stripes = [RASP, WHITE, RASP, WHITE, RASP]
    for i, colour in enumerate(stripes):
        a0, a1 = 180 + i * 36, 180 + (i + 1) * 36
        p0 = (250 + 170 * math.cos(math.radians(a0)), 360 + 110 * math.sin(math.radians(a0)))
        p1 = (250 + 170 * math.cos(math.radians(a1)), 360 + 110 * math.sin(math.radians(a1)))
        body += path("M250 360 L%s %s A170 110 0 0 1 %s %s Z" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), colour, INK, 6)
    cx = 620
    body += rect(cx - 110, 520, 220, 110, 10, "#f3c067", INK, SW)
    for dx in (-110, -30, 50):
        body += rect(cx + dx, 470, 60, 70, 6, "#f3c067", INK, SW)
    body += rect(cx - 30, 580, 60, 50, 28, WOOD_DARK, INK, 6)
    body += line(cx + 80, 470, cx + 80, 410, INK, 6) + poly([(cx + 83, 410), (cx + 130, 425), (cx + 83, 440)], RASP, 4, 5)
    body += circle(840, 590, 48, WHITE, INK, SW)
    body += path("M792 590 A48 48 0 0 1 840 542 L840 590 Z", RASP, INK, 5) + path("M888 590 A48 48 0 0 1 840 638 L840 590 Z", SKYBLUE, INK, 5)
    body += shine(822, 568, 12, 7, 0.6)
    body += star(110, 600, 52, 24, "#ff8a5c", INK, SW)
    return body


def garden():
    body = sky() + sun(110, 100, 50) + cloud(820, 90, 0.8)
    body += hills(330, GRASS, 26, 1.2)
    # A cottage with a raspberry roof, a door and a window with curtains.
    body += rect(560, 250, 300, 260, 10, CREAM, INK, SW)
    body += poly([(530, 270), (710, 120), (890, 270)], RASP, 14)
    body += rect(620, 370, 80, 140, 36, RASP_DARK, INK, SW) + circle(684, 445, 7, YELLOW, INK, 4)
    body += rect(740, 320, 90, 80, 8, SKYBLUE, INK, SW) + line(785, 320, 785, 400, INK, 6) + line(740, 360, 830, 360, INK, 6)
    body += rect(800, 140, 40, 80, 4, RASP_DARK, INK, SW)
    # The flower bed, a butterfly and a watering can.
    body += path("M-10 560 C200 530 600 540 970 560 L970 700 L-10 700 Z", GRASS_DARK, INK, SW)
    for i, (x, c) in enumerate(((80, RASP), (170, YELLOW), (260, PURPLE), (350, RASP), (440, WHITE), (900, RASP))):
        body += flower(x, 440 + (i % 2) * 30, 26, c)
    bx, by = 300, 220
    body += ellipse(bx - 40, by - 20, 40, 34, RASP, INK, SW) + ellipse(bx + 40, by - 20, 40, 34, RASP, INK, SW)
    body += ellipse(bx - 30, by + 30, 28, 24, YELLOW, INK, SW) + ellipse(bx + 30, by + 30, 28, 24, YELLOW, INK, SW)
    body += ellipse(bx, by, 12, 48, INK, None, 0)
    body += path("M%d %d q-10 -30 -30 -34 M%d %d q10 -30 30 -34" % (bx - 4, by - 44, bx + 4, by - 44), "none", INK, 5)
    wx, wy = 470, 600
    body += path("M%d %d L%d %d L%d %d" % (wx + 60, wy - 40, wx + 130, wy - 90, wx + 150, wy - 84), "none", INK, 16)
    body += path("M%d %d L%d %d L%d %d" % (wx + 60, wy - 40, wx + 130, wy - 90, wx + 150, wy - 84), "none", SKYBLUE, 8)
    body += rect(wx - 60, wy - 70, 130, 100, 18, SKYBLUE, INK, SW)
    body += path("M%d %d C%d %d %d %d %d %d" % (wx - 40, wy - 70, wx - 40, wy - 130, wx + 50, wy - 130, wx + 50, wy - 70), "none", INK, 8)
    body += shine(wx - 30, wy - 50, 14, 8, 0.6)
    return body


def under_the_sea():
    body = rect(-10, -10, W + 20, H + 20, 0, "#3a9ad9", None, 0)
    body += path("M-10 -10 L970 -10 L970 60 C800 90 600 40 400 70 C200 100 100 50 -10 70 Z", "#6cc3ef", None, 0)
    # Sand, seaweed and coral along the bottom, and a treasure chest.
    body += path("M-10 580 C200 540 500 600 700 560 C820 540 900 560 970 550 L970 700 L-10 700 Z", SAND, INK, SW)
    for x, h in ((60, 260), (110, 200), (880, 280), (930, 200)):
        d = "M%d 600 C%d %d %d %d %d %d C%d %d %d %d %d %d" % (x, x - 40, 600 - h * 0.3, x + 40, 600 - h * 0.6, x, 600 - h * 0.8,
                                                             x - 30, 600 - h * 0.9, x + 10, 600 - h, x, 600 - h)
        body += path(d, "none", INK, 26) + path(d, "none", TEAL, 14)
    for x in (300, 350):
        body += path("M%d 600 L%d 500 M%d 540 L%d 500 M%d 560 L%d 520" % (x, x, x, x - 30, x, x + 30), "none", INK, 22)
        body += path("M%d 600 L%d 500 M%d 540 L%d 500 M%d 560 L%d 520" % (x, x, x, x - 30, x, x + 30), "none", RASP, 12)
    cx = 640
    body += rect(cx - 80, 520, 160, 90, 10, WOOD, INK, SW) + path("M%d 520 C%d 460 %d 460 %d 520 Z" % (cx - 80, cx - 80, cx + 80, cx + 80), WOOD_DARK, INK, SW)
    body += rect(cx - 14, 510, 28, 34, 6, YELLOW, INK, 5)
    # Fish: a big raspberry one, a yellow one and a little striped one.
    def fish(x, y, s, fill, stripe=None, left=False):
        k = -1 if left else 1
        tail = poly([(x - 70 * s * k, y), (x - 120 * s * k, y - 40 * s), (x - 120 * s * k, y + 40 * s)], fill, 8)
        out = tail + ellipse(x, y, 80 * s, 50 * s, fill, INK, SW)
        if stripe:
            out += path("M%s %s Q%s %s %s %s" % (f(x - 20 * s * k), f(y - 46 * s), f(x - 2 * s * k), f(y), f(x - 20 * s * k), f(y + 46 * s)),
                        "none", stripe, 10)
        out += circle(x + 42 * s * k, y - 10 * s, 11 * s, WHITE, INK, 4) + circle(x + 45 * s * k, y - 10 * s, 5 * s, INK, None, 0)
        out += shine(x + 10 * s * k, y - 24 * s, 16 * s, 7 * s, 0.5)
        return out
    body += fish(300, 200, 1.3, RASP, RASP_PALE)
    body += fish(720, 160, 1.0, YELLOW, "#ff8a5c", left=True)
    body += fish(560, 360, 0.8, "#ff8a5c", WHITE)
    # An octopus waving from the right.
    ox, oy = 820, 380
    for i in range(5):
        a = -60 + i * 30
        x1 = ox + math.sin(math.radians(a)) * 90
        d = "M%s %s Q%s %s %s %s" % (f(ox + (i - 2) * 22), f(oy + 40), f(x1 + 20), f(oy + 110), f(x1), f(oy + 150))
        body += path(d, "none", INK, 30) + path(d, "none", PURPLE, 16)
    body += ellipse(ox, oy, 80, 76, PURPLE, INK, SW)
    body += circle(ox - 26, oy - 10, 12, WHITE, INK, 4) + circle(ox + 26, oy - 10, 12, WHITE, INK, 4)
    body += circle(ox - 24, oy - 8, 5, INK, None, 0) + circle(ox + 28, oy - 8, 5, INK, None, 0)
    body += path("M%d %d q20 18 40 0" % (ox - 20, oy + 22), "none", INK, 6) + shine(ox - 30, oy - 46, 18, 9, 0.5)
    for x, y, r in ((420, 90, 14), (450, 50, 9), (160, 400, 16), (190, 350, 10), (700, 280, 12)):
        body += circle(x, y, r, "#cdeefc", INK, 4) + shine(x - r * 0.3, y - r * 0.3, r * 0.3, r * 0.2, 0.8)
    return body


def space():
    body = rect(-10, -10, W + 20, H + 20, 0, "#2c2150", None, 0)
    rnd = random.Random(5)
    for _ in range(40):
        x, y = rnd.uniform(10, 950), rnd.uniform(10, 670)
        body += circle(x, y, rnd.uniform(2, 4), WHITE, None, 0)
    for x, y, r in ((90, 80, 22), (880, 610, 18), (520, 60, 16), (300, 600, 20)):
        body += star(x, y, r, r * 0.45, YELLOW, INK, 5)
    # The moon with craters, a ringed planet and a small blue one.
    body += circle(800, 150, 95, "#f4ecd0", INK, SW)
    for dx, dy, r in ((-30, -20, 20), (30, 30, 14), (10, -50, 10), (-40, 40, 12)):
        body += circle(800 + dx, 150 + dy, r, "#ddd0a8", INK, 5)
    body += ellipse(170, 470, 150, 40, "none", INK, 20) + ellipse(170, 470, 150, 40, "none", YELLOW, 8)
    body += circle(170, 470, 90, "#ff8a5c", INK, SW)
    body += path("M92 440 Q170 420 250 450", "none", "#ffb08c", 14) + path("M86 500 Q170 480 255 505", "none", "#ffb08c", 14)
    body += path("M20 470 A150 40 0 0 0 320 470", "none", INK, 20) + path("M20 470 A150 40 0 0 0 320 470", "none", YELLOW, 8)
    body += shine(130, 420, 22, 11, 0.45)
    body += circle(740, 520, 50, SKYBLUE, INK, SW) + path("M700 500 Q740 520 780 490", "none", TEAL, 12) + shine(722, 500, 12, 7, 0.5)
    # The rocket, raspberry and white, with a round window and a flame.
    rx, ry = 480, 360
    body += path("M%d %d C%d %d %d %d %d %d Z" % (rx - 40, ry + 150, rx - 30, ry + 240, rx + 30, ry + 240, rx + 40, ry + 150), YELLOW, INK, SW)
    body += path("M%d %d C%d %d %d %d %d %d Z" % (rx - 22, ry + 150, rx - 16, ry + 200, rx + 16, ry + 200, rx + 22, ry + 150), "#ff8a5c", None, 0)
    body += poly([(rx - 70, ry + 60), (rx - 130, ry + 160), (rx - 60, ry + 150)], RASP_DARK, 10)
    body += poly([(rx + 70, ry + 60), (rx + 130, ry + 160), (rx + 60, ry + 150)], RASP_DARK, 10)
    body += path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" % (
        rx, ry - 210, rx - 90, ry - 120, rx - 80, ry + 60, rx - 66, ry + 160,
        rx + 66, ry + 160, rx + 80, ry + 60, rx + 90, ry - 120), WHITE, INK, SW)
    body += path("M%d %d C%d %d %d %d %d %d Q%d %d %d %d C%d %d %d %d %d %d Z" % (
        rx - 60, ry - 110, rx - 40, ry - 170, rx - 20, ry - 195, rx, ry - 210,
        rx + 20, ry - 195, rx + 40, ry - 170, rx + 60, ry - 110, rx + 30, ry - 126, rx, ry - 126), RASP, INK, 6)
    body += circle(rx, ry - 20, 42, SKYBLUE, INK, SW) + shine(rx - 14, ry - 34, 12, 7, 0.7)
    body += rect(rx - 66, ry + 90, 132, 26, 8, RASP, INK, 6)
    return body


def party():
    body = rect(-10, -10, W + 20, H + 20, 0, "#fff0c9", None, 0)
    # Bunting across the top and balloons on strings.
    body += path("M-10 40 Q480 140 970 40", "none", INK, 6)
    for i in range(11):
        t = (i + 0.5) / 11.0
        x = -10 + 980 * t
        y = 40 + 100 * 4 * t * (1 - t) * 0.98
        colour = (RASP, YELLOW, SKYBLUE, TEAL)[i % 4]
        body += poly([(x - 30, y - 4), (x + 30, y - 4), (x, y + 56)], colour, 6, 6)
    for x, y, colour in ((110, 230, RASP), (210, 190, SKYBLUE), (820, 200, YELLOW), (890, 270, TEAL)):
        body += path("M%d %d Q%d %d %d %d" % (x, y + 70, x + 20, y + 160, x - 10, y + 260), "none", INK, 4)
        body += ellipse(x, y, 56, 70, colour, INK, SW) + poly([(x - 10, y + 78), (x + 10, y + 78), (x, y + 64)], colour, 3, 5)
        body += shine(x - 20, y - 30, 14, 9, 0.55)
    # The table with the birthday cake, candles lit, and two presents.
    body += rect(-10, 560, W + 20, 140, 0, "#f7b6cd", INK, SW)
    for x in range(40, 960, 120):
        body += circle(x, 560, 16, RASP_PALE, INK, 5)
    cx = 480
    body += ellipse(cx, 560, 200, 30, WHITE, INK, SW)
    body += rect(cx - 160, 430, 320, 120, 22, RASP, INK, SW)
    body += path("M%d 470 q40 30 80 0 t80 0 t80 0 t80 0" % (cx - 160), "none", WHITE, 12)
    body += rect(cx - 110, 330, 220, 110, 20, RASP_PALE, INK, SW)
    body += path("M%d 360 q27 22 55 0 t55 0 t55 0 t55 0" % (cx - 110), "none", WHITE, 10)
    for dx in (-60, 0, 60):
        body += rect(cx + dx - 9, 270, 18, 60, 6, SKYBLUE, INK, 5)
        body += path("M%d 262 C%d 250 %d 232 %d 220 C%d 232 %d 250 %d 262 Z" % (cx + dx, cx + dx - 14, cx + dx - 6, cx + dx,
                                                                          cx + dx + 6, cx + dx + 14, cx + dx), YELLOW, INK, 5)
    for x, w, h, box, ribbon in ((150, 150, 130, TEAL, YELLOW), (790, 130, 150, YELLOW, RASP)):
        body += rect(x - w / 2, 560 - h + 40, w, h, 10, box, INK, SW)
        body += rect(x - 14, 560 - h + 40, 28, h, 4, ribbon, INK, 5)
        body += ellipse(x - 26, 560 - h + 30, 26, 16, ribbon, INK, 5) + ellipse(x + 26, 560 - h + 30, 26, 16, ribbon, INK, 5)
    for x, y, colour in ((330, 250, TEAL), (640, 240, RASP), (380, 150, YELLOW), (600, 170, SKYBLUE), (700, 330, YELLOW)):
        body += rect(x, y, 16, 8, 3, colour, None, 0)
    return body


SCENES = [farm, seaside, garden, under_the_sea, space, party]


def main():
    for k, scene in enumerate(SCENES, 1):
        jpeg_picture(OUT + "scene%d.jpg" % k, W, H, scene())


if __name__ == "__main__":
    main()
