"""The loading picture of the loading transit scene, resource/loading/loading.png: the whole
design canvas in the floors' colours, Pellick trotting over a row of paw prints and three
dots, no words, so it serves every language."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import ACCENT, FLOORS, INK, WHITE, circle, ellipse, f, picture, rect  # noqa: E402
import figures  # noqa: E402

W, H = 1332, 960


def paw(cx, cy, s, fill, rot):
    out = ellipse(0, s * 0.4, s * 0.75, s * 0.6, fill, None, 0)
    for dx, dy in ((-0.75, -0.45), (-0.27, -0.9), (0.27, -0.9), (0.75, -0.45)):
        out += ellipse(dx * s, dy * s, s * 0.24, s * 0.3, fill, None, 0)
    return '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (f(cx), f(cy), f(rot), out)


def main():
    body = rect(0, 0, W, H, 0, FLOORS[2]["pale"], None, 0)
    for i in range(8):
        body += rect(0, i * 120, W, 60, 0, "#f6d2ea", None, 0, 'opacity="0.5"')
    for i in range(7):
        x = 240 + i * 140
        body += paw(x, 650 + (i % 2) * 40, 26, "#e9b8da", 90)
    cat, (x0, y0, x1, y1) = figures.cat_body(figures.look_of("pellick"), eyes="eyes_happy", mouth="mouth_open", lean=6)
    k = 0.7
    body += ellipse(666, 612, 130, 18, INK, None, 0, 'opacity="0.2"')
    body += '<g transform="translate(666 610) scale(%s)">%s</g>' % (f(k), cat)
    for i, c in enumerate((ACCENT["pink"], ACCENT["teal"], ACCENT["yellow"])):
        body += circle(606 + 60 * i, 720, 18, c, INK, 7)
    picture("resource/loading/loading.png", W, H, body)


if __name__ == "__main__":
    main()
