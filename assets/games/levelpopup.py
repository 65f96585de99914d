"""The level popup's pictures in resource/chooselevelpopup/: the popup of each floor, its three
level buttons per floor and the check mark of a completed level.

The popup is drawn over two progress bars of the floor's colours (light below, dark above,
growing a third a level), which show through three star windows cut out of its header: each
completed level fills one star. Bars and buttons sit 30 units left of the picture's centre,
so the right-hand side carries a small sticker to balance it.

Sizes are the ones the popup draws them at: popup 761 x 431, buttons 143 x 129, check 76 x 60.
Output is deterministic."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import ACCENT, CREAM, FLOORS, INK, WHITE, circle, ellipse, f, path, picture, rect, rounded_polygon, shine, star_points  # noqa: E402
from ui import glossy_button, paw  # noqa: E402

OUT = "resource/chooselevelpopup/"
W, H = 761, 431
# The picture's centre in its own units is the popup's origin.
OX, OY = W / 2.0, H / 2.0
# Where the bars lie under the picture (popup units: left edge -140, centre y -120, 230 x 130).
BAR_X0, BAR_Y0, BAR_W, BAR_H = OX - 140, OY - 120 - 65, 230, 130
STAR_R = 31


def star_centres():
    """One star per level, in the middle of the third of the bar that level fills."""
    third = BAR_W / 3.0
    return [(BAR_X0 + third * (i + 0.5), BAR_Y0 + BAR_H / 2.0) for i in range(3)]


def star_d(cx, cy, r):
    return rounded_polygon(star_points(cx, cy, r, r * 0.5), r * 0.14)


def header(pal):
    """The plate around the star windows, with the windows' outlines."""
    x0, y0, x1, y1 = BAR_X0 - 26, BAR_Y0 - 8, BAR_X0 + BAR_W + 26, BAR_Y0 + BAR_H + 4
    plate = rounded_polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], 34)
    body = path(plate, pal["pale"], INK, 8) + shine(x0 + 44, y0 + 20, 22, 7, 0.55, -8)
    return body


def windows():
    """The star windows: cut out of the whole picture (a mask), so the bars behind show
    through them, then outlined on top."""
    stars = "".join(path(star_d(cx, cy, STAR_R), "#000000", None, 0) for cx, cy in star_centres())
    mask = ('<defs><mask id="windows" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
            '<rect width="%d" height="%d" fill="#ffffff"/>%s</mask></defs>' % (W, H, W, H, stars))
    outlines = "".join(path(star_d(cx, cy, STAR_R), "none", INK, 7) for cx, cy in star_centres())
    return mask, outlines


def sticker(pal, cx, cy):
    """A round cat-face sticker in the floor's colours."""
    s = 46
    ears = (path(rounded_polygon([(cx - s * 0.9, cy - s * 0.2), (cx - s * 0.75, cy - s * 1.15), (cx - s * 0.15, cy - s * 0.75)], 6),
                 pal["light"], INK, 6)
            + path(rounded_polygon([(cx + s * 0.9, cy - s * 0.2), (cx + s * 0.75, cy - s * 1.15), (cx + s * 0.15, cy - s * 0.75)], 6),
                   pal["light"], INK, 6))
    face = ellipse(cx, cy, s, s * 0.85, pal["light"], INK, 6)
    eyes = circle(cx - s * 0.36, cy - s * 0.08, s * 0.1, INK, None, 0) + circle(cx + s * 0.36, cy - s * 0.08, s * 0.1, INK, None, 0)
    nose = path(rounded_polygon([(cx - s * 0.1, cy + s * 0.12), (cx + s * 0.1, cy + s * 0.12), (cx, cy + s * 0.24)], 2), "#ff8fb1", INK, 3)
    mouth = path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
        f(cx - s * 0.22), f(cy + s * 0.3), f(cx - s * 0.11), f(cy + s * 0.42), f(cx), f(cy + s * 0.28),
        f(cx + s * 0.11), f(cy + s * 0.42), f(cx + s * 0.22), f(cy + s * 0.3)), "none", INK, 4)
    cheeks = ellipse(cx - s * 0.6, cy + s * 0.2, s * 0.14, s * 0.09, "#ff8fb1", None, 0, 'opacity="0.7"') + \
        ellipse(cx + s * 0.6, cy + s * 0.2, s * 0.14, s * 0.09, "#ff8fb1", None, 0, 'opacity="0.7"')
    return ears + face + eyes + nose + mouth + cheeks + shine(cx - s * 0.45, cy - s * 0.45, s * 0.18, s * 0.08, 0.5, -30)


def popup(floor):
    pal = FLOORS[floor]
    body = rect(10, 24, W - 20, H - 30, 62, pal["dark"], INK, 10)
    body += rect(10, 10, W - 20, H - 30, 62, CREAM, INK, 10)
    body += rect(36, 36, W - 72, H - 82, 42, "none", "#f0d9b5", 6, 'stroke-dasharray="2 18"')
    for x, y in ((78, 88), (690, 372), (606, 190), (60, 372)):
        body += paw(x, y, 20, "#f3dcb8")
    body += header(pal)
    body += sticker(pal, 672, 150)
    mask, outlines = windows()
    picture(OUT + "bg%d.png" % floor, W, H, mask + '<g mask="url(#windows)">%s</g>' % body + outlines)


def numeral(n, cx, cy, size):
    common = ('x="%s" y="%s" text-anchor="middle" font-family="Comfortaa" font-weight="bold" font-size="%s"'
              % (f(cx), f(cy + size * 0.36), f(size)))
    return ('<text %s fill="none" stroke="%s" stroke-width="14" stroke-linejoin="round">%d</text>'
            '<text %s fill="%s">%d</text>' % (common, INK, n, common, WHITE, n))


def level_button(floor, n):
    pal = FLOORS[floor]
    w, h = 143, 129
    body = glossy_button(w, h, pal["light"], pal["dark"], 36, 7)
    # Small dots under the number count the level once more, for children who do not read it.
    dots = "".join(circle(w / 2.0 + (i - (n - 1) / 2.0) * 18, h - 30, 6, WHITE, INK, 3) for i in range(n))
    # The number leans left and low, clear of the check mark on the top-right corner.
    picture(OUT + "levelbutton%d_%d.png" % (n, floor), w, h, body + numeral(n, w / 2.0 - 6, h / 2.0 - 8, 58) + dots)


def check():
    d = "M10 32 L28 50 L66 12"
    body = (path(d, "none", INK, 22) + path(d, "none", ACCENT["teal"], 11)
            + shine(24, 34, 5, 2.5, 0.6, 45))
    picture(OUT + "check.png", 76, 60, body)


def main():
    for floor in FLOORS:
        popup(floor)
        for n in (1, 2, 3):
            level_button(floor, n)
    check()


if __name__ == "__main__":
    main()
