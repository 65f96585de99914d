"""The common user-interface pictures: the corner buttons, the popup, the generic button,
the options entries and the gesture-hint pictures (one drag icon per floor)."""
from kit import (ACCENT, CREAM, FLOORS, INK, WHITE, circle, ellipse, f, line, path, picture,
                 rect, rounded_polygon, shine, star)

C = "resource/common/"


def glossy_button(w, h, fill, dark, r=None, sw=7):
    """A fat rounded button: a darker base edge under the face, then a gloss."""
    r = r if r is not None else min(w, h) * 0.32
    m = sw / 2 + 1
    return (rect(m, m + 6, w - 2 * m, h - 2 * m - 6, r, dark, INK, sw)
            + rect(m, m, w - 2 * m, h - 2 * m - 8, r, fill, INK, sw)
            + shine(m + w * 0.22, m + h * 0.2, w * 0.13, h * 0.07, 0.5, -18))


def arrow_left(cx, cy, s, fill=WHITE):
    d = "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        f(cx - s), f(cy), f(cx - s * 0.1), f(cy - s * 0.8), f(cx - s * 0.1), f(cy - s * 0.35),
        f(cx + s), f(cy - s * 0.35), f(cx + s), f(cy + s * 0.35), f(cx - s * 0.1), f(cy + s * 0.35),
        f(cx - s * 0.1), f(cy + s * 0.8))
    return path(d, fill, INK, 6)


def gear(cx, cy, r, fill=WHITE, teeth=8):
    pts = []
    import math
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4))
        rr = r if (i % 4) in (0, 1) else r * 0.74
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return path(rounded_polygon(pts, r * 0.08), fill, INK, 6) + circle(cx, cy, r * 0.3, ACCENT["yellow"], INK, 6)


def note(cx, cy, s, fill=WHITE):
    return (path("M%s %s L%s %s L%s %s L%s %s" % (f(cx - s * 0.2), f(cy + s * 0.45), f(cx - s * 0.2), f(cy - s * 0.7),
                                                 f(cx + s * 0.65), f(cy - s * 0.95), f(cx + s * 0.65), f(cy + s * 0.25)),
                 "none", INK, 14)
            + path("M%s %s L%s %s L%s %s L%s %s" % (f(cx - s * 0.2), f(cy + s * 0.45), f(cx - s * 0.2), f(cy - s * 0.7),
                                                   f(cx + s * 0.65), f(cy - s * 0.95), f(cx + s * 0.65), f(cy + s * 0.25)),
                   "none", fill, 6)
            + ellipse(cx - s * 0.42, cy + s * 0.48, s * 0.3, s * 0.24, fill, INK, 6)
            + ellipse(cx + s * 0.43, cy + s * 0.28, s * 0.3, s * 0.24, fill, INK, 6))


def hand_body(cuff, glove=WHITE, sw=7):
    """A cartoon gloved hand pointing up, its fingertip at the origin (drawing units, y down):
    one outline round finger, knuckles and thumb, over a cuff in the floor's colour."""
    glove_d = ("M-15 14 A15 15 0 0 1 15 14 L15 50 Q26 42 36 50 Q48 44 56 56 Q66 60 64 76 L64 104 "
               "Q64 130 38 130 L-6 130 Q-30 130 -30 106 L-30 96 Q-48 88 -42 70 Q-36 56 -15 70 Z")
    return (rect(-28, 118, 96, 36, 12, cuff, INK, sw)
            + path(glove_d, glove, INK, sw)
            + path("M15 58 Q17 70 15 80", "none", INK, 5) + path("M37 58 Q39 70 37 80", "none", INK, 5)
            + path("M-26 98 Q-14 96 -8 88", "none", INK, 5)
            + shine(-4, 24, 4, 11, 0.6, 0))


def main():
    picture(C + "backbutton.png", 144, 101, glossy_button(144, 101, ACCENT["teal"], FLOORS[1]["dark"]) + arrow_left(72, 45, 30))
    picture(C + "optionsbutton.png", 144, 101, glossy_button(144, 101, ACCENT["yellow"], FLOORS[3]["dark"]) + gear(72, 45, 30))
    # The options entries are drawn at twice their size on the page for crisp scaling.
    # The language entry carries the current code in its middle (the menu writes it), over a
    # pale globe; its right 20 units stay under the screen's edge when the entry is out.
    picture(C + "languagebutton.png", 130, 91,
            glossy_button(260, 182, CREAM, "#e8c99a", 56, 12)
            + circle(124, 72, 50, "#e3f3fb", "#bfe3f3", 6)
            + path("M74 72 L174 72 M124 22 C96 44 96 100 124 122 C152 100 152 44 124 22", "none", "#bfe3f3", 6),
            (0, 0, 260, 182))
    picture(C + "musicon.png", 130, 91, glossy_button(260, 182, ACCENT["pink"], FLOORS[4]["dark"], 56, 12) + note(130, 82, 56), (0, 0, 260, 182))
    picture(C + "musicoff.png", 130, 91,
            glossy_button(260, 182, "#c9b8c8", "#8f7b8e", 56, 12) + note(130, 82, 56, "#eee6ee")
            + line(78, 34, 182, 136, INK, 24) + line(78, 34, 182, 136, ACCENT["pink"], 12), (0, 0, 260, 182))
    picture(C + "closebutton.png", 119, 104,
            ellipse(59.5, 56, 52, 44, FLOORS[4]["dark"], INK, 7) + ellipse(59.5, 50, 52, 44, ACCENT["pink"], INK, 7)
            + shine(38, 28, 12, 6, 0.5, -25)
            + line(42, 33, 77, 67, INK, 22) + line(77, 33, 42, 67, INK, 22)
            + line(42, 33, 77, 67, WHITE, 11) + line(77, 33, 42, 67, WHITE, 11))
    picture(C + "genericbutton.png", 206, 120, glossy_button(206, 120, ACCENT["teal"], FLOORS[1]["dark"], 38))
    picture(C + "magnifier.png", 60, 60, circle(30, 30, 25, ACCENT["yellow"], INK, 6) + shine(22, 20, 7, 4, 0.6))
    popup()
    hints()


def popup():
    w, h = 1166, 689
    paws = ""
    for i, (x, y) in enumerate([(150, 140), (1010, 170), (120, 560), (1040, 540), (580, 600), (600, 110)]):
        paws += paw(x, y, 26, "#f6e2c4")
    body = (rect(8, 20, w - 16, h - 28, 70, "#e8c99a", INK, 10)
            + rect(8, 8, w - 16, h - 28, 70, CREAM, INK, 10)
            + rect(40, 40, w - 80, h - 92, 48, "none", "#f0d9b5", 6, 'stroke-dasharray="2 18"')
            + paws)
    picture(C + "popupbg.png", w, h, body)


def paw(cx, cy, s, fill):
    out = ellipse(cx, cy + s * 0.4, s * 0.75, s * 0.6, fill, "none", 0)
    for dx, dy in ((-0.75, -0.45), (-0.27, -0.9), (0.27, -0.9), (0.75, -0.45)):
        out += ellipse(cx + dx * s, cy + dy * s, s * 0.24, s * 0.3, fill, "none", 0)
    return out


def hints():
    folder = C + "instructions/"
    for floor, pal in FLOORS.items():
        # The icon's top-left corner is the point it glides between, so the fingertip sits there.
        body = '<g transform="translate(20 14) rotate(-28) scale(0.62)">%s</g>' % hand_body(pal["light"])
        body = circle(20, 14, 12, pal["pale"], INK, 4) + body
        picture(folder + "dragicon%d.png" % floor, 109, 110, body)
    # A tablet that asks to be tilted: the device with a ball and two curved arrows.
    tab = (rect(70, 24, 410, 294, 40, "#5b4a78", INK, 12) + rect(100, 52, 350, 238, 18, ACCENT["sky"], INK, 8)
           + circle(275, 171, 34, ACCENT["pink"], INK, 8) + shine(262, 158, 10, 6, 0.6)
           + path("M40 110 C10 150 10 190 40 232", "none", INK, 20) + path("M40 110 C10 150 10 190 40 232", "none", ACCENT["yellow"], 10)
           + path("M510 110 C540 150 540 190 510 232", "none", INK, 20) + path("M510 110 C540 150 540 190 510 232", "none", ACCENT["yellow"], 10)
           + path(rounded_polygon([(40, 232), (22, 200), (62, 206)], 3), ACCENT["yellow"], INK, 5)
           + path(rounded_polygon([(510, 110), (528, 142), (488, 136)], 3), ACCENT["yellow"], INK, 5))
    picture(folder + "accelerometericon.png", 275, 171, tab, (0, 0, 550, 342))


if __name__ == "__main__":
    main()
