"""The touchable things of the floor corridors, skeletons in resource/floors/objects/: a potted
plant, a floor lamp, a wall clock, a beach ball, a fish bowl, a picture frame and a radio, each
in the colours of the floor it stands on ("<thing><floor>.json" / ".atlas" / ".png").

Each has one animation, "touch", that ends in the setup pose and fires the event its sound is
named after ("rustle", "click", "ding", "boing", "bubble", "creak", "tune"); the floor screen
plays resource/floors/objects/<event>.mp3 for it. Things that stand on the floor have their
origin at the middle of their base; things that hang on the wall at their middle.
Output is deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (CREAM, FLOORS, INK, WHITE, Part, Skeleton, circle, ellipse, f, line, pair, path, rect,  # noqa: E402
                 rgba, rotate, shine, star, write_atlas)

FOLDER = "resource/floors/objects"
SW = 7  # outline width

LEAF = "#4cc27a"
LEAF_DARK = "#1f8a4c"
WATER = "#9ee3ff"
GOLD = "#ffc433"

# The event (and sound) of each thing.
EVENTS = {"plant": "rustle", "lamp": "click", "clock": "ding", "ball": "boing", "fishbowl": "bubble",
          "frame": "creak", "radio": "tune"}


def slots(sk, parts, bones):
    """A slot per part, back to front in the order given, each on its bone and showing it."""
    for p in parts:
        sk.slot(p.name, bones[p.name], p.name)
        sk.region(p.name, p)


def events(*keys):
    return [{"time": round(t, 4), "name": n} for t, n in keys]


def plant(sk, pal):
    pot = (path("M-48 -92 L48 -92 L36 0 L-36 0 Z", pal["dark"], INK, SW)
           + rect(-56, -104, 112, 22, 8, pal["light"], INK, SW) + shine(-30, -93, 10, 4, 0.5, 0))
    parts = [Part("pot", (-62, -110, 62, 5), pot)]
    sk.bone("pot", "root", 0, 0)
    sk.slot("pot", "pot", "pot")
    for name, ang, ln in (("leafL", -32, 130), ("leafC", 0, 165), ("leafR", 30, 125)):
        sk.bone(name, "pot", 0, -100, ln)
        body = ('<g transform="rotate(%s 0 -100)">%s%s</g>' % (
            f(ang), path("M0 -100 C-44 -%s -34 -%s 0 -%s C34 -%s 44 -%s 0 -100 Z" % (
                f(100 + ln * 0.45), f(100 + ln * 0.85), f(100 + ln), f(100 + ln * 0.85), f(100 + ln * 0.45)), LEAF, INK, SW),
            line(0, -104, 0, -(100 + ln * 0.8), LEAF_DARK, 5)))
        reach = ln + 20
        parts.append(Part(name, (-reach, -100 - reach, reach, -80), body))
        sk.slot(name, name, name)
    for p in parts:
        slot = p.name
        sk.region(slot, p)
    # Leaves first so they stand behind the pot's rim.
    sk.slots[:] = [s for s in sk.slots if s["name"] != "pot"] + [s for s in sk.slots if s["name"] == "pot"]
    sk.event("rustle")
    sk.animation("touch", bones={
        "leafL": {"rotate": rotate([(0, 0, "ease"), (0.15, 14, "ease"), (0.35, -10, "ease"), (0.55, 6, "ease"), (0.8, 0, "linear")])},
        "leafC": {"rotate": rotate([(0, 0, "ease"), (0.12, -10, "ease"), (0.32, 12, "ease"), (0.52, -6, "ease"), (0.8, 0, "linear")])},
        "leafR": {"rotate": rotate([(0, 0, "ease"), (0.18, -14, "ease"), (0.38, 10, "ease"), (0.58, -5, "ease"), (0.8, 0, "linear")])},
        "pot": {"scale": pair([(0, 1, 1, "out"), (0.1, 1.1, 0.88, "ease"), (0.3, 0.96, 1.05, "ease"), (0.5, 1, 1, "linear")])},
    }, events=events((0.02, "rustle")))
    return parts


def lamp(sk, pal):
    base = ellipse(0, -10, 48, 14, pal["dark"], INK, SW) + rect(-7, -240, 14, 232, 6, pal["dark"], INK, SW - 2)
    shade = (path("M-46 -244 L46 -244 L30 -312 L-30 -312 Z", pal["light"], INK, SW)
             + line(-40, -258, 40, -258, WHITE, 5) + shine(-14, -296, 10, 5, 0.5, 0))
    glow = ('<defs><radialGradient id="lampglow"><stop offset="0" stop-color="#fff3a6" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffe066" stop-opacity="0"/></radialGradient></defs>'
            + ellipse(0, -200, 110, 90, "url(#lampglow)", None, 0))
    parts = [Part("base", (-60, -246, 60, 8), base), Part("shade", (-54, -320, 54, -236), shade),
             Part("glow", (-112, -292, 112, -108), glow)]
    sk.bone("pole", "root", 0, 0, 240)
    sk.bone("shade", "pole", 0, -244)
    sk.slot("glow", "shade", "glow", color="ffffff00", blend="additive")
    sk.slot("base", "pole", "base")
    sk.slot("shade", "shade", "shade")
    for slot in ("glow", "base", "shade"):
        sk.region(slot, next(p for p in parts if p.name == slot))
    sk.event("click")
    sk.animation("touch", bones={
        "shade": {"rotate": rotate([(0, 0, "ease"), (0.15, 8, "ease"), (0.35, -6, "ease"), (0.55, 3, "ease"), (0.75, 0, "linear")])},
        "pole": {"scale": pair([(0, 1, 1, "out"), (0.1, 1.04, 0.94, "ease"), (0.3, 1, 1, "linear")])},
    }, slots={"glow": {"rgba": rgba([(0, "ffffff00", "linear"), (0.08, "ffffffff", "linear"), (1.3, "ffffffff", "linear"),
                                     (1.6, "ffffff00", "linear")])}},
        events=events((0.02, "click")))
    return parts


def clock(sk, pal):
    body = (circle(0, 0, 58, pal["light"], INK, SW) + circle(0, 0, 44, CREAM, INK, SW - 2)
            + "".join(circle(36 * c, 36 * s, 4, INK, None, 0) for c, s in ((1, 0), (0, 1), (-1, 0), (0, -1)))
            + circle(0, -70, 12, GOLD, INK, SW - 2) + shine(-30, -30, 12, 6, 0.45))
    hour = rect(-4, -26, 8, 30, 4, INK, None, 0)
    minute = rect(-3, -38, 6, 42, 3, pal["dark"], None, 0)
    parts = [Part("face", (-66, -88, 66, 66), body), Part("hour", (-5, -27, 5, 5), hour),
             Part("minute", (-4, -39, 4, 5), minute), Part("pin", (-7, -7, 7, 7), circle(0, 0, 5, GOLD, INK, 3))]
    sk.bone("clock", "root", 0, 0)
    sk.bone("hour", "clock", 0, 0, 24)
    sk.bone("minute", "clock", 0, 0, 36)
    slots(sk, parts, {"face": "clock", "hour": "hour", "minute": "minute", "pin": "clock"})
    sk.event("ding")
    sk.animation("touch", bones={
        "minute": {"rotate": rotate([(0, 0, "ease"), (0.5, -360, "ease"), (1.0, -720, "linear")])},
        "hour": {"rotate": rotate([(0, 0, "ease"), (1.0, -360, "linear")])},
        "clock": {"scale": pair([(0, 1, 1, "out"), (0.1, 1.12, 1.12, "ease"), (0.3, 0.96, 0.96, "ease"), (0.45, 1, 1, "linear")]),
                  "rotate": rotate([(0, 0, "ease"), (0.2, 8, "ease"), (0.4, -6, "ease"), (0.6, 0, "linear")])},
    }, events=events((0.05, "ding")))
    return parts


def ball(sk, pal):
    r = 46
    segs = ""
    colours = [pal["light"], WHITE, GOLD, WHITE, pal["dark"], WHITE]
    for i, c in enumerate(colours):
        a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
        segs += path("M0 0 L%s %s A%s %s 0 0 1 %s %s Z" % (
            f(r * math.cos(a0)), f(r * math.sin(a0)), f(r), f(r), f(r * math.cos(a1)), f(r * math.sin(a1))), c, None, 0)
    body = ('<g transform="translate(0 %s)">%s%s%s%s</g>' % (
        f(-r), segs, circle(0, 0, r, "none", INK, SW), circle(0, 0, 9, GOLD, INK, 4), shine(-18, -18, 12, 7, 0.5)))
    shadow = ellipse(0, 0, 40, 9, INK, None, 0, 'opacity="0.18"')
    parts = [Part("shadow", (-44, -12, 44, 12), shadow), Part("ball", (-r - 6, -2 * r - 6, r + 6, 6), body)]
    sk.bone("shadow", "root", 0, 0)
    sk.bone("ball", "root", 0, 0)
    slots(sk, parts, {"shadow": "shadow", "ball": "ball"})
    sk.event("boing")
    sk.animation("touch", bones={
        "ball": {"translate": pair([(0, 0, 0, "out"), (0.3, 0, 130, "in"), (0.55, 0, 0, "out"), (0.75, 0, 50, "in"), (0.9, 0, 0, "linear")]),
                 "scale": pair([(0, 1.12, 0.86, "out"), (0.1, 1, 1, "linear"), (0.52, 1, 1, "out"), (0.56, 1.1, 0.88, "out"),
                                (0.62, 1, 1, "linear"), (0.88, 1, 1, "out"), (0.91, 1.06, 0.94, "out"), (1.0, 1, 1, "linear")]),
                 "rotate": rotate([(0, 0, "linear"), (0.9, -300, "out"), (1.0, -360, "linear")])},
        "shadow": {"scale": pair([(0, 1, 1, "out"), (0.3, 0.55, 0.55, "in"), (0.55, 1, 1, "out"), (0.75, 0.8, 0.8, "in"), (0.9, 1, 1, "linear")])},
    }, events=events((0.02, "boing"), (0.55, "boing")))
    return parts


def fishbowl(sk, pal):
    stool = (rect(-44, -70, 88, 16, 6, pal["dark"], INK, SW) + line(-30, -56, -36, 0, INK, 9) + line(30, -56, 36, 0, INK, 9)
             + line(-30, -56, -36, 0, pal["dark"], 4) + line(30, -56, 36, 0, pal["dark"], 4))
    bowl_back = circle(0, -132, 62, WATER, INK, SW) + path("M-62 -150 L62 -150", "none", WHITE, 4, 'opacity="0.7"')
    bowl_front = (path("M-40 -190 L40 -190", "none", INK, SW) + shine(-34, -150, 10, 20, 0.55, 20)
                  + circle(22, -110, 5, WHITE, None, 0, 'opacity="0.8"') + circle(30, -128, 3.5, WHITE, None, 0, 'opacity="0.8"'))
    scales = GOLD if pal is not FLOORS[3] else "#ff7a3a"
    fish = ('<g transform="translate(0 -130)">%s%s%s</g>' % (
        path("M-26 0 C-14 -16 14 -16 22 0 C14 16 -14 16 -26 0 Z", scales, INK, 4),
        path("M22 0 L40 -12 L40 12 Z", scales, INK, 4), circle(-12, -3, 3, INK, None, 0)))
    parts = [Part("stool", (-50, -76, 50, 6), stool), Part("water", (-70, -200, 70, -64), bowl_back),
             Part("fish", (-30, -148, 46, -112), fish), Part("glass", (-50, -196, 50, -100), bowl_front)]
    sk.bone("bowl", "root", 0, 0)
    sk.bone("fish", "bowl", 0, -130)
    slots(sk, parts, {"stool": "root", "water": "bowl", "fish": "fish", "glass": "bowl"})
    sk.event("bubble")
    sk.animation("touch", bones={
        "fish": {"translate": pair([(0, 0, 0, "out"), (0.3, 0, 110, "in"), (0.6, 0, 0, "ease"), (0.8, 8, -4, "ease"), (1.0, 0, 0, "linear")]),
                 "rotate": rotate([(0, 0, "ease"), (0.3, 40, "ease"), (0.6, -20, "ease"), (1.0, 0, "linear")])},
        "bowl": {"scale": pair([(0, 1, 1, "out"), (0.58, 1, 1, "out"), (0.64, 1.06, 0.95, "ease"), (0.8, 1, 1, "linear")])},
    }, events=events((0.05, "bubble"), (0.6, "bubble")))
    return parts


def frame(sk, pal):
    string = path("M-36 -52 L0 -86 L36 -52", "none", INK, 4)
    body = (rect(-64, -54, 128, 108, 10, GOLD, INK, SW) + rect(-48, -38, 96, 76, 4, pal["pale"], INK, 4)
            + path("M-30 38 C-30 0 30 0 30 38 Z", pal["light"], INK, 4)
            + circle(0, -2, 22, pal["light"], INK, 4)
            + path("M-18 -14 L-14 -34 L-4 -20 Z M18 -14 L14 -34 L4 -20 Z", pal["light"], INK, 4)
            + circle(-8, -2, 2.5, INK, None, 0) + circle(8, -2, 2.5, INK, None, 0) + shine(-44, -40, 10, 5, 0.5))
    parts = [Part("frame", (-70, -92, 70, 60), string + body), Part("nail", (-6, -92, 6, -80), circle(0, -86, 4, INK, None, 0))]
    sk.bone("nail", "root", 0, -86)
    sk.bone("frame", "nail", 0, -86)
    slots(sk, parts, {"frame": "frame", "nail": "nail"})
    sk.event("creak")
    sk.animation("touch", bones={
        "frame": {"rotate": rotate([(0, 0, "ease"), (0.2, 14, "ease"), (0.45, -10, "ease"), (0.7, 6, "ease"), (0.9, -3, "ease"), (1.1, 0, "linear")])},
    }, events=events((0.02, "creak")))
    return parts


def radio(sk, pal):
    body = (rect(-62, -96, 124, 90, 16, pal["light"], INK, SW) + circle(-22, -51, 26, pal["dark"], INK, SW - 2)
            + "".join(circle(-22 + dx, -51 + dy, 3, INK, None, 0) for dx in (-10, 0, 10) for dy in (-10, 0, 10))
            + rect(14, -76, 34, 14, 5, CREAM, INK, 4) + circle(24, -38, 8, GOLD, INK, 4) + circle(42, -38, 8, GOLD, INK, 4)
            + rect(-52, -10, 16, 10, 3, INK, None, 0) + rect(36, -10, 16, 10, 3, INK, None, 0) + shine(-40, -84, 12, 5, 0.5, 0))
    antenna = line(30, -96, 60, -160, INK, 5) + circle(60, -160, 6, GOLD, INK, 3)
    def note(name, x, y):
        body = ('<g transform="translate(%s %s)">%s%s%s</g>' % (
            f(x), f(y), ellipse(-6, 8, 10, 8, pal["dark"], INK, 3), line(3, 6, 3, -22, INK, 4),
            path("M3 -22 C12 -18 16 -12 14 -4", "none", INK, 4)))
        return Part(name, (x - 18, y - 26, x + 20, y + 18), body)
    parts = [Part("antenna", (24, -170, 70, -90), antenna), Part("radio", (-68, -102, 68, 4), body),
             note("note1", -10, -110), note("note2", 20, -110)]
    sk.bone("radio", "root", 0, 0)
    for i in (1, 2):
        sk.bone("note%d" % i, "root", -10 + 30 * (i - 1), -110)
    sk.slot("antenna", "radio", "antenna")
    sk.slot("radio", "radio", "radio")
    for i in (1, 2):
        sk.slot("note%d" % i, "note%d" % i, "note%d" % i, color="ffffff00")
    for p in parts:
        sk.region(p.name, p)
    sk.event("tune")
    notes = {}
    slots = {}
    for i, t0 in ((1, 0.0), (2, 0.35)):
        notes["note%d" % i] = {"translate": pair([(0, 0, 0, "linear"), (t0, 0, 0, "out"), (t0 + 0.9, 30 * (1 if i == 1 else -1), 90, "linear"), (1.4, 30 * (1 if i == 1 else -1), 90, "linear")])}
        slots["note%d" % i] = {"rgba": rgba([(0, "ffffff00", "stepped"), (t0, "ffffffff", "linear"), (t0 + 0.6, "ffffffff", "linear"),
                                             (t0 + 0.9, "ffffff00", "linear"), (1.4, "ffffff00", "linear")])}
    notes["radio"] = {"scale": pair([(0, 1, 1, "ease"), (0.15, 1.06, 0.95, "ease"), (0.3, 1, 1, "ease"), (0.45, 1.06, 0.95, "ease"),
                                     (0.6, 1, 1, "ease"), (0.75, 1.06, 0.95, "ease"), (0.9, 1, 1, "linear")])}
    sk.animation("touch", bones=notes, slots=slots, events=events((0.02, "tune")))
    return parts


THINGS = {"plant": plant, "lamp": lamp, "clock": clock, "ball": ball, "fishbowl": fishbowl, "frame": frame, "radio": radio}

# What stands in each corridor, by floor: the things and whether the floor screen lets them
# be touched again (the ball and the lamp invite playing; the others do their turn once).
ON_FLOOR = {"plant", "lamp", "ball", "fishbowl", "radio"}
RETOUCHABLE = {"ball", "lamp", "radio"}
CORRIDORS = {
    1: ["plant", "clock", "ball", "lamp", "frame", "radio"],
    2: ["lamp", "frame", "fishbowl", "plant", "clock"],
    3: ["ball", "clock", "radio", "plant", "frame", "fishbowl"],
    4: ["radio", "frame", "plant", "lamp", "clock", "ball"],
    5: ["fishbowl", "clock", "lamp", "ball", "frame", "plant"],
}


def make(thing, floor):
    name = "%s%d" % (thing, floor)
    sk = Skeleton(name)
    sk.bone("root", None, 0, 0)
    parts = THINGS[thing](sk, FLOORS[floor])
    unique = {p.name: p for p in parts}.values()
    write_atlas(FOLDER, name, list(unique))
    sk.write(FOLDER)


def main():
    for floor, things in CORRIDORS.items():
        for thing in things:
            make(thing, floor)


if __name__ == "__main__":
    main()
