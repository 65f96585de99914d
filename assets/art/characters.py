"""The characters of the game scenes and of the game-completed overlay, one skeleton and
atlas page each in resource/common/characters/. Each family is a cat in its floor's colours;
the number picks the outfit and the size its scenes show it at."""
from kit import ACCENT, FLOORS, write_atlas
import cats

FOLDER = "resource/common/characters"

# name: (floor, markings, accessory, extra, scale). Sizes follow the scenes: a cat shown at
# scale 1 stands about 480 units tall; the others are drawn so their scenes show ~340 units.
CHARACTERS = {
    "Tarko_04": (1, "stripes", "scarf", {"accent": ACCENT["yellow"], "badge": True}, 1.0),
    "Vessa_02": (2, "socks", "flower", {"accent": ACCENT["yellow"], "lashes": True}, 1.0),
    "Vessa_04": (2, "socks", "flower", {"accent": ACCENT["teal"], "lashes": True, "badge": True}, 1.0),
    "Noskel_01": (3, "spots", "bowtie", {"accent": ACCENT["teal"]}, 1.0),
    "Noskel_03": (3, "spots", "cap", {"accent": ACCENT["teal"]}, 0.72),
    "Dubbin_02": (4, "patch", "bowtie", {"accent": ACCENT["sky"]}, 1.0),
    "Dubbin_03": (4, "patch", "beret", {"accent": ACCENT["sky"]}, 1.42),
}


def look_of(floor, marks, accessory, extra):
    pal = FLOORS[floor]
    look = {"body": pal["light"], "dark": pal["dark"], "pale": pal["pale"], "marks": marks, "accessory": accessory}
    look.update(extra)
    return look


def main():
    for name, (floor, marks, acc, extra, scale) in CHARACTERS.items():
        sk, parts = cats.build(name, look_of(floor, marks, acc, extra), scale)
        write_atlas(FOLDER, name, parts, res=min(1.0, 0.75 * scale + 0.25))
        sk.write(FOLDER)


if __name__ == "__main__":
    main()
