"""The tapping hands of the tap hint (hand1..hand5, one per floor) and the tap effect of the
main menu and the floor screen, skeletons with their atlas pages in
resource/common/instructions/. The hand's fingertip is the skeleton's origin, so the hint
points exactly where it is placed."""
import math

from kit import FLOORS, INK, WHITE, Part, Skeleton, attach, circle, pair, path, rgba, rotate, star, write_atlas
from ui import hand_body

FOLDER = "resource/common/instructions"


def ring(name, colour, r=46, width=12):
    return Part(name, (-r - width, -r - width, r + width, r + width),
                circle(0, 0, r, "none", INK, width + 8) + circle(0, 0, r, "none", colour, width))


def hand(floor):
    pal = FLOORS[floor]
    name = "hand%d" % floor
    sk = Skeleton(name)
    sk.bone("root", None, 0, 0)
    sk.bone("ring", "root", 0, 0)
    sk.bone("hand", "root", 0, 0, 100)
    sk.slot("ring", "ring", "ring", color="ffffff00")
    sk.slot("hand", "hand", "hand")
    body = '<g transform="rotate(-18)">%s</g>' % hand_body(pal["light"])
    parts = [ring("ring", pal["light"]), Part("hand", (-50, -8, 118, 172), body)]
    for slot, p in (("ring", parts[0]), ("hand", parts[1])):
        sk.region(slot, p)
    # One press every 1.6 s: the hand comes in from below right, presses, and a ring spreads.
    sk.animation("animation", bones={
        "hand": {"translate": pair([(0, 40, -50, "ease"), (0.4, 0, 0, "linear"), (0.6, 0, 0, "ease"), (1.0, 40, -50, "linear"), (1.6, 40, -50, "linear")]),
                 "scale": pair([(0, 1, 1, "linear"), (0.4, 1, 1, "out"), (0.48, 0.88, 0.88, "ease"), (0.62, 1, 1, "linear"), (1.6, 1, 1, "linear")])},
        "ring": {"scale": pair([(0, 0.3, 0.3, "linear"), (0.44, 0.3, 0.3, "out"), (0.95, 1.35, 1.35, "linear"), (1.6, 1.35, 1.35, "linear")])},
    }, slots={"ring": {"rgba": rgba([(0, "ffffff00", "stepped"), (0.44, "ffffffff", "linear"), (0.95, "ffffff00", "linear"), (1.6, "ffffff00", "linear")])}})
    write_atlas(FOLDER, name, parts)
    sk.write(FOLDER)


def tapeffect():
    sk = Skeleton("tapeffect")
    sk.bone("root", None, 0, 0)
    sk.bone("ring", "root", 0, 0)
    parts = [ring("ring", WHITE, 40, 10), Part("spark", (-20, -20, 20, 20), star(0, 0, 16, 7, "#ffe066", INK, 4))]
    sk.slot("ring", "ring", "ring", color="ffffff00")
    sk.region("ring", parts[0])
    sparks = {}
    slots = {"ring": {"rgba": rgba([(0, "ffffffff", "linear"), (0.5, "ffffff00", "linear")])}}
    idle_slots = {"ring": {"rgba": rgba([(0, "ffffff00", "linear"), (0.5, "ffffff00", "linear")])}}
    for i in range(6):
        b = "spark%d" % (i + 1)
        sk.bone(b, "root", 0, 0)
        sk.slot(b, b, "spark", color="ffffff00")
        sk.region(b, parts[1])
        a = math.radians(30 + i * 60)
        sparks[b] = {"translate": pair([(0, 0, 0, "out"), (0.45, 95 * math.cos(a), 95 * math.sin(a), "linear")]),
                     "rotate": rotate([(0, 0, "linear"), (0.45, 140, "linear")])}
        slots[b] = {"rgba": rgba([(0, "ffffffff", "linear"), (0.3, "ffffffff", "linear"), (0.45, "ffffff00", "linear")])}
        idle_slots[b] = {"rgba": rgba([(0, "ffffff00", "linear"), (0.5, "ffffff00", "linear")])}
    sparks["ring"] = {"scale": pair([(0, 0.2, 0.2, "out"), (0.5, 1.6, 1.6, "linear")])}
    # "idle" shows nothing: the effect waits unseen until a tap plays "tap". It lasts half a
    # second like "tap", since the factory loops "idle" and a loop needs a length.
    sk.animation("idle", slots=idle_slots)
    sk.animation("tap", bones=sparks, slots=slots)
    write_atlas(FOLDER, "tapeffect", parts)
    sk.write(FOLDER)


def main():
    for floor in FLOORS:
        hand(floor)
    tapeffect()


if __name__ == "__main__":
    main()
