"""The first two screens: the maker's splash in resource/splash/ (its backdrop, the mascot in
two pictures and the maker's name) and the title screen in resource/splash/licensesplash/
(the ray burst skeleton and the mask of its rays, the hill, the notes, the five characters
with their shadows and names, the logo in each language, the stars and the privacy link),
with both layer files.

The title's rays turn one ray step while they open, so their last pose is their first and
the mask, drawn from the same geometry, lies exactly on them. Output is deterministic."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (ACCENT, CREAM, DATA, FLOORS, INK, WHITE, Part, circle, ellipse, f, pair, path, picture,  # noqa: E402
                 rect, rotate, rounded_polygon, shine, star, write_atlas, write_text)
from layers import elastic, image, spine, write_layer  # noqa: E402
from ui import note  # noqa: E402
import figures  # noqa: E402

SPLASH = "resource/splash/"
TITLE = SPLASH + "licensesplash/"
W, H = 1332, 960

# Where the rays open from, on the canvas; the mask is centred on the canvas centre.
RAYS_X, RAYS_Y = 666, 400
RAYS = 12
RAY_WIDTH = 15.0  # degrees; the same again is left open between two rays
RAY_LENGTH = 840
RAY_COLOURS = ("fff0c4", "ffd6e4")
HILL_TOP = 748


def text(x, y, s, size, fill=WHITE, stroke=INK, width=8, family="Comfortaa"):
    return ('<text x="%s" y="%s" text-anchor="middle" font-family="%s" font-weight="bold" font-size="%s" '
            'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke">%s</text>'
            % (f(x), f(y), family, f(size), fill, stroke, f(width), s))


# ---- the maker's splash ------------------------------------------------------------------

def splash():
    bg = ('<defs><radialGradient id="g" cx="0.5" cy="0.45" r="0.7"><stop offset="0" stop-color="#fff8ec"/>'
          '<stop offset="1" stop-color="#e9defa"/></radialGradient></defs>' + rect(0, 0, W, H, 0, "url(#g)", None, 0))
    for cx, cy, r, c in ((180, 200, 120, "#f3ebff"), (1150, 260, 150, "#fdf0e0"), (260, 800, 160, "#fdf0e0"),
                         (1120, 780, 130, "#f3ebff"), (666, 470, 250, "#ffffff")):
        bg += circle(cx, cy, r, c, None, 0, 'opacity="0.8"')
    for i, (x, y) in enumerate(((330, 300), (1000, 330), (300, 610), (1010, 600), (560, 200), (800, 190))):
        bg += star(x, y, 14, 6, (ACCENT["yellow"], ACCENT["pink"], ACCENT["teal"])[i % 3], INK, 4)
    picture(SPLASH + "splashbg.png", W, H, bg)
    for name, cheer in (("dragon1", False), ("dragon2", True)):
        picture(SPLASH + name + ".png", 420, 420, figures.dragon(cheer))
    word = (rect(8, 14, 504, 96, 48, "#5b44a0", INK, 8) + rect(8, 8, 504, 92, 46, "#8a6fd1", INK, 8)
            + shine(90, 32, 40, 9, 0.45, -8) + text(260, 76, "quillbeam", 58, WHITE, INK, 10))
    picture(SPLASH + "quillbeamname.png", 520, 120, word)
    write_layer(SPLASH + "qbmsplash.xml", "qbmsplash", [
        image("background", "splashbg.png", 666, 480, W, H),
        image("dragon1", "dragon1.png", 666, 430, 420, 420),
        image("dragon2", "dragon2.png", 666, 430, 420, 420, visible=False),
        image("name", "quillbeamname.png", 666, 730, 520, 120),
    ])


# ---- the title's rays ----------------------------------------------------------------------

def wedge_points(cx, cy, angle, length, width):
    a0, a1 = math.radians(angle - width / 2), math.radians(angle + width / 2)
    return [(cx, cy), (cx + length * math.cos(a0), cy + length * math.sin(a0)),
            (cx + length * math.cos(a1), cy + length * math.sin(a1))]


def whiten(png):
    """The ray page is white throughout, its clear pixels too, so the smoothing of its edges
    blends white into clear instead of drawing a grey seam along every ray."""
    from PIL import Image
    page = Image.open(png).convert("RGBA")
    alpha = page.getchannel("A")
    page = Image.merge("RGBA", (Image.new("L", page.size, 255),) * 3 + (alpha,))
    page.save(png + ".tmp.png", optimize=True)
    os.replace(png + ".tmp.png", png)


def ray_angle(i):
    return i * 360.0 / RAYS - 90


def rays_skeleton():
    """Twelve rays on bones round one centre; "in" opens them from nothing while they turn one
    ray step, and calls each character on cue ("show<id>"), Vessa last, with a sound cue."""
    half = RAY_LENGTH * math.tan(math.radians(RAY_WIDTH / 2))
    ray = Part("ray", (0, -half, RAY_LENGTH, half),
               path("M0 0 L%s %s L%s %s Z" % (f(RAY_LENGTH), f(-half), f(RAY_LENGTH), f(half)), WHITE, None, 0))
    write_atlas(TITLE.rstrip("/"), "rays", [ray], res=0.5)
    whiten(os.path.join(DATA, TITLE + "rays.png"))
    bones = [{"name": "root"}, {"name": "rays", "parent": "root"}]
    slots, attachments = [], {}
    for i in range(RAYS):
        name = "ray%d" % (i + 1)
        # Spine turns counter-clockwise with y up; the canvas angle runs clockwise with y down.
        bones.append({"name": name, "parent": "rays", "rotation": round(-ray_angle(i), 3)})
        slots.append({"name": name, "bone": name, "attachment": "ray", "color": RAY_COLOURS[i % 2] + "ff"})
        attachments[name] = {"ray": {"x": round(RAY_LENGTH / 2, 2), "y": 0, "width": RAY_LENGTH, "height": round(2 * half, 2)}}
    events = {}
    cues = [(0.70, "showtarko", ""), (0.95, "shownoskel", ""), (1.20, "showdubbin", ""), (1.45, "showpellick", ""),
            (1.65, "playFX", "magicspell"), (1.85, "showvessa", "")]
    for _, name, value in cues:
        events[name] = {"string": value} if value else {}
    step = 360.0 / RAYS
    doc = {
        "skeleton": {"hash": "rays", "spine": "4.1.24", "x": 0, "y": 0, "width": 0, "height": 0, "images": "./"},
        "bones": bones,
        "slots": slots,
        "skins": [{"name": "default", "attachments": attachments}],
        "events": events,
        "animations": {"in": {
            "bones": {"rays": {
                "scale": pair([(0, 0, 0, "out"), (0.6, 1.08, 1.08, "ease"), (0.85, 1, 1, "linear"), (2.4, 1, 1, "linear")]),
                "rotate": rotate([(0, 0, "out"), (2.4, step, "linear")])}},
            "events": [dict({"time": t, "name": n}, **({"string": v} if v else {})) for t, n, v in cues],
        }},
    }
    write_text(TITLE + "rays.json", json.dumps(doc, indent=1) + "\n")


def rays_mask():
    """White where the rays stand at rest (above the hill), black elsewhere."""
    body = rect(0, 0, W, H, 0, "#000000", None, 0)
    for i in range(RAYS):
        pts = wedge_points(RAYS_X, RAYS_Y, ray_angle(i), RAY_LENGTH, RAY_WIDTH)
        body += path("M%s Z" % " L".join("%s %s" % (f(x), f(y)) for x, y in pts), WHITE, None, 0)
    body += rect(0, HILL_TOP + 20, W, H, 0, "#000000", None, 0)
    picture(TITLE + "raysmask.png", W, H, body)


# ---- the title's pictures ------------------------------------------------------------------

def hill():
    g, d = FLOORS[1]["pale"], "#a7e8cc"
    body = (path("M0 70 C240 10 420 40 666 36 C920 32 1100 0 1332 60 L1332 240 L0 240 Z", d, None, 0)
            + path("M0 96 C260 44 460 70 666 66 C900 62 1080 34 1332 90 L1332 240 L0 240 Z", g, INK, 6))
    for x, y in ((120, 150), (360, 120), (980, 130), (1220, 160), (560, 190), (800, 200)):
        body += ellipse(x, y, 30, 10, "#ffffff", None, 0, 'opacity="0.5"')
    picture(TITLE + "ground.png", W, 240, body)


CHARACTERS = [  # id, canvas x, scale of the drawing
    ("tarko", 250, 0.48), ("noskel", 448, 0.48), ("vessa", 666, 0.6), ("dubbin", 884, 0.48), ("pellick", 1082, 0.48)]
FEET_Y = 782


def characters():
    items = []
    for cid, x, k in CHARACTERS:
        body, (x0, y0, x1, y1) = figures.cat_body(figures.look_of(cid), eyes="eyes_happy", mouth="mouth_open")
        w, h = int(math.ceil((x1 - x0) * k)), int(math.ceil((y1 - y0) * k))
        picture(TITLE + cid + ".png", w, h, body, (x0, y0, x1 - x0, y1 - y0))
        # The drawing's feet stand on y 0: place the picture so they meet the hill.
        cy = FEET_Y + ((y0 + y1) / 2.0) * k
        cx = x + ((x0 + x1) / 2.0) * k
        floor = figures.FAMILY[cid][0]
        pal = FLOORS[floor]
        ribbon = (path("M6 14 L24 6 L24 50 L6 42 Z", pal["dark"], INK, 5) + path("M174 14 L156 6 L156 50 L174 42 Z", pal["dark"], INK, 5)
                  + rect(20, 4, 140, 46, 16, pal["light"], INK, 6) + shine(50, 14, 18, 5, 0.5, -10)
                  + text(90, 38, cid.capitalize(), 28, WHITE, INK, 7))
        picture(TITLE + cid + "name.png", 180, 56, ribbon)
        items.append(image(cid + "shadow", "licensesplash/shadow.png", x, FEET_Y + 4, 170 * k / 0.48, 30, visible=False))
        items.append(image(cid, "licensesplash/%s.png" % cid, cx, cy, w, h, visible=False))
        items.append(image(cid + "name", "licensesplash/%sname.png" % cid, x, FEET_Y + 36, 180, 56, visible=False))
    picture(TITLE + "shadow.png", 170, 30, ellipse(85, 15, 80, 12, INK, None, 0, 'opacity="0.28"'))
    return items


NOTES = [(130, 180), (300, 240), (430, 150), (800, 150), (950, 200), (1110, 130),
         (95, 410), (115, 560), (1235, 465), (1250, 580), (1230, 700), (80, 700)]
NOTE_COLOURS = (ACCENT["pink"], ACCENT["teal"], ACCENT["purple"], ACCENT["yellow"])


def notes():
    for i, c in enumerate(NOTE_COLOURS):
        picture(TITLE + "note%d.png" % (i + 1), 64, 64, note(60, 64, 50, c), (0, 0, 128, 128))
    return [image("note%d" % (i + 1), "licensesplash/note%d.png" % (i % 4 + 1), x, y, 64, 64,
                  rotation=(-14, 10, -6, 16)[i % 4]) for i, (x, y) in enumerate(NOTES)]


def stars():
    picture(TITLE + "star1.png", 15, 15, star(20, 21, 19, 8, WHITE, None, 0, corner=2), (0, 0, 40, 40))
    sparkle = path("M20 1 Q23 17 39 20 Q23 23 20 39 Q17 23 1 20 Q17 17 20 1 Z", WHITE, None, 0)
    picture(TITLE + "star2.png", 15, 15, sparkle, (0, 0, 40, 40))


def fakerays():
    """A soft glow behind the logo once the last character has come."""
    body = ('<defs><radialGradient id="h" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#fff3c9" stop-opacity="0.7"/><stop offset="1" stop-color="#fff3c9" stop-opacity="0"/>'
            '</radialGradient></defs>' + ellipse(260, 200, 260, 200, "url(#h)", None, 0))
    for i in range(10):
        a = math.radians(i * 36 + 18)
        body += star(260 + 210 * math.cos(a), 200 + 160 * math.sin(a), 11, 5, ("#ffe066", ACCENT["pink"])[i % 2], INK, 3)
    picture(TITLE + "fakerays.png", 520, 400, body)


# The app's name and a line under it, per language of the logo (Latin-American Spanish shows
# the Spanish logo, Portuguese the English one).
LOGOS = {
    "en": ("Pawlette", "The Cat House"),
    "es": ("Pawlette", "La casa de los gatos"),
    "de": ("Pawlette", "Das Katzenhaus"),
    "fr": ("Pawlette", "La maison des chats"),
    "it": ("Pawlette", "La casa dei gatti"),
    "ru": ("Полетт", "Кошкин дом"),
}


def logos():
    for code, (name, line) in LOGOS.items():
        # Drawn at twice its size for crisp edges.
        body = (rect(20, 40, 620, 380, 110, FLOORS[4]["dark"], INK, 12)
                + rect(20, 24, 620, 376, 110, CREAM, INK, 12)
                + shine(150, 78, 70, 16, 0.55, -8))
        for x, y, r in ((92, 110, 16), (568, 112, 16), (96, 338, 12), (566, 336, 12)):
            body += circle(x, y, r, "#f6e2c4", None, 0)
        # Comfortaa's Cyrillic has a few letters a child reads as Latin ones; Andika's do not.
        family = "Andika" if code == "ru" else "Comfortaa"
        size = 132 if len(name) <= 8 else 110
        body += text(330, 210, name, size, ACCENT["pink"], INK, 18, family)
        body += rect(90, 260, 480, 92, 46, ACCENT["teal"], INK, 10)
        line_size = 50 if len(line) <= 14 else 40 if len(line) <= 20 else 34
        body += text(330, 322, line, line_size, WHITE, INK, 10, family)
        body += star(560, 80, 34, 15, "#ffe066", INK, 8) + star(108, 404, 24, 11, ACCENT["sky"], INK, 7)
        picture(TITLE + "logo_%s.png" % code, 330, 242, body, (0, 0, 660, 484))


def privacy():
    body = (rect(6, 12, 188, 62, 30, "#e8c99a", INK, 6) + rect(6, 6, 188, 60, 30, CREAM, INK, 6)
            + path("M40 20 L62 12 L84 20 L84 40 Q84 58 62 66 Q40 58 40 40 Z", ACCENT["teal"], INK, 5)
            + path("M52 38 L60 46 L74 30", "none", WHITE, 6)
            + rect(100, 26, 74, 8, 4, "#c9b08a", None, 0) + rect(100, 44, 56, 8, 4, "#c9b08a", None, 0))
    picture(TITLE + "privacypolicy.png", 200, 80, body)


def title():
    rays_skeleton()
    rays_mask()
    hill()
    stars()
    fakerays()
    logos()
    privacy()
    items = [spine("rays", "rays", RAYS_X, RAYS_Y, "licensesplash/"),
             image("fakerays", "licensesplash/fakerays.png", 666, 310, 520, 400, visible=False),
             image("ground", "licensesplash/ground.png", 666, HILL_TOP + 120, W, 240)]
    items += notes()
    items += characters()
    items.append(elastic("privacypolicy", "licensesplash/privacypolicy.png", 0, 0, 200, 80,
                         fromdeviceleft=120, fromdevicebottom=60))
    write_layer(TITLE + "licensesplash.xml", "licensesplash", items)


def main():
    splash()
    title()


if __name__ == "__main__":
    main()
