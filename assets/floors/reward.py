"""The door reward's own art in resource/floors/: the soft white glow behind the key and the
flying piece (drawn additively, so it is white fading to nothing), and the golden door key, a
skeleton whose "idle" rocks it gently while a glint runs over it. The key's origin is its
middle. Output is deterministic."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (INK, WHITE, Part, Skeleton, circle, ellipse, f, pair, path, picture, rect, rgba, rotate,  # noqa: E402
                 shine, star, write_atlas)

OUT = "resource/floors/"
GLOW_W, GLOW_H = 363, 424
GOLD, GOLD_DARK, GOLD_PALE = "#ffc433", "#ce7b05", "#fff0b0"


def whiteglow():
    body = ('<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
            + ellipse(GLOW_W / 2, GLOW_H / 2, GLOW_W / 2, GLOW_H / 2, "url(#g)", None, 0))
    picture(OUT + "whiteglow.png", GLOW_W, GLOW_H, body)


def key_body():
    """A key standing upright: a paw-print bow on top, the shaft and two teeth below."""
    bow = circle(0, -70, 52, GOLD, INK, 9) + circle(0, -70, 30, GOLD_DARK, INK, 6)
    paw = (ellipse(0, -62, 13, 11, GOLD_PALE, None, 0)
           + "".join(circle(x, y, 5.5, GOLD_PALE, None, 0) for x, y in ((-13, -78), (-4, -85), (5, -85), (14, -78))))
    shaft = rect(-12, -22, 24, 120, 8, GOLD, INK, 9)
    teeth = rect(10, 54, 30, 16, 5, GOLD, INK, 8) + rect(10, 80, 22, 14, 5, GOLD, INK, 8)
    gloss = shine(-26, -96, 14, 7, 0.6) + rect(-6, -14, 5, 96, 2, WHITE, None, 0, 'opacity="0.45"')
    return teeth + shaft + bow + paw + gloss


def doorkey():
    sk = Skeleton("doorkey")
    sk.bone("root", None, 0, 0)
    sk.bone("key", "root", 0, 0, 100)
    sk.bone("glint", "key", 0, 0)
    parts = [Part("key", (-62, -130, 48, 108), key_body()),
             Part("glint", (-24, -24, 24, 24), star(0, 0, 20, 6, WHITE, None, 0, n=4))]
    sk.slot("key", "key", "key")
    sk.slot("glint", "glint", "glint", color="ffffff00", blend="additive")
    for p in parts:
        sk.region(p.name, p)
    # The glint sits on the bow in the setup pose; "idle" runs it down the shaft.
    sk.animation("idle", bones={
        "key": {"rotate": rotate([(0, -8, "ease"), (0.8, 8, "ease"), (1.6, -8, "linear")]),
                "scale": pair([(0, 1, 1, "ease"), (0.4, 1.05, 1.05, "ease"), (0.8, 1, 1, "ease"), (1.2, 1.05, 1.05, "ease"), (1.6, 1, 1, "linear")])},
        "glint": {"translate": pair([(0, -30, 90, "linear"), (0.5, -30, 90, "ease"), (1.0, 0, -60, "linear"), (1.6, 0, -60, "linear")]),
                  "rotate": rotate([(0, 0, "linear"), (1.0, 90, "linear"), (1.6, 90, "linear")])},
    }, slots={"glint": {"rgba": rgba([(0, "ffffff00", "linear"), (0.5, "ffffff00", "linear"), (0.65, "ffffffff", "linear"),
                                      (0.9, "ffffffff", "linear"), (1.05, "ffffff00", "linear"), (1.6, "ffffff00", "linear")])}})
    write_atlas(OUT.rstrip("/"), "doorkey", parts)
    sk.write(OUT.rstrip("/"))


def main():
    whiteglow()
    doorkey()


if __name__ == "__main__":
    main()
