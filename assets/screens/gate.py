"""The parental gate in resource/parentalgate/: its panel, the ten digit keys, the reset and
check keys, the signs of the sum and the box of the answer, and the gate's file (a layer
inside a <scene> root). The question's numbers and the typed answer are text items the gate
fills in; the heading comes in every language of the app."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import ACCENT, CREAM, FLOORS, INK, WHITE, f, path, picture, rect, shine  # noqa: E402
from layers import attrs, elastic, image, text, write_layer  # noqa: E402

GATE = "resource/parentalgate/"
INK_TEXT = "#3b2142"

HEADING = {
    "en": "Grown-ups only! Type the answer.",
    "es": "¡Solo para adultos! Escribe el resultado.",
    "la": "¡Solo para adultos! Escribe el resultado.",
    "de": "Nur für Erwachsene! Tippe das Ergebnis ein.",
    "fr": "Réservé aux adultes ! Tape le résultat.",
    "it": "Solo per adulti! Scrivi il risultato.",
    "pt": "Só para adultos! Digite o resultado.",
    "ru": "Только для взрослых! Введи ответ.",
}


def glyph(x, y, s, size, fill=WHITE):
    return ('<text x="%s" y="%s" text-anchor="middle" font-family="Comfortaa" font-weight="bold" font-size="%s" '
            'fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round" paint-order="stroke">%s</text>'
            % (f(x), f(y), f(size), fill, INK, s))


def key(face, base, inner, w=100, h=100):
    m = 5
    return (rect(m, m + 6, w - 2 * m, h - 2 * m - 6, 28, base, INK, 7)
            + rect(m, m, w - 2 * m, h - 2 * m - 8, 28, face, INK, 7)
            + shine(w * 0.32, h * 0.22, w * 0.14, h * 0.06, 0.5, -18) + inner)


def panel():
    w, h = 760, 640
    body = (rect(8, 22, w - 16, h - 30, 60, "#e8c99a", INK, 10) + rect(8, 8, w - 16, h - 30, 60, CREAM, INK, 10)
            + rect(36, 36, w - 72, h - 88, 40, "none", "#f0d9b5", 6, 'stroke-dasharray="2 18"'))
    picture(GATE + "panel.png", w, h, body)


def keys():
    colours = [FLOORS[(d % 5) + 1] for d in range(10)]
    for d in range(10):
        pal = colours[d]
        picture(GATE + "digit%d.png" % d, 100, 100, key(pal["light"], pal["dark"], glyph(50, 66, str(d), 54)))
    # Round arrow: three quarters of a turn, clockwise, its head at the upper left.
    arc = "M78 29.5 A26 26 0 1 1 42.5 39"
    reset = path(arc, "none", INK, 16) + path(arc, "none", WHITE, 7)
    reset += path("M49.5 26.6 L32.9 33.5 L51.2 45 Z", WHITE, INK, 5)
    picture(GATE + "reset.png", 130, 100, key(ACCENT["sky"], "#3d8fb5", reset, 130, 100))
    tick = path("M40 50 L58 68 L92 32", "none", INK, 20) + path("M40 50 L58 68 L92 32", "none", WHITE, 9)
    picture(GATE + "check.png", 130, 100, key(FLOORS[1]["light"], FLOORS[1]["dark"], tick, 130, 100))
    picture(GATE + "times.png", 56, 56, path("M14 14 L42 42 M42 14 L14 42", "none", INK, 14))
    picture(GATE + "equals.png", 56, 56, path("M10 20 L46 20 M10 38 L46 38", "none", INK, 12))
    picture(GATE + "numberbox.png", 130, 100, rect(5, 5, 120, 90, 24, WHITE, INK, 6))
    picture(GATE + "answerbox.png", 200, 100, rect(5, 5, 190, 90, 24, WHITE, ACCENT["teal"], 8))


def number(id, left, width):
    return text(id, left, 305, None, fontsize=64, font="ChelseaMarket-Regular", width=width, color=INK_TEXT)


def main():
    panel()
    keys()
    items = [image("panel", "panel.png", 666, 480, 760, 640),
             text("heading", 666, 212, HEADING, fontsize=30, font="ChelseaMarket-Regular", width=620, color=INK_TEXT),
             image("boxa", "numberbox.png", 436, 305, 130, 100),
             image("times", "times.png", 536, 305, 56, 56),
             image("boxb", "numberbox.png", 636, 305, 130, 100),
             image("equals", "equals.png", 736, 305, 56, 56),
             image("answer", "answerbox.png", 876, 305, 200, 100),
             number("operatora", 436, 120), number("operatorb", 636, 120), number("result", 876, 180)]
    for i, d in enumerate([1, 2, 3, 4, 5, 6, 7, 8, 9, 0]):
        items.append(elastic("button%d" % d, "digit%d.png" % d, 426 + 120 * (i % 5), 445 + 120 * (i // 5), 100, 100))
    items.append(elastic("resetbutton", "reset.png", 576, 690, 130, 100))
    items.append(elastic("checkbutton", "check.png", 756, 690, 130, 100))
    items.append('<item type="elasticbutton" %s><file>closebutton.png</file></item>'
                 % attrs(id="closebutton", left=1022, top=184, width=119, height=104, iscommonresource=1))
    write_layer(GATE + "parentalgate.xml", "parentalgate", items, scene_id="parentalgate")


if __name__ == "__main__":
    main()
