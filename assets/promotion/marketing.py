"""The promotion's pictures: the shared marketing popup in resource/marketingpopups/ (its panel,
the mask that rounds a banner's corners, the card of a more-apps entry, and the popup's layer
file with its "background" and "closebutton"), and the more-apps button's frame and the mask
of its icon in resource/common/. The banners and icons themselves come from the maker's
endpoint at run time."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "screens"))
from kit import ACCENT, CREAM, FLOORS, INK, WHITE, circle, line, picture, rect, shine  # noqa: E402
from layers import attrs, image, write_layer  # noqa: E402

POPUPS = "resource/marketingpopups/"
COMMON = "resource/common/"

# Where the popup's content stands on the canvas: the banner (952 x 598 at 660, 480) and the
# more-apps list (920 x 595 from 200, 181) both sit inside the panel.
PANEL_W, PANEL_H = 1040, 700
BANNER_W, BANNER_H = 952, 598


def mask(rel_path, w, h, r):
    """White shows, black hides: a rounded window the size of the picture it masks."""
    picture(rel_path, w, h, '<rect width="%d" height="%d" fill="#000000"/>' % (w, h) + rect(0, 0, w, h, r, WHITE, "none", 0))


def panel():
    w, h = PANEL_W, PANEL_H
    body = (rect(8, 22, w - 16, h - 30, 64, "#e8c99a", INK, 10)
            + rect(8, 8, w - 16, h - 30, 64, CREAM, INK, 10)
            + rect(30, 30, w - 60, h - 74, 46, "none", "#f0d9b5", 6, 'stroke-dasharray="2 18"'))
    picture(POPUPS + "background.png", w, h, body)


def card():
    """A more-apps entry, 444 x 146: the icon's window on the left, the title on the plum
    face (yellow letters), and the light tag under "FREE" at the lower right."""
    w, h = 444, 146
    body = (rect(5, 11, w - 10, h - 16, 34, FLOORS[2]["dark"], INK, 7)
            + rect(5, 5, w - 10, h - 18, 34, ACCENT["plum"], INK, 7)
            + rect(14, 10, 126, 126, 26, WHITE, INK, 6)
            + rect(272, 88, 150, 38, 19, ACCENT["yellow"], INK, 5))
    picture(POPUPS + "moreappbg.png", w, h, body)


def button_frame():
    """The more-apps button, 169 x 175: a glossy ring round the 119 x 119 icon window, and a
    yellow badge with a plus that says there is more. The menu stands it 80 units from the
    screen's corner, so the ring and the badge keep clear of the picture's outer edges."""
    w, h = 169, 175
    cx, cy = 84.5, 87.5
    x, y, size = cx - 61.5, cy - 61.5, 123  # the window, a little wider than the icon
    ring = (rect(x, y + 3, size, size, 30, "none", INK, 26)
            + rect(x, y + 3, size, size, 30, "none", FLOORS[1]["dark"], 16)
            + rect(x, y, size, size, 30, "none", INK, 26)
            + rect(x, y, size, size, 30, "none", ACCENT["teal"], 16)
            + shine(cx - 38, y - 4, 16, 4, 0.6, -12))
    bx, by = 138, 32
    badge = (circle(bx, by, 20, ACCENT["yellow"], INK, 6) + shine(bx - 7, by - 8, 6, 3, 0.6, -25)
             + line(bx, by - 9, bx, by + 9, INK, 11) + line(bx - 9, by, bx + 9, by, INK, 11)
             + line(bx, by - 9, bx, by + 9, WHITE, 4) + line(bx - 9, by, bx + 9, by, WHITE, 4))
    picture(COMMON + "moreappsframe.png", w, h, ring + badge)


def main():
    panel()
    card()
    mask(POPUPS + "mask.png", BANNER_W, BANNER_H, 44)
    button_frame()
    mask(COMMON + "moreappsmask.png", 119, 119, 26)
    items = [image("background", "background.png", 660, 480, PANEL_W, PANEL_H),
             '<item type="elasticbutton" %s><file>closebutton.png</file></item>'
             % attrs(id="closebutton", left=1150, top=170, width=119, height=104, iscommonresource=1)]
    write_layer(POPUPS + "marketingpopup.xml", "moreappspopup", items)


if __name__ == "__main__":
    main()
