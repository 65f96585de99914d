"""The main menu's building, seen from outside, in resource/mainmenu/: seven layer files from
"layer0.xml" (front) to "layer6.xml" (back), each with its `zoom`, and their pictures and
skeletons.

  layer6  the sky                                   zoom 0.02
  layer5  far hills and slow clouds (cloud1..3)     zoom 0.05
  layer4  near hills and faster clouds (cloud1..3)  zoom 0.1
  layer3  the lawn and the central building         zoom 0.55
  layer2  two trees beside the building             zoom 0.8
  layer1  two big trees at the sides                zoom 1.1
  layer0  grass and flowers in front                zoom 1.5

The building ("centralbuilding") stands on the design canvas where the menu's hit areas are:
300 wide about x 666, floor 1 from y 625 to 750 up to floor 5 (with the roof) from 115 to 315,
and the floor numbers hang beside it at the small hit areas, alternately right and left. Each
floor is painted in its floor's colours. Animations: "number1".."number5" swing a number sign
(looped by the menu, one track each), "floor1".."floor5" make a floor bounce and light its
windows, "hidenumbers" and "shownumbers" take the signs away and bring them back.

The trees ("tree1", "tree2") have their origin at the foot of the trunk; "idle" sways the
crown, "shake2" shakes it. Output is deterministic."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "floors"))
from kit import (CREAM, FLOORS, INK, WHITE, Part, Skeleton, circle, ellipse, f, line, pair, path, picture,  # noqa: E402
                 rect, rgba, rotate, rounded_polygon, shine, star, write_atlas, write_text)
from doors import mix  # noqa: E402

OUT = "resource/mainmenu/"
W, H = 1332, 960
SW = 8
GROUND_Y = 750  # where the building stands on the canvas
# Each floor's band of the building, from the ground up, as (bottom, top) above the ground.
BANDS = {1: (0, 125), 2: (125, 230), 3: (230, 335), 4: (335, 435), 5: (435, 535)}
ROOF_TOP = 635
HALF = 150
# The number signs: the small hit areas' centres, relative to the content centre.
SIGNS = {1: (187, 125), 2: (-190, 25), 3: (203, -70), 4: (-208, -185), 5: (195, -285)}
ZOOMS = {0: 1.5, 1: 1.1, 2: 0.8, 3: 0.55, 4: 0.1, 5: 0.05, 6: 0.02}
GRASS, GRASS_DARK, GRASS_PALE = "#7fd67a", "#3f9e52", "#bdeeb0"
TRUNK, TRUNK_DARK = "#b0713f", "#7a4a26"
SKY_TOP, SKY_LOW = "#9fdcff", "#e8f8ff"


# ---- backdrop pictures -------------------------------------------------------------------

def sky():
    h = 1200
    body = ('<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.75" stop-color="%s"/></linearGradient></defs>' % (SKY_TOP, SKY_LOW))
    body += rect(0, 0, W, h, 0, "url(#s)", None, 0)
    sx, sy = 190, 270
    for k in range(12):
        a = math.radians(k * 30)
        body += line(sx + 78 * math.cos(a), sy + 78 * math.sin(a), sx + 104 * math.cos(a), sy + 104 * math.sin(a),
                     "#ffe28a", 12)
    body += circle(sx, sy, 60, "#ffe066", "#ffc433", 8) + shine(sx - 22, sy - 24, 16, 9, 0.55)
    rnd = random.Random(3)
    for _ in range(10):
        body += star(rnd.uniform(300, 1300), rnd.uniform(140, 420), 7, 3, WHITE, None, 0)
    picture(OUT + "sky.png", W, h, body)


def hills(name, top, tone, tone2, seed, h=420):
    """A band of rolling hills whose crests lie near `top` (in the band's own units)."""
    rnd = random.Random(seed)
    d = "M0 %s" % f(top + 20)
    x = 0
    while x < W:
        step = rnd.uniform(260, 420)
        d += " Q%s %s %s %s" % (f(x + step / 2), f(top - rnd.uniform(10, 70)), f(min(W, x + step)), f(top + rnd.uniform(0, 40)))
        x += step
    d += " L%s %s L0 %s Z" % (f(W), f(h), f(h))
    body = path(d, tone, None, 0)
    body += path("M0 %s C300 %s 700 %s %s %s L%s %s L0 %s Z" % (
        f(top + 120), f(top + 80), f(top + 150), f(W), f(top + 100), f(W), f(h), f(h)), tone2, None, 0)
    for _ in range(7):
        cx, cy = rnd.uniform(40, W - 40), rnd.uniform(top + 40, h - 40)
        body += ellipse(cx, cy, rnd.uniform(18, 34), rnd.uniform(10, 16), mix(tone2, WHITE, 0.25), None, 0)
    picture(OUT + name + ".png", W, h, body)


def cloud(name, w, h):
    puffs = [(0.3, 0.62, 0.22, 0.3), (0.52, 0.45, 0.26, 0.38), (0.74, 0.6, 0.2, 0.3), (0.5, 0.72, 0.4, 0.22)]
    body = "".join(ellipse(w * cx, h * cy, w * rx, h * ry, "#d9f1ff", None, 0) for cx, cy, rx, ry in puffs)
    body += "".join(ellipse(w * cx, h * cy - 6, w * rx, h * ry, WHITE, None, 0) for cx, cy, rx, ry in puffs)
    body += shine(w * 0.42, h * 0.32, w * 0.08, h * 0.06, 0.6, 0)
    picture(OUT + name + ".png", w, h, body)


def lawn():
    """The lawn the building stands on, with the path to its door; 1332 x 300 about y 860."""
    h = 300
    top = 40  # the ground line, GROUND_Y, in the picture's units
    body = path("M0 %s C300 %s 500 %s %s %s C830 %s 1030 %s %s %s L%s %s L0 %s Z" % (
        f(top + 30), f(top + 10), f(top), f(W / 2), f(top), f(top), f(top + 10), f(W), f(top + 30), f(W), f(h), f(h)),
        GRASS, None, 0)
    body += path("M%s %s L%s %s L%s %s L%s %s Z" % (f(W / 2 - 40), f(top), f(W / 2 + 40), f(top), f(W / 2 + 150), f(h),
                                                    f(W / 2 - 150), f(h)), "#f3d9a6", None, 0)
    for k in range(4):
        y = top + 30 + k * 60
        hw = 50 + k * 24
        body += ellipse(W / 2, y, hw * 0.55, 9 + k * 2, "#e5c083", None, 0)
    rnd = random.Random(5)
    for _ in range(26):
        x = rnd.uniform(20, W - 20)
        if abs(x - W / 2) < 180:
            continue
        y = rnd.uniform(top + 30, h - 20)
        body += path("M%s %s l-6 -16 l6 8 l6 -14 l2 14 l8 -10 l-4 18 Z" % (f(x), f(y)), GRASS_DARK, None, 0)
    picture(OUT + "lawn.png", W, h, body)


def foreground():
    """Grass and flowers along the bottom edge, in front of everything; 1332 x 260 about y 900."""
    h = 260
    rnd = random.Random(9)
    # A soft, bumpy edge of grass, like the top of a hedge.
    d = "M0 %s L0 100" % f(h)
    x = 0
    while x < W:
        step = rnd.uniform(50, 80)
        d += " Q%s %s %s %s" % (f(x + step / 2), f(rnd.uniform(55, 75)), f(min(W, x + step)), f(100))
        x += step
    d += " L%s %s Z" % (f(W), f(h))
    body = path(d, GRASS, INK, 6)
    for _ in range(40):
        tx, ty = rnd.uniform(0, W), rnd.uniform(110, 200)
        body += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(tx - 7), f(ty), f(tx - 2), f(ty - 26), f(tx + 3), f(ty - 34), f(tx + 4), f(ty - 14), f(tx + 8), f(ty)),
            GRASS_DARK, None, 0, 'opacity="0.55"')
    colours = [FLOORS[k]["light"] for k in FLOORS] + ["#ffe066", WHITE]
    for i in range(30):
        x = rnd.uniform(10, W - 10)
        if 330 < x < 1000 and rnd.random() < 0.7:
            continue  # the middle stays low so the door of the building shows
        y = rnd.uniform(70, 130)
        stem = path("M%s %s Q%s %s %s %s" % (f(x), f(y + 60), f(x + 8), f(y + 30), f(x), f(y)), "none", GRASS_DARK, 6)
        petals = "".join(circle(x + 11 * math.cos(a), y + 11 * math.sin(a), 9, colours[i % len(colours)], INK, 4)
                         for a in [k * math.pi / 2.5 for k in range(5)])
        body += stem + petals + circle(x, y, 6, "#ffe066", INK, 3)
    picture(OUT + "foreground.png", W, h, body)


# ---- the central building ----------------------------------------------------------------

def floor_band(n):
    """Floor n's stretch of wall with its windows (and the entrance on floor 1), drawn where
    it stands relative to the building's foot (y up is negative)."""
    p = FLOORS[n]
    b, t = BANDS[n]
    y0, y1 = -t, -b
    body = rect(-HALF, y0, 2 * HALF, y1 - y0, 0, p["light"], INK, SW)
    body += rect(-HALF - 10, y1 - 14, 2 * HALF + 20, 16, 6, p["dark"], INK, SW - 2)
    mid = (y0 + y1) / 2 - 6
    xs = (-95, 95) if n == 1 else (-95, 0, 95)
    for x in xs:
        body += rect(x - 26, mid - 30, 52, 58, 18, CREAM, INK, SW - 2)
        body += line(x, mid - 28, x, mid + 26, p["dark"], 5) + line(x - 24, mid, x + 24, mid, p["dark"], 5)
        body += rect(x - 32, mid + 26, 64, 10, 4, WHITE, INK, 4)
    if n == 1:
        body += path("M-34 %s L-34 %s A34 34 0 0 1 34 %s L34 %s Z" % (f(y1 - 14), f(y0 + 50), f(y0 + 50), f(y1 - 14)),
                     p["dark"], INK, SW - 2)
        body += circle(20, y0 + 80, 5, "#ffe066", INK, 3)
        body += rect(-46, y1 - 14, 92, 14, 4, CREAM, INK, 4)
    body += shine(-HALF + 24, y0 + 18, 14, 6, 0.45, 0)
    return Part("band%d" % n, (-HALF - 16, y0 - 6, HALF + 16, y1 + 6), body)


def lights(n):
    """Floor n's windows lit from inside: warm panes over the band's, with their crossbars."""
    p = FLOORS[n]
    b, t = BANDS[n]
    mid = (-t - b) / 2 - 6
    xs = (-95, 95) if n == 1 else (-95, 0, 95)
    body = "".join(rect(x - 23, mid - 27, 46, 52, 15, "#ffe27a", None, 0)
                   + line(x, mid - 28, x, mid + 26, p["dark"], 5) + line(x - 24, mid, x + 24, mid, p["dark"], 5)
                   + shine(x - 10, mid - 14, 7, 4, 0.6) for x in xs)
    return Part("lights%d" % n, (-125, mid - 30, 125, mid + 28), body)


def roof():
    p = FLOORS[5]
    base, top = -BANDS[5][1], -ROOF_TOP
    body = rect(46, top + 20, 34, 60, 4, p["dark"], INK, SW - 2)
    body += path(rounded_polygon([(-HALF - 24, base + 4), (0, top + 6), (HALF + 24, base + 4)], 18), p["dark"], INK, SW)
    body += circle(0, base - 40, 26, CREAM, INK, SW - 2)
    body += ellipse(0, base - 36, 9, 7, p["light"], None, 0) + "".join(
        circle(x, base - 48, 4, p["light"], None, 0) for x in (-10, -3, 4, 11))
    body += shine(-60, base - 40, 16, 6, 0.4, -30)
    return Part("roof", (-HALF - 34, top, HALF + 34, base + 12), body)


def sign(n):
    """Floor n's number sign, hanging from its bracket; drawn where it hangs."""
    p = FLOORS[n]
    dx, dy = SIGNS[n]
    cx, cy = dx, dy - (GROUND_Y - 480)  # relative to the building's foot
    wall = HALF if dx > 0 else -HALF
    top = cy - 50
    body = line(wall, top, cx, top, INK, 10) + line(wall, top, cx, top, p["dark"], 4)
    body += line(cx, top, cx, cy - 34, INK, 4)
    body += circle(cx, cy, 36, p["light"], INK, SW) + circle(cx, cy, 27, WHITE, None, 0, 'opacity="0.35"')
    body += ('<text x="%s" y="%s" text-anchor="middle" font-family="Comfortaa" font-weight="bold" font-size="46" '
             'fill="%s" stroke="%s" stroke-width="7" paint-order="stroke" stroke-linejoin="round">%d</text>'
             % (f(cx), f(cy + 16), WHITE, INK, n))
    body += shine(cx - 14, cy - 18, 8, 4, 0.6)
    x0, x1 = min(wall, cx - 44), max(wall, cx + 44)
    return Part("sign%d" % n, (x0 - 6, top - 8, x1 + 6, cy + 44), body), (cx, top)


def centralbuilding():
    sk = Skeleton("centralbuilding")
    sk.bone("root", None, 0, 0)
    parts = []
    for n in range(1, 6):
        b, t = BANDS[n]
        sk.bone("floor%d" % n, "root", 0, -(b + t) / 2)
        band = floor_band(n)
        parts.append(band)
        sk.slot("band%d" % n, "floor%d" % n, band.name)
        sk.region("band%d" % n, band)
    r = roof()
    parts.append(r)
    sk.slot("roof", "floor5", "roof")
    sk.region("roof", r)
    for n in range(1, 6):
        glow = lights(n)
        parts.append(glow)
        sk.slot("lights%d" % n, "floor%d" % n, glow.name, color="ffffff00")
        sk.region("lights%d" % n, glow)
    for n in range(1, 6):
        part, (px, py) = sign(n)
        parts.append(part)
        sk.bone("sign%d" % n, "root", px, py)
        sk.slot("sign%d" % n, "sign%d" % n, part.name)
        sk.region("sign%d" % n, part)
    for n in range(1, 6):
        # Each sign swings from its bracket; the menu starts them at slightly different speeds.
        sk.animation("number%d" % n, bones={"sign%d" % n: {"rotate": rotate(
            [(0, 0, "ease"), (0.5, 5, "ease"), (1.5, -5, "ease"), (2.0, 0, "linear")])}})
        sk.animation("floor%d" % n, bones={"floor%d" % n: {"scale": pair(
            [(0, 1, 1, "out"), (0.12, 1.1, 1.18, "ease"), (0.3, 0.97, 0.95, "ease"), (0.45, 1, 1, "linear")])}},
            slots={"lights%d" % n: {"rgba": rgba([(0, "ffffff00", "linear"), (0.12, "ffffffff", "linear"), (0.6, "ffffffff", "linear")])}})
    signs = ["sign%d" % n for n in range(1, 6)]
    sk.animation("hidenumbers", bones={s: {"scale": pair([(0, 1, 1, "in"), (0.3, 0, 0, "linear")])} for s in signs})
    sk.animation("shownumbers", bones={s: {"scale": pair([(0, 0, 0, "linear"), (0.08 * i, 0, 0, "out"), (0.08 * i + 0.25, 1.15, 1.15, "ease"),
                                                          (0.08 * i + 0.4, 1, 1, "linear"), (0.75, 1, 1, "linear")])}
                                       for i, s in enumerate(signs)})
    # Drawn finer than the canvas: the menu shows it up to 6.5 times its size as it zooms in.
    write_atlas(OUT.rstrip("/"), "centralbuilding", parts, res=2.5, page_width=2048)
    sk.write(OUT.rstrip("/"))


# ---- trees -------------------------------------------------------------------------------

def tree(name, crown_parts, trunk_h, fruit):
    sk = Skeleton(name)
    sk.bone("root", None, 0, 0)
    sk.bone("trunk", "root", 0, 0, trunk_h)
    sk.bone("crown", "trunk", 0, -trunk_h)
    trunk = (path("M-22 0 C-16 -%s -14 -%s -10 -%s L10 -%s C14 -%s 16 -%s 22 0 Z" % (
        f(trunk_h * 0.4), f(trunk_h * 0.8), f(trunk_h + 20), f(trunk_h + 20), f(trunk_h * 0.8), f(trunk_h * 0.4)),
        TRUNK, INK, SW) + path("M-4 -%s L4 -%s" % (f(trunk_h * 0.3), f(trunk_h * 0.45)), "none", TRUNK_DARK, 5))
    crown = "".join(circle(x, -trunk_h + y, r, GRASS, INK, SW) for x, y, r in crown_parts)
    crown += "".join(circle(x, -trunk_h + y, r * 0.7, mix(GRASS, WHITE, 0.18), None, 0) for x, y, r in crown_parts[:2])
    crown += "".join(circle(x, -trunk_h + y, 9, fruit, INK, 4) for x, y in ((-40, -10), (30, -50), (55, 10), (-10, -80), (0, 30)))
    crown += shine(crown_parts[0][0] - 30, -trunk_h + crown_parts[0][1] - 40, 20, 9, 0.4)
    xs = [x - r for x, _, r in crown_parts] + [x + r for x, _, r in crown_parts]
    ys = [y - r for _, y, r in crown_parts] + [y + r for _, y, r in crown_parts]
    parts = [Part("trunk", (-40, -trunk_h - 26, 26, 6), trunk),
             Part("crown", (min(xs) - 6, -trunk_h + min(ys) - 6, max(xs) + 6, -trunk_h + max(ys) + 6), crown)]
    parts.append(Part("shadow", (-90, -14, 90, 14), ellipse(0, 0, 84, 12, INK, None, 0, 'opacity="0.16"')))
    sk.slot("shadow", "root", "shadow")
    sk.slot("trunk", "trunk", "trunk")
    sk.slot("crown", "crown", "crown")
    for p in parts:
        sk.region(p.name, p)
    sk.animation("idle", bones={
        "trunk": {"rotate": rotate([(0, 0, "ease"), (1.5, 1.5, "ease"), (3.0, 0, "linear")])},
        "crown": {"rotate": rotate([(0, 0, "ease"), (1.5, -2.5, "ease"), (3.0, 0, "linear")]),
                  "scale": pair([(0, 1, 1, "ease"), (1.5, 1.03, 0.98, "ease"), (3.0, 1, 1, "linear")])}})
    sk.animation("shake2", bones={
        "trunk": {"rotate": rotate([(0, 0, "ease"), (0.1, 4, "ease"), (0.25, -4, "ease"), (0.4, 3, "ease"), (0.55, -2, "ease"), (0.8, 0, "linear")])},
        "crown": {"rotate": rotate([(0, 0, "ease"), (0.12, -9, "ease"), (0.27, 8, "ease"), (0.42, -6, "ease"), (0.57, 3, "ease"), (0.8, 0, "linear")]),
                  "scale": pair([(0, 1, 1, "out"), (0.1, 1.08, 0.94, "ease"), (0.3, 0.97, 1.04, "ease"), (0.5, 1, 1, "linear")])}})
    write_atlas(OUT.rstrip("/"), name, parts)
    sk.write(OUT.rstrip("/"))


# ---- layer files -------------------------------------------------------------------------

def image(id_, x, y, w, h, file, extra=""):
    return '\t<item type="image" id="%s" left="%s" top="%s" width="%s" height="%s"%s><file>%s</file></item>' % (
        id_, f(x), f(y), f(w), f(h), extra, file)


def skeleton(id_, x, y, name, scale=1.0):
    return ('\t<item type="spineobject" id="%s" left="%s" top="%s" xscale="%s" yscale="%s" skeletonfile="%s.json" '
            'atlasfile="%s.atlas" imagespath="./"/>' % (id_, f(x), f(y), f(scale), f(-scale), name, name))


def layers():
    items = {
        6: [image("sky", W / 2, 480, W, 1200, "sky.png")],
        5: [image("farhills", W / 2, 770, W, 420, "farhills.png"),
            image("cloud1", 240, 200, 150, 72, "cloud1.png", ' alpha="0.8"'),
            image("cloud2", 760, 150, 120, 58, "cloud2.png", ' alpha="0.8"'),
            image("cloud3", 1160, 250, 170, 80, "cloud3.png", ' alpha="0.8"')],
        4: [image("nearhills", W / 2, 830, W, 420, "nearhills.png"),
            image("cloud1", 470, 120, 240, 116, "cloud1.png"),
            image("cloud2", 1010, 300, 200, 96, "cloud2.png"),
            image("cloud3", -20, 330, 260, 122, "cloud3.png")],
        3: [image("lawn", W / 2, GROUND_Y + 110, W, 300, "lawn.png"),
            skeleton("centralbuilding", W / 2, GROUND_Y, "centralbuilding")],
        2: [skeleton("tree1", 300, 790, "tree1", 0.85), skeleton("tree2", 1050, 800, "tree2", 0.9)],
        1: [skeleton("tree1", 1250, 905, "tree2", 1.25), skeleton("tree2", 70, 915, "tree1", 1.35)],
        0: [image("foreground", W / 2, 900, W, 260, "foreground.png")],
    }
    for k, lines in items.items():
        text = '<layer id="layer%d" zoom="%s">\n%s\n</layer>\n' % (k, f(ZOOMS[k]), "\n".join(lines))
        write_text(OUT + "layer%d.xml" % k, text)


def main():
    sky()
    hills("farhills", 120, "#c9e7f2", "#b7dcea", 11)
    hills("nearhills", 110, "#a9e3a0", "#93d68e", 12)
    cloud("cloud1", 240, 116)
    cloud("cloud2", 200, 96)
    cloud("cloud3", 260, 122)
    lawn()
    foreground()
    centralbuilding()
    tree("tree1", [(0, -40, 90), (-70, 10, 62), (70, 10, 62), (0, 40, 66)], 170, "#ff6f6f")
    tree("tree2", [(0, -70, 70), (-45, -10, 58), (45, -10, 58), (0, 40, 60)], 200, "#ffb3d1")
    layers()


if __name__ == "__main__":
    main()
