"""The inventory's pictures and its pieces file: for each of the five floors a character of
ten pieces (one earned behind each door), the pale silhouette behind them that shows the
child what is still to find, a front picture on some floors, the inventory button with its
shadow, and the five floor buttons.

Pieces are drawn in the character's own coordinates (origin at its centre, y down) and cut
out by their boxes, so the positions in "inventorypieces.xml" are the boxes' centres and the
pieces fall into place when drawn there. Output is deterministic."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (BLUSH, CREAM, FLOORS, INK, WHITE, circle, ellipse, f, path, picture, rect,  # noqa: E402
                 shine, star, svg_doc, rasterise, write_text, DATA)

INV = "resource/inventory/"
SW = 8  # outline width of the characters

# The kind of creature per floor: ears, tail and what it wears in front.
CREATURES = {
    1: {"ears": "bumps", "tail": "none", "front": "crown"},      # frog
    2: {"ears": "pointed", "tail": "curl", "front": "bow"},      # cat
    3: {"ears": "round", "tail": "tuft", "front": None},         # lion cub (mane on its head)
    4: {"ears": "long", "tail": "puff", "front": "flower"},      # bunny
    5: {"ears": "pointed", "tail": "brush", "front": None},      # fox
}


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


def ear(kind, pal):
    """The left ear (the right one is its mirror image)."""
    light, dark, pale = pal["light"], pal["dark"], pal["pale"]
    if kind == "bumps":  # the frog's eye domes
        return ((-150, -265, -30, -150),
                circle(-90, -205, 50, light, INK, SW) + circle(-90, -205, 24, WHITE, INK, 6)
                + circle(-86, -203, 11, INK, None, 0))
    if kind == "round":
        return ((-160, -262, -50, -152), circle(-105, -207, 47, light, INK, SW) + circle(-105, -207, 24, pale, INK, 6))
    if kind == "long":
        body = ('<g transform="rotate(-12 -62 -290)">%s%s</g>'
                % (ellipse(-62, -290, 36, 100, light, INK, SW), ellipse(-62, -280, 16, 66, BLUSH, None, 0)))
        return ((-125, -400, 5, -180), body)
    # pointed
    outer = "M-150 -150 L-120 -300 L-40 -215 Z"
    inner = "M-128 -180 L-114 -262 L-70 -214 Z"
    return ((-160, -312, -30, -140),
            path(outer, light, INK, SW) + path(inner, pal["pale"], None, 0))


def tail(kind, pal):
    light, dark, pale = pal["light"], pal["dark"], pal["pale"]
    if kind == "curl":
        return ((95, 20, 255, 230), path("M120 200 C240 190 250 80 190 50 C150 30 130 80 170 95", "none", INK, 30)
                + path("M120 200 C240 190 250 80 190 50 C150 30 130 80 170 95", "none", light, 16))
    if kind == "tuft":
        return ((100, 60, 260, 230), path("M120 210 C200 200 220 150 215 110", "none", INK, 22)
                + path("M120 210 C200 200 220 150 215 110", "none", light, 10)
                + ellipse(215, 100, 30, 36, dark, INK, SW))
    if kind == "puff":
        return ((100, 130, 230, 255), circle(165, 192, 55, WHITE, INK, SW) + shine(150, 170, 16, 9, 0.6))
    if kind == "brush":
        body = ('<g transform="rotate(-35 180 150)">%s%s</g>'
                % (ellipse(180, 150, 60, 105, light, INK, SW), ellipse(180, 225, 34, 30, WHITE, None, 0)))
        return ((90, 20, 290, 280), body)
    # the frog has no tail: a lily pad under it instead
    return ((-215, 230, 215, 320), ellipse(0, 275, 205, 38, "#5fbf6a", INK, SW) + path("M0 275 L60 240", "none", INK, 6))


def pieces_of(floor):
    pal = FLOORS[floor]
    kind = CREATURES[floor]
    light, dark, pale = pal["light"], pal["dark"], pal["pale"]
    out = []
    tail_box, tail_body = tail(kind["tail"], pal)
    out.append(Piece("tail", tail_box, tail_body))
    out.append(Piece("body", (-165, -70, 165, 285),
                     ellipse(0, 108, 155, 170, light, INK, SW) + ellipse(0, 140, 92, 108, pale, None, 0)
                     + shine(-80, 30, 30, 14, 0.4)))
    out.append(Piece("feet", (-150, 222, 150, 310),
                     ellipse(-78, 265, 66, 36, dark, INK, SW) + ellipse(78, 265, 66, 36, dark, INK, SW)
                     + ellipse(-78, 255, 30, 12, pale, None, 0) + ellipse(78, 255, 30, 12, pale, None, 0)))
    arm = '<g transform="rotate(28 -150 110)">%s</g>' % (ellipse(-150, 110, 38, 82, light, INK, SW)
                                                         + ellipse(-150, 175, 26, 20, pale, None, 0))
    arm_box = (-225, 10, -75, 215)
    out.append(Piece("leftarm", arm_box, arm))
    out.append(Piece("rightarm", mirror_box(arm_box), mirror(arm)))
    ear_box, ear_body = ear(kind["ears"], pal)
    out.append(Piece("leftear", ear_box, ear_body))
    out.append(Piece("rightear", mirror_box(ear_box), mirror(ear_body)))
    head = ""
    head_box = (-140, -250, 140, 30)
    if floor == 3:  # the lion cub's mane round its head
        mane = star(0, -110, 180, 140, dark, INK, SW, corner=30, n=12)
        head += mane
        head_box = (-185, -295, 185, 75)
    head += circle(0, -110, 134, light, INK, SW) + shine(-60, -180, 32, 15, 0.45)
    out.append(Piece("head", head_box, head))
    eye = ellipse(-50, -130, 30, 34, WHITE, INK, 6) + circle(-44, -124, 15, INK, None, 0) + circle(-50, -132, 5, WHITE, None, 0)
    out.append(Piece("eyes", (-85, -170, 85, -90), eye + mirror(eye)))
    muzzle = (ellipse(0, -52, 62, 40, pale, INK, 6) + ellipse(0, -70, 18, 12, INK, None, 0)
              + path("M-22 -42 Q0 -24 22 -42", "none", INK, 6)
              + ellipse(-95, -70, 20, 12, BLUSH, None, 0, 'opacity="0.8"')
              + ellipse(95, -70, 20, 12, BLUSH, None, 0, 'opacity="0.8"'))
    out.append(Piece("muzzle", (-120, -100, 120, -5), muzzle))
    return out


def front_of(floor):
    kind = CREATURES[floor]["front"]
    if kind == "crown":
        d = "M-70 -225 L-80 -300 L-38 -262 L0 -318 L38 -262 L80 -300 L70 -225 Z"
        return Piece("front", (-95, -335, 95, -210),
                     path(d, "#ffc433", INK, SW) + circle(0, -318, 10, "#ff528c", INK, 5)
                     + circle(-80, -300, 8, "#7fd3f7", INK, 5) + circle(80, -300, 8, "#7fd3f7", INK, 5))
    if kind == "bow":
        return Piece("front", (-70, -35, 70, 45),
                     path("M0 5 L-58 -25 L-58 35 Z", "#ffc433", INK, 7) + path("M0 5 L58 -25 L58 35 Z", "#ffc433", INK, 7)
                     + circle(0, 5, 14, "#ff528c", INK, 6))
    if kind == "flower":
        petals = "".join(circle(130 + 26 * dx, -215 + 26 * dy, 20, WHITE, INK, 6)
                         for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)))
        return Piece("front", (82, -265, 178, -165), petals + circle(130, -215, 15, "#ffc433", INK, 6))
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
