"""The story picture that the tutorial and the end-of-app screen share, resource/tutorial/: the
cats' living room (wall, window and wooden floor), the nine things in it that vanish in
the story, the four floor families, the three naughty grey cats and Pellick, the story's
guide, with the layer file. Every item stands in the part of the canvas every screen shape
shows (x 26..1306, y 105..855)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (ACCENT, BLUSH, CREAM, FLOORS, INK, WHITE, circle, ellipse, f, line, path, picture,  # noqa: E402
                 rect, rounded_polygon, shine, star)
from layers import image, write_layer  # noqa: E402
import figures  # noqa: E402

T = "resource/tutorial/"
W, H = 1332, 960
FLOOR_Y = 660


def room():
    wall, stripe = "#fff1dc", "#ffe6c2"
    body = rect(0, 0, W, H, 0, wall, None, 0)
    for x in range(0, W, 90):
        body += rect(x + 30, 0, 30, FLOOR_Y, 0, stripe, None, 0)
    # The window, with sky and clouds, in the middle of the wall.
    body += rect(520, 180, 300, 220, 26, "#b7a07c", INK, 8) + rect(540, 200, 260, 180, 16, "#bfe8fb", INK, 6)
    for cx, cy, s in ((610, 260, 1.0), (730, 320, 0.7)):
        body += "".join(ellipse(cx + dx * s, cy + dy * s, rx * s, ry * s, WHITE, None, 0)
                        for dx, dy, rx, ry in ((0, 0, 40, 18), (-28, 6, 26, 14), (30, 6, 28, 15), (4, -12, 24, 16)))
    body += line(670, 200, 670, 380, INK, 6) + line(540, 290, 800, 290, INK, 6)
    body += rect(510, 390, 320, 22, 10, "#c9a57a", INK, 6)
    # Skirting board and the wooden floor.
    body += rect(0, FLOOR_Y - 18, W, 24, 0, "#e3b98a", INK, 6)
    body += rect(0, FLOOR_Y, W, H - FLOOR_Y, 0, "#e9b27a", None, 0)
    for i, y in enumerate(range(FLOOR_Y + 50, H, 60)):
        body += line(0, y, W, y, "#d49a5e", 5)
        for k in range(6):
            x = (k * 250 + (i % 2) * 125) % W
            body += line(x, y - 60, x, y, "#d49a5e", 4)
    body += line(0, FLOOR_Y, W, FLOOR_Y, INK, 6)
    # The round rug the cats stand on.
    body += ellipse(666, 790, 470, 74, "#b13e1f", INK, 8) + ellipse(666, 790, 410, 56, "#fd5d28", None, 0)
    body += ellipse(666, 790, 330, 38, "#ffdccc", None, 0, 'opacity="0.55"')
    picture(T + "background.png", W, H, body)


def lamp():
    b = (path("M30 16 L120 16 L140 110 L10 110 Z", ACCENT["yellow"], INK, 8) + shine(52, 40, 16, 8, 0.5, -10)
         + rect(70, 110, 12, 190, 6, "#8a6fd1", INK, 6) + ellipse(75, 306, 52, 16, "#5b44a0", INK, 7))
    return 150, 330, b


def clock():
    b = circle(70, 72, 60, FLOORS[1]["light"], INK, 8) + circle(70, 72, 46, WHITE, INK, 6)
    for i in range(12):
        a = math.radians(i * 30)
        b += circle(70 + 36 * math.cos(a), 72 + 36 * math.sin(a), 3, INK, None, 0)
    b += line(70, 72, 70, 44, INK, 7) + line(70, 72, 92, 82, INK, 6) + circle(70, 72, 6, ACCENT["pink"], INK, 4)
    b += circle(30, 18, 12, FLOORS[1]["light"], INK, 6) + circle(110, 18, 12, FLOORS[1]["light"], INK, 6)
    return 140, 140, b


def plant():
    b = ""
    for a, c in ((-40, FLOORS[1]["dark"]), (-10, FLOORS[1]["light"]), (25, FLOORS[1]["dark"]), (50, FLOORS[1]["light"]), (5, "#4fd6a0")):
        b += '<g transform="rotate(%s 85 140)">%s</g>' % (f(a), path("M85 140 C55 100 60 40 85 14 C110 40 115 100 85 140 Z", c, INK, 6))
    b += path("M38 140 L132 140 L118 222 L52 222 Z", "#e9795a", INK, 8) + rect(30, 128, 110, 24, 8, "#fd5d28", INK, 7)
    # Wide enough for the leaves that lean out.
    return 230, 230, '<g transform="translate(30 0)">%s</g>' % b


def frame():
    b = rect(8, 8, 164, 134, 14, "#c46c02", INK, 8) + rect(26, 26, 128, 98, 6, "#fff0c4", INK, 5)
    cat, (x0, y0, x1, y1) = figures.cat_body(figures.look_of("vessa"), eyes="eyes_happy")
    k = 0.2
    b += '<g transform="translate(90 %s) scale(%s)">%s</g>' % (f(122), f(k), cat)
    b += rect(26, 26, 128, 98, 6, "none", INK, 5)
    return 180, 150, b


def yarn():
    b = circle(52, 46, 38, ACCENT["pink"], INK, 7)
    for d in ("M22 30 Q52 50 82 36", "M18 52 Q52 70 86 54", "M34 14 Q48 46 38 82", "M62 10 Q74 44 66 82"):
        b += path(d, "none", "#c93a6e", 5)
    b += path("M86 60 C100 70 104 84 96 88", "none", "#c93a6e", 5) + shine(38, 30, 10, 5, 0.5)
    return 110, 92, b


def shelf():
    """The shelf on the right wall with its books and a vase of flowers."""
    b = ""
    for i, (c, w, h) in enumerate(((ACCENT["teal"], 34, 96), (ACCENT["pink"], 28, 86), (ACCENT["yellow"], 36, 100),
                                   (ACCENT["sky"], 30, 80), (FLOORS[2]["light"], 32, 92))):
        x = 28 + sum((34, 28, 36, 30, 32)[:i]) + 2 * i
        b += rect(x, 146 - h, w, h, 6, c, INK, 6) + line(x + 6, 146 - h + 14, x + w - 6, 146 - h + 14, WHITE, 4)
    for x, y, c in ((234, 40, ACCENT["pink"]), (262, 26, ACCENT["yellow"]), (282, 48, FLOORS[2]["light"])):
        b += line(256, 90, x, y + 10, FLOORS[1]["dark"], 5)
        b += "".join(circle(x + 9 * math.cos(math.radians(a)), y + 9 * math.sin(math.radians(a)), 8, c, INK, 4)
                     for a in range(0, 360, 72)) + circle(x, y, 6, WHITE, INK, 3)
    b += path("M236 92 L278 92 Q288 122 274 144 L240 144 Q226 122 236 92 Z", ACCENT["sky"], INK, 7) + shine(246, 106, 6, 11, 0.5, 0)
    b += rect(6, 146, 308, 22, 8, "#c98c4f", INK, 6)
    for x in (36, 284):
        b += path("M%s 168 L%s 200 L%s 168 Z" % (f(x - 12), f(x), f(x + 12)), "#a8703b", INK, 5)
    return 320, 206, b


def garland():
    """Bunting across the top of the window."""
    b = path("M10 16 Q190 60 370 16", "none", INK, 5)
    colours = (ACCENT["pink"], ACCENT["yellow"], ACCENT["teal"], ACCENT["sky"], FLOORS[2]["light"])
    for i in range(9):
        t = (i + 0.5) / 9
        x = 10 + 360 * t
        y = 16 + 88 * t * (1 - t)  # on the rope's curve
        b += path(rounded_polygon([(x - 16, y), (x + 16, y), (x, y + 40)], 4), colours[i % 5], INK, 5)
    return 380, 90, b


def teddy():
    B, P = "#c98c4f", "#f1cfa4"
    b = (circle(36, 34, 18, B, INK, 6) + circle(104, 34, 18, B, INK, 6)
         + ellipse(70, 112, 52, 40, B, INK, 7) + ellipse(70, 116, 30, 24, P, None, 0)
         + circle(70, 58, 40, B, INK, 7) + ellipse(70, 70, 18, 13, P, None, 0)
         + circle(56, 52, 5, INK, None, 0) + circle(84, 52, 5, INK, None, 0) + ellipse(70, 64, 6, 4, INK, None, 0)
         + ellipse(26, 138, 20, 14, B, INK, 6) + ellipse(114, 138, 20, 14, B, INK, 6)
         + path(rounded_polygon([(70, 98), (54, 88), (54, 108)], 4), ACCENT["pink"], INK, 4)
         + path(rounded_polygon([(70, 98), (86, 88), (86, 108)], 4), ACCENT["pink"], INK, 4))
    return 140, 156, b


def balloons():
    b = ""
    for x, y, c in ((40, 52, ACCENT["pink"]), (84, 40, ACCENT["teal"]), (62, 92, ACCENT["yellow"])):
        b += path("M%s %s Q%s %s 62 214" % (f(x), f(y + 40), f(x + 10), f(y + 110)), "none", INK, 3)
        b += ellipse(x, y, 30, 38, c, INK, 6) + shine(x - 10, y - 14, 7, 11, 0.5, 20)
        b += path(rounded_polygon([(x, y + 38), (x - 6, y + 48), (x + 6, y + 48)], 2), c, INK, 4)
    return 124, 220, b


# id: (drawing, canvas x, canvas y of its centre)
OBJECTS = [("object1", lamp, 130, 530), ("object2", clock, 400, 210), ("object3", plant, 1170, 600),
           ("object4", frame, 320, 420), ("object5", yarn, 1070, 800), ("object6", shelf, 1040, 300),
           ("object7", garland, 670, 157), ("object8", teddy, 250, 770), ("object9", balloons, 485, 570)]

# The floor families on the rug at the end, feet on FEET; the naughty cats where the story has
# them; Pellick in the middle.
FEET = 800
CATS = [("cat1", "tarko", 430, 0.46), ("cat2", "vessa", 580, 0.46), ("cat3", "noskel", 750, 0.46),
        ("cat4", "dubbin", 900, 0.46)]
BAD = [("badcat1", 190, 820, 0.4), ("badcat2", 1200, 830, 0.4), ("badcat3", 980, 560, 0.34)]


def placed_cat(name, look, x, feet, k, eyes="eyes_happy", mouth="mouth_open", extra=None):
    body, (x0, y0, x1, y1) = figures.cat_body(look, eyes=eyes, mouth=mouth)
    if extra:
        body = extra(body)
    w, h = int(math.ceil((x1 - x0) * k)), int(math.ceil((y1 - y0) * k))
    picture(T + name + ".png", w, h, body, (x0, y0, x1 - x0, y1 - y0))
    return image(name, name + ".png", x + ((x0 + x1) / 2.0) * k, feet + ((y0 + y1) / 2.0) * k, w, h)


def main():
    room()
    items = [image("background", "background.png", 666, 480, W, H)]
    for oid, draw, x, y in OBJECTS:
        w, h, body = draw()
        picture(T + oid + ".png", w, h, body)
        items.append(image(oid, oid + ".png", x, y, w, h))
    for cid, who, x, k in CATS:
        items.append(placed_cat(cid, figures.look_of(who), x, FEET, k))
    for i, (bid, x, feet, k) in enumerate(BAD):
        items.append(placed_cat(bid, figures.bad_look(i), x, feet, k, eyes="eyes_open", mouth="mouth_smile",
                                extra=figures.mischief))
    items.append(placed_cat("pellick", figures.look_of("pellick"), 666, FEET, 0.6, eyes="eyes_open", mouth="mouth_open"))
    write_layer(T + "tutorial.xml", "tutorial", items)


if __name__ == "__main__":
    main()
