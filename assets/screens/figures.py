"""Figures the story screens draw flat (one picture each, not a skeleton): the app's cats in
their setup pose with a chosen face, the naughty grey cats of the story, and the maker's
mascot, a small dragon with a quill. Cats come from the shared cat rig, so they look exactly
like the animated characters of the games."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (ACCENT, BLUSH, CREAM, FLOORS, INK, WHITE, circle, ellipse, f, line, path,  # noqa: E402
                 rounded_polygon, shine, star)
import cats  # noqa: E402

# The families of the five floors, as the games and the inventory dress them, and Pellick,
# the story's guide, who wears the colours of the fifth floor.
FAMILY = {
    "tarko": (1, "stripes", "scarf", {"accent": ACCENT["yellow"], "badge": True}),
    "vessa": (2, "socks", "flower", {"accent": ACCENT["yellow"], "lashes": True}),
    "noskel": (3, "spots", "bowtie", {"accent": ACCENT["teal"]}),
    "dubbin": (4, "patch", "beret", {"accent": ACCENT["sky"]}),
    "pellick": (5, "stripes", "cap", {"accent": ACCENT["teal"]}),
}
GREY = {"body": "#8f8a9c", "dark": "#5c566b", "pale": "#c9c4d4"}


def look_of(name):
    floor, marks, acc, extra = FAMILY[name]
    pal = FLOORS[floor]
    look = {"body": pal["light"], "dark": pal["dark"], "pale": pal["pale"], "marks": marks, "accessory": acc}
    look.update(extra)
    return look


def bad_look(i):
    """The naughty cats: grey, each with its own markings and a mask-like patch."""
    look = dict(GREY)
    look.update({"marks": ("stripes", "patch", "spots")[i % 3], "accessory": None, "accent": GREY["dark"]})
    return look


def cat_body(look, eyes="eyes_open", mouth="mouth_smile", lean=0):
    """The whole cat in its drawing space (feet on y 0), and the box round it."""
    parts = cats.parts(look)
    chosen = {}
    for slot, part in parts:
        if slot == "blink":
            continue
        if slot == "eyes" and part.name != eyes:
            continue
        if slot == "mouth" and part.name != mouth:
            continue
        chosen.setdefault(slot, part)
    body = "".join(chosen[s].body for s, _ in cats.SLOTS if s in chosen)
    x0 = min(p.box[0] for p in chosen.values())
    y0 = min(p.box[1] for p in chosen.values())
    x1 = max(p.box[2] for p in chosen.values())
    y1 = max(p.box[3] for p in chosen.values())
    if lean:
        body = '<g transform="rotate(%s 0 0)">%s</g>' % (f(lean), body)
    return body, (x0 - 6, y0 - 6, x1 + 6, y1 + 6)


def mischief(body):
    """A sly grin and narrowed eyes over a grey cat's face."""
    lids = (path("M-70 -352 Q-48 -372 -26 -352 L-26 -340 Q-48 -352 -70 -340 Z", GREY["body"], "none", 0)
            + path("M26 -352 Q48 -372 70 -352 L70 -340 Q48 -352 26 -340 Z", GREY["body"], "none", 0)
            + line(-72, -352, -24, -346, INK, 6) + line(72, -352, 24, -346, INK, 6))
    grin = path("M-28 -290 Q0 -268 28 -290", "none", INK, 6) + path(rounded_polygon([(-14, -282), (-6, -282), (-10, -272)], 2), WHITE, INK, 3)
    return body + lids + grin


def dragon(cheer=False):
    """The maker's mascot in a 420 x 420 box: a round violet dragon sitting on its tail, a
    quill in its paw. Cheering, the quill is raised and a beam of sparks leaves its tip."""
    V, VD, BELLY = "#8a6fd1", "#5b44a0", "#ffe0a8"
    out = ""
    # Tail curling round to the front, with its spade tip.
    out += path("M300 330 C380 320 400 250 360 220", "none", INK, 46) + path("M300 330 C380 320 400 250 360 220", "none", V, 30)
    out += path(rounded_polygon([(352, 236), (338, 196), (382, 204)], 8), ACCENT["pink"], INK, 7)
    # Wings behind the body.
    for sx in (-1, 1):
        cx = 210 + 118 * sx
        wing = [(210 + 70 * sx, 190), (cx + 40 * sx, 118), (cx + 22 * sx, 196), (cx + 46 * sx, 220), (210 + 80 * sx, 250)]
        out += path(rounded_polygon(wing, 14), ACCENT["teal"], INK, 8)
    # Body and belly.
    out += ellipse(210, 290, 118, 104, V, INK, 8)
    out += ellipse(210, 306, 74, 74, BELLY, "none", 0)
    for k in range(3):
        out += path("M%s %s Q210 %s %s %s" % (f(160), f(276 + 24 * k), f(288 + 24 * k), f(260), f(276 + 24 * k)), "none", "#f0c27e", 5)
    # Feet.
    for sx in (-1, 1):
        out += ellipse(210 + 70 * sx, 386, 40, 22, VD, INK, 8)
        out += line(210 + 60 * sx, 380, 210 + 60 * sx, 394, INK, 4) + line(210 + 80 * sx, 380, 210 + 80 * sx, 394, INK, 4)
    # Head: horns, spikes, face.
    for sx in (-1, 1):
        out += path(rounded_polygon([(210 + 44 * sx, 86), (210 + 66 * sx, 28), (210 + 80 * sx, 96)], 8), ACCENT["yellow"], INK, 7)
    out += ellipse(210, 140, 104, 86, V, INK, 8)
    out += ellipse(210, 172, 58, 34, "#a896e0", "none", 0)
    out += circle(190, 168, 5, INK, "none", 0) + circle(230, 168, 5, INK, "none", 0)
    if cheer:
        out += path("M160 124 Q178 100 196 124", "none", INK, 8) + path("M224 124 Q242 100 260 124", "none", INK, 8)
        out += path("M184 186 Q210 184 236 186 Q232 214 210 214 Q188 214 184 186 Z", "#8a2a4a", INK, 6)
    else:
        for cx in (178, 242):
            out += ellipse(cx, 120, 16, 20, INK, "none", 0) + circle(cx + 5, 113, 6, WHITE, "none", 0)
        out += path("M192 190 Q210 202 228 190", "none", INK, 6)
    out += circle(146, 160, 13, BLUSH, "none", 0, 'opacity="0.7"') + circle(274, 160, 13, BLUSH, "none", 0, 'opacity="0.7"')
    out += shine(160, 92, 22, 9, 0.4, -25)
    # The quill: in the paw at the side, or held high with its beam.
    quill = (path("M0 0 C-16 -40 -10 -92 18 -130 C30 -92 30 -40 0 0 Z", CREAM, INK, 6)
             + path("M0 0 L14 -120", "none", "#c9a06b", 4)
             + path("M-4 6 L0 0 L4 6 L0 22 Z", INK, INK, 3))
    arm_x, arm_y = (316, 250) if not cheer else (318, 196)
    if cheer:
        beam = "".join(star(x, y, r, r * 0.45, c, INK, 4) for x, y, r, c in
                       ((372, 40, 16, "#ffe066"), (398, 78, 12, ACCENT["pink"]), (338, 22, 11, ACCENT["teal"]),
                        (402, 20, 9, WHITE)))
        out += path("M352 80 Q370 56 392 34", "none", "#ffe066", 10, 'opacity="0.8"') + beam
        out += '<g transform="translate(324 200) rotate(24)">%s</g>' % quill
    else:
        out += '<g transform="translate(318 300) rotate(-20)">%s</g>' % quill
    out += circle(arm_x, arm_y, 24, V, INK, 8)
    return out
