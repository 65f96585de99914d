"""The inventory's pictures and its pieces file: for each of the five floors its cat in ten
pieces (one earned behind each door), the pale silhouette behind them that shows the
child what is still to find, a front picture on some floors, the inventory button with its
shadow, and the five floor buttons.

Pieces are drawn in the character's own coordinates (origin at its centre, y down) and cut
out by their boxes, so the positions in "inventorypieces.xml" are the boxes' centres and the
pieces fall into place when drawn there. Output is deterministic."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (BLUSH, FLOORS, INK, WHITE, circle, ellipse, f, path, picture, rect,  # noqa: E402
                 shine, star, svg_doc, rasterise, write_text, DATA)

INV = "resource/inventory/"
SW = 8  # outline width of the characters

# Each floor's character is that floor's cat, as in the games: its markings, and what it
# wears in front (floors 3 and 5 wear nothing).
CATS = {
    1: {"marks": "stripes", "front": "crown"},
    2: {"marks": "socks", "front": "flower"},
    3: {"marks": "spots", "front": None},
    4: {"marks": "patch", "front": "bowtie"},
    5: {"marks": "stripes", "front": None},
}
EAR_PINK = "#ff8fb1"


class Piece:
    def __init__(self, name, box, body):
        self.name = name
        self.box = box  # x0, y0, x1, y1 in character units, outline included
        self.body = body

    @property
    def w(self):
        return int(round(self.box[2] - self.box[0]))

    @property
    def h(self):
        return int(round(self.box[3] - self.box[1]))

    @property
    def centre(self):
        return ((self.box[0] + self.box[2]) / 2.0, (self.box[1] + self.box[3]) / 2.0)


def mirror(body):
    return '<g transform="scale(-1 1)">%s</g>' % body


def mirror_box(box):
    return (-box[2], box[1], -box[0], box[3])


def ear(pal):
    """The left ear (the right one is its mirror image)."""
    outer = "M-150 -150 L-122 -300 L-40 -222 Z"
    inner = "M-130 -182 L-116 -265 L-72 -220 Z"
    return ((-160, -312, -30, -140), path(outer, pal["light"], INK, SW) + path(inner, EAR_PINK, None, 0))


def tail(pal):
    d = "M120 200 C240 190 250 80 190 50 C150 30 130 80 170 95"
    return ((95, 20, 262, 232), path(d, "none", INK, 32) + path(d, "none", pal["light"], 17)
            + path("M232 120 L214 118 M236 90 L218 92", "none", pal["dark"], 7))


def pieces_of(floor):
    pal = FLOORS[floor]
    marks = CATS[floor]["marks"]
    light, dark, pale = pal["light"], pal["dark"], pal["pale"]
    out = []
    tail_box, tail_body = tail(pal)
    out.append(Piece("tail", tail_box, tail_body))
    body = ellipse(0, 108, 155, 170, light, INK, SW) + ellipse(0, 140, 92, 108, pale, None, 0)
    if marks == "spots":
        body += circle(-105, 60, 18, dark, None, 0) + circle(112, 150, 14, dark, None, 0) + circle(-95, 190, 11, dark, None, 0)
    body += shine(-80, 30, 30, 14, 0.4)
    out.append(Piece("body", (-165, -70, 165, 285), body))
    foot = pale if marks == "socks" else dark
    out.append(Piece("feet", (-150, 222, 150, 310),
                     ellipse(-78, 265, 66, 36, foot, INK, SW) + ellipse(78, 265, 66, 36, foot, INK, SW)
                     + path("M-92 262 L-92 280 M-64 262 L-64 280 M64 262 L64 280 M92 262 L92 280", "none", INK, 5)))
    arm = '<g transform="rotate(28 -150 110)">%s</g>' % (ellipse(-150, 110, 38, 82, light, INK, SW)
                                                         + ellipse(-150, 175, 26, 20, pale, None, 0))
    arm_box = (-225, 10, -75, 215)
    out.append(Piece("leftarm", arm_box, arm))
    out.append(Piece("rightarm", mirror_box(arm_box), mirror(arm)))
    ear_box, ear_body = ear(pal)
    out.append(Piece("leftear", ear_box, ear_body))
    out.append(Piece("rightear", mirror_box(ear_box), mirror(ear_body)))
    head = ellipse(0, -110, 158, 120, light, INK, SW)
    if marks == "stripes":
        head += path("M-30 -222 L-26 -185 M0 -228 L0 -188 M30 -222 L26 -185", "none", dark, 9)
    if marks == "patch":
        head += ellipse(52, -128, 48, 44, dark, None, 0)
    head += shine(-80, -175, 34, 14, 0.45)
    out.append(Piece("head", (-165, -237, 165, 17), head))
    eye = ellipse(-50, -130, 22, 27, INK, None, 0) + circle(-56, -140, 8, WHITE, None, 0) + circle(-44, -122, 3.5, WHITE, None, 0)
    out.append(Piece("eyes", (-80, -162, 80, -98), eye + mirror(eye)))
    whiskers = ("M-70 -62 L-150 -76 M-70 -50 L-152 -48 M70 -62 L150 -76 M70 -50 L152 -48")
    muzzle = (ellipse(0, -56, 66, 40, pale, None, 0) + path(whiskers, "none", INK, 4)
              + path("M-13 -80 L13 -80 L0 -66 Z", EAR_PINK, INK, 4)
              + path("M0 -66 L0 -56 M-20 -50 Q-10 -40 0 -56 Q10 -40 20 -50", "none", INK, 5)
              + ellipse(-100, -82, 20, 11, BLUSH, None, 0, 'opacity="0.7"')
              + ellipse(100, -82, 20, 11, BLUSH, None, 0, 'opacity="0.7"'))
    out.append(Piece("muzzle", (-158, -100, 158, -12), muzzle))
    return out


def front_of(floor):
    kind = CATS[floor]["front"]
    if kind == "crown":
        d = "M-70 -215 L-80 -290 L-38 -252 L0 -308 L38 -252 L80 -290 L70 -215 Z"
        return Piece("front", (-95, -325, 95, -200),
                     path(d, "#ffc433", INK, SW) + circle(0, -308, 10, "#ff528c", INK, 5)
                     + circle(-80, -290, 8, "#7fd3f7", INK, 5) + circle(80, -290, 8, "#7fd3f7", INK, 5))
    if kind == "bowtie":
        return Piece("front", (-70, -35, 70, 45),
                     path("M0 5 L-58 -25 L-58 35 Z", "#7fd3f7", INK, 7) + path("M0 5 L58 -25 L58 35 Z", "#7fd3f7", INK, 7)
                     + circle(0, 5, 14, "#ffc433", INK, 6))
    if kind == "flower":
        petals = "".join(circle(112 + 26 * dx, -212 + 26 * dy, 20, WHITE, INK, 6)
                         for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)))
        return Piece("front", (64, -262, 160, -162), petals + circle(112, -212, 15, "#ffc433", INK, 6))
    return None


def silhouette(parts, box):
    """Everything the floor can collect, as one soft white shape on a round stage."""
    x0, y0, x1, y1 = box
    body = "".join(p.body for p in parts)
    defs = ('<filter id="s" x="-10%" y="-10%" width="120%" height="120%">'
            '<feFlood flood-color="#ffffff"/><feComposite in2="SourceAlpha" operator="in"/></filter>')
    stage = ellipse(0, 300, 230, 34, INK, None, 0, 'opacity="0.18"')
    return "<defs>%s</defs>%s<g filter=\"url(#s)\" opacity=\"0.55\">%s</g>" % (defs, stage, body)


def draw(rel, piece):
    x0, y0, x1, y1 = piece.box
    rasterise(svg_doc(piece.w, piece.h, piece.body, (x0, y0, x1 - x0, y1 - y0)), os.path.join(DATA, INV + rel),
              piece.w, piece.h)


def element(tag, rel, piece, indent):
    cx, cy = piece.centre
    return '%s<%s width="%d" height="%d" left="%s" top="%s">%s</%s>' % (
        indent, tag, piece.w, piece.h, f(cx), f(cy), rel, tag)


def characters():
    xml = ["<floors>"]
    for floor in range(1, 6):
        parts = pieces_of(floor)
        front = front_of(floor)
        every = parts + ([front] if front else [])
        box = (min(p.box[0] for p in every) - 10, min(p.box[1] for p in every) - 10,
               max(p.box[2] for p in every) + 10, max(max(p.box[3] for p in every), 334) + 10)
        box = (min(box[0], -240), box[1], max(box[2], 240), box[3])
        back = Piece("back", box, silhouette(every, box))
        folder = "floor%d/" % floor
        xml.append("  <floor>")
        draw(folder + "back.png", back)
        xml.append(element("back", folder + "back.png", back, "    "))
        xml.append("    <pieces>")
        for i, p in enumerate(parts, 1):
            rel = folder + "piece%d.png" % i
            draw(rel, p)
            xml.append(element("item", rel, p, "      "))
        xml.append("    </pieces>")
        if front:
            draw(folder + "front.png", front)
            xml.append(element("front", folder + "front.png", front, "    "))
        xml.append("  </floor>")
    xml.append("</floors>")
    write_text(INV + "inventorypieces.xml", "\n".join(xml) + "\n")


def chest(w, h):
    """The inventory button: a round glossy badge holding a treasure chest."""
    cx, cy, r = w / 2.0, h / 2.0 - 2, min(w, h) / 2.0 - 8
    badge = (circle(cx, cy + 5, r, "#a4064f", INK, 8) + circle(cx, cy, r, "#ff528c", INK, 8)
             + shine(cx - r * 0.45, cy - r * 0.5, r * 0.25, r * 0.12, 0.5))
    bx, by, bw, bh = cx - 48, cy - 8, 96, 58
    box = (rect(bx, by, bw, bh, 10, "#c46c02", INK, 7) + rect(bx + 8, by + 8, bw - 16, bh - 16, 6, "#ffc433", None, 0)
           + path("M%s %s Q%s %s %s %s Z" % (f(bx), f(by), f(cx), f(by - 48), f(bx + bw), f(by)), "#ce7b05", INK, 7)
           + rect(cx - 10, by - 6, 20, 24, 5, "#fff4e0", INK, 5))
    sparkle = star(cx + 44, cy - 40, 16, 7, WHITE, INK, 4)
    return badge + box + sparkle


def buttons():
    picture(INV + "inventorybutton.png", 165, 169, chest(165, 169))
    picture(INV + "inventorybuttonshadow.png", 224, 32, ellipse(112, 16, 108, 14, INK, None, 0, 'opacity="0.35"'))
    for floor in range(1, 6):
        pal = FLOORS[floor]
        body = (rect(5, 11, 81, 93, 26, pal["dark"], INK, 7) + rect(5, 5, 81, 90, 26, pal["light"], INK, 7)
                + shine(26, 22, 12, 6, 0.5, -18)
                + '<text x="45.5" y="70" text-anchor="middle" font-family="Comfortaa" font-weight="bold" '
                  'font-size="54" fill="%s" stroke="%s" stroke-width="5" paint-order="stroke">%d</text>'
                % (WHITE, INK, floor))
        picture(INV + "floorbutton%d.png" % floor, 91, 109, body)


def main():
    characters()
    buttons()


if __name__ == "__main__":
    main()
