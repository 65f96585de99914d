"""The five floor corridors of resource/floors/: the layer file "floor<N>.xml" with its ten
doors and its touchable things, the wall that runs behind the doors (one tile, repeated), the
window at each end of the corridor, and the floor's two arrow buttons.

Layout, in the layer's units (its origin is the middle of the screen while the corridor is
at its start): door i stands centred at x = 460 (i - 1), y = -10, so three doors show at a
time; the wall spans x -666 to the last door's x + 1326, which lets the floor screen centre
the last door and no further; the things stand in the gaps between doors, on the floor or on
the wall. Output is deterministic."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
sys.path.insert(0, os.path.dirname(__file__))
from kit import CREAM, FLOORS, INK, WHITE, circle, ellipse, f, path, picture, rect, shine, write_text  # noqa: E402
from doors import mix  # noqa: E402
import objects  # noqa: E402

OUT = "resource/floors/"
SPACING = 460
DOOR_TOP = -10
DOORS = 10
LAST_X = SPACING * (DOORS - 1)
SPAN = (-666, LAST_X + 1326)
TILES = 12
TILE_W = (SPAN[1] - SPAN[0]) / TILES  # 511
TILE_H = 960
FLOOR_LINE = DOOR_TOP + 649 / 2.0  # where the doors stand, in layer units
WINDOW_W, WINDOW_H = 300, 400
SCONCE_W, SCONCE_H = 90, 130
ARROW = 110
WOOD = "#e3a869"


def wall_tile(floor):
    """One stretch of wall and floor; its pattern repeats exactly at its edges."""
    p = FLOORS[floor]
    w, h = TILE_W, TILE_H
    base = mix(p["pale"], WHITE, 0.35)
    stripe = mix(p["pale"], p["light"], 0.18)
    floor_y = FLOOR_LINE + h / 2  # in the tile's own units
    body = rect(0, 0, w, h, 0, base, None, 0)
    # The ceiling's shade and its cornice.
    body += rect(0, 0, w, 96, 0, mix(p["pale"], p["light"], 0.3), None, 0)
    body += rect(0, 96, w, 14, 0, mix(p["light"], WHITE, 0.25), None, 0)
    # Wallpaper stripes, seven to a tile, and small dots between them.
    period = w / 7
    for k in range(7):
        x = k * period
        body += rect(x + period * 0.3, 110, period * 0.4, 470, 0, stripe, None, 0)
        body += circle(x + period * 0.05, 250, 5, stripe, None, 0) + circle(x + period * 0.05, 430, 5, stripe, None, 0)
    # Chair rail, wainscot panels and skirting.
    rail = 580
    body += rect(0, rail, w, 16, 0, mix(p["light"], WHITE, 0.2), None, 0)
    body += rect(0, rail + 16, w, floor_y - rail - 16, 0, mix(p["pale"], p["light"], 0.28), None, 0)
    pw = w / 3
    for k in range(3):
        body += rect(k * pw + 14, rail + 34, pw - 28, floor_y - rail - 70, 14, "none", mix(p["light"], WHITE, 0.1), 6)
    body += rect(0, floor_y - 22, w, 22, 0, p["dark"], None, 0)
    body += rect(0, floor_y - 22, w, 5, 0, mix(p["dark"], WHITE, 0.25), None, 0)
    # Floorboards with staggered joints.
    wood = mix(WOOD, p["light"], 0.12)
    body += rect(0, floor_y, w, h - floor_y, 0, wood, None, 0)
    row = 34
    joint = mix(WOOD, INK, 0.25)
    y, n = floor_y, 0
    while y < h:
        body += rect(0, y, w, 3, 0, joint, None, 0)
        for k in range(4):
            x = (k + (0.5 if n % 2 else 0)) * (w / 4)
            body += rect(x - 1.5, y, 3, row, 0, joint, None, 0)
        y += row
        n += 1
    body += rect(0, floor_y, w, 10, 0, INK, None, 0, 'opacity="0.12"')
    picture(OUT + "wall%d.png" % floor, w, h, body)


def window(floor):
    p = FLOORS[floor]
    w, h = WINDOW_W, WINDOW_H
    body = rect(10, 10, w - 20, h - 20, 26, p["light"], INK, 8)
    body += rect(34, 34, w - 68, h - 100, 14, "#9fdcff", INK, 6)
    body += ellipse(110, 110, 46, 22, WHITE, None, 0) + ellipse(150, 100, 36, 24, WHITE, None, 0)
    body += ellipse(190, 180, 30, 14, WHITE, None, 0, 'opacity="0.8"')
    body += circle(212, 84, 20, "#ffe066", None, 0)
    body += path("M%s 34 L%s %s" % (f(w / 2), f(w / 2), f(h - 66)), "none", p["light"], 12)
    body += path("M34 %s L%s %s" % (f(h / 2 - 30), f(w - 34), f(h / 2 - 30)), "none", p["light"], 12)
    # Curtains gathered at the sides, and the sill.
    for side in (0, 1):
        x0 = 14 if side == 0 else w - 76
        body += path("M%s 20 C%s 140 %s 240 %s %s L%s %s C%s 240 %s 140 %s 20 Z" % (
            f(x0), f(x0 + 40), f(x0 + 6), f(x0 + 30), f(h - 70), f(x0 + 62 - 32), f(h - 70), f(x0 + 62), f(x0 + 30), f(x0 + 62)),
            mix(p["light"], WHITE, 0.45), INK, 5)
    body += rect(0, h - 66, w, 30, 10, CREAM, INK, 7) + shine(60, 60, 16, 8, 0.5)
    picture(OUT + "window%d.png" % floor, w, h, body)


def sconce(floor):
    """The wall lamp of the gaps where no thing stands: a glowing bulb in a tulip shade."""
    p = FLOORS[floor]
    w, h = SCONCE_W, SCONCE_H
    body = ('<defs><radialGradient id="l"><stop offset="0" stop-color="#fff3a6" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#fff3a6" stop-opacity="0"/></radialGradient></defs>')
    body += ellipse(w / 2, 58, 44, 44, "url(#l)", None, 0)
    body += rect(w / 2 - 14, h - 34, 28, 26, 8, p["dark"], INK, 6) + path(
        "M%s %s L%s %s" % (f(w / 2), f(h - 34), f(w / 2), f(76)), "none", INK, 6)
    body += circle(w / 2, 58, 15, "#fff3a6", INK, 5)
    body += path("M%s 40 C%s 80 %s 80 %s 40 Z" % (f(w / 2 - 30), f(w / 2 - 26), f(w / 2 + 26), f(w / 2 + 30)),
                 p["light"], INK, 6) + shine(w / 2 - 12, 50, 7, 4, 0.5, 0)
    picture(OUT + "sconce%d.png" % floor, w, h, body)


def arrow(floor, right):
    p = FLOORS[floor]
    s = ARROW
    c = s / 2.0
    chevron = "M%s %s L%s %s L%s %s" % (f(c - 10), f(c - 24), f(c + 14), f(c), f(c - 10), f(c + 24))
    mark = path(chevron, "none", INK, 24) + path(chevron, "none", WHITE, 12)
    if not right:
        mark = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (f(s), mark)
    # The gloss stays top left on both, as the light comes from the same side.
    body = circle(c, c + 3, 46, p["dark"], INK, 7) + circle(c, c - 2, 46, p["light"], INK, 7) + mark
    body += shine(c - 22, c - 26, 12, 6, 0.5)
    picture(OUT + "%sarrow%d.png" % ("right" if right else "left", floor), s, s, body)


def layer_file(floor):
    """The floor's layer: the wall tiles, the windows, the things and the doors."""
    lines = ['<layer id="floor%d">' % floor]
    for k in range(TILES):
        x = SPAN[0] + TILE_W * (k + 0.5)
        lines.append('\t<item type="image" id="wall%d" left="%s" top="0" width="%s" height="%s"><file>wall%d.png</file></item>'
                     % (k + 1, f(x), f(TILE_W), TILE_H, floor))
    for name, x in (("windowstart", -430), ("windowend", LAST_X + 430)):
        lines.append('\t<item type="image" id="%s" left="%s" top="%s" width="%d" height="%d"><file>window%d.png</file></item>'
                     % (name, f(x), f(FLOOR_LINE - 330), WINDOW_W, WINDOW_H, floor))
    things = objects.CORRIDORS[floor]
    gaps = [0, 2, 4, 5, 7, 8] if len(things) > 5 else [0, 2, 4, 6, 8]
    for k, (thing, gap) in enumerate(zip(things, gaps), start=1):
        x = SPACING * gap + SPACING / 2
        y = FLOOR_LINE + 4 if thing in objects.ON_FLOOR else -60
        lines.append('\t<item type="spineobject" id="object%d" left="%s" top="%s" yscale="-1" skeletonfile="objects/%s%d.json" '
                     'atlasfile="objects/%s%d.atlas" imagespath="objects/" retouchable="%d"/>'
                     % (k, f(x), f(y), thing, floor, thing, floor, 1 if thing in objects.RETOUCHABLE else 0))
    for gap in range(DOORS - 1):
        if gap not in gaps[:len(things)]:
            lines.append('\t<item type="image" id="sconce%d" left="%s" top="-150" width="%d" height="%d"><file>sconce%d.png</file></item>'
                         % (gap + 1, f(SPACING * gap + SPACING / 2), SCONCE_W, SCONCE_H, floor))
    lines.append("\t<doors>")
    for i in range(DOORS):
        lines.append('\t\t<item left="%s" top="%s"/>' % (f(SPACING * i), f(DOOR_TOP)))
    lines.append("\t</doors>")
    lines.append("</layer>")
    write_text(OUT + "floor%d.xml" % floor, "\n".join(lines) + "\n")


def main():
    for floor in FLOORS:
        wall_tile(floor)
        window(floor)
        sconce(floor)
        arrow(floor, True)
        arrow(floor, False)
        layer_file(floor)


if __name__ == "__main__":
    main()
