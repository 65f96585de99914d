"""Trace the shapes, the demo book's tracing page: big letters the child traces stroke by
stroke, one short sequence of letters per country, in resource/books/demo/trace/.

For every letter, in shapes/: the shape data <id>.json (its mask and its paths, each a row
of points in the letter's own units, origin at its centre, y down), the mask mask_<id>.png
(the strokes, white), the outline placeholders/placeholder_<id>.png shown while tracing, and
the result placeholders/<id>.png that stays in the row once the letter is done. Beside them
the two point marks (tracepoint.png faces the next point, traceend.png ends a path). The
reference panel flagbg.png and the flags are the map activities' (countries.py).

A letter is a few strokes, each a polyline; the points of a path are its corners, with more
points put on long stretches so the pulsing point is never far ahead. Every stretch between
two points is checked against the mask picture as it was drawn: a finger going straight
from point to point stays inside the letter all the way, so every letter can be traced.

The page itself, the scene "traceshapes", is written into the book's scenes.xml by demo.py,
which asks scene() for it and runs art().

usage: activity_traceshapes.py    (the pictures and the shape data alone)"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from kit import ACCENT, CREAM, DATA, FLOORS, INK, WHITE, circle, f, path, picture, shine, star, write_json  # noqa: E402

BOOK = "resource/books/demo/"
FOLDER = BOOK + "trace/"
SHAPES = "shapes/"
W, H = 300, 360          # a letter's box
STROKE = 64              # the traced band, as wide as the mask
MAX_STEP = 80            # at most this far from one point to the next
MARK = 64                # the point marks' size

# The letters' strokes in the box's own units (origin at the centre, y down), each a list of
# corners in tracing order; "arc" entries are (cx, cy, rx, ry, from_deg, to_deg).
TOP, BOTTOM = -140, 140


def arc(cx, cy, rx, ry, a0, a1, n=None):
    n = n or max(6, int(abs(a1 - a0) / 15))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


ALL_LETTERS = {
    "a": [[(-105, BOTTOM), (0, TOP), (105, BOTTOM)], [(-55, 40), (55, 40)]],
    "c": [arc(10, 0, 105, 140, -40, -320)],
    "e": [[(85, TOP), (-80, TOP), (-80, BOTTOM), (85, BOTTOM)], [(-80, 0), (60, 0)]],
    "i": [[(0, TOP), (0, BOTTOM)]],
    "l": [[(-80, TOP), (-80, BOTTOM), (90, BOTTOM)]],
    "n": [[(-90, BOTTOM), (-90, TOP), (90, BOTTOM), (90, TOP)]],
    "o": [arc(0, 0, 100, 140, -90, -440)],
    "s": [arc(0, -70, 85, 70, -20, -270) + arc(0, 70, 85, 70, -90, 160)[1:]],
    "t": [[(-105, TOP), (105, TOP)], [(0, TOP), (0, BOTTOM)]],
    "u": [[(-90, TOP)] + arc(0, 40, 90, 100, 180, 0) + [(90, TOP)]],
}
LETTERS = {k: v for k, v in ALL_LETTERS.items() if k in "sunola"}
# One colour a letter in the result row, in the book's morning colours.
COLOURS = {"a": ACCENT["pink"], "c": ACCENT["teal"], "e": ACCENT["yellow"], "i": ACCENT["purple"],
           "l": ACCENT["sky"], "n": FLOORS[5]["light"], "o": ACCENT["yellow"], "s": ACCENT["pink"],
           "t": ACCENT["teal"], "u": ACCENT["sky"]}


def shape_id(letter):
    return "letter_" + letter


def points_of(stroke):
    """The stroke's corners, with points added on every stretch longer than MAX_STEP."""
    out = [stroke[0]]
    for (x0, y0), (x1, y1) in zip(stroke, stroke[1:]):
        n = max(1, math.ceil(math.hypot(x1 - x0, y1 - y0) / MAX_STEP))
        out += [(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n) for k in range(1, n + 1)]
    return [(round(x, 1), round(y, 1)) for x, y in out]


def polyline(points):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)


def band(strokes, colour, width, extra=""):
    return "".join(path(polyline(s), "none", colour, width, extra) for s in strokes)


VIEW = (-W / 2, -H / 2, W, H)


def letter_pictures(letter, strokes):
    sid = shape_id(letter)
    base = FOLDER + SHAPES
    picture(base + "mask_%s.png" % sid, W, H, '<rect x="-150" y="-180" width="300" height="360" fill="#000"/>' +
            band(strokes, WHITE, STROKE), VIEW)
    # While tracing: a soft band in an ink outline with a dotted guide along its middle.
    picture(base + "placeholders/placeholder_%s.png" % sid, W, H,
            band(strokes, INK, STROKE + 12) + band(strokes, CREAM, STROKE) +
            band(strokes, FLOORS[1]["pale"], 10, 'stroke-dasharray="2 18"'), VIEW)
    # Once done: the letter in its colour, with the gloss.
    picture(base + "placeholders/%s.png" % sid, W, H,
            band(strokes, INK, STROKE + 12) + band(strokes, COLOURS[letter], STROKE) +
            band(strokes, WHITE, 12, 'opacity="0.35"'), VIEW)


def prove(letter, paths):
    """Every point, and every stretch between two points of a path, lies well inside the mask."""
    from PIL import Image
    mask = Image.open(os.path.join(DATA, FOLDER + SHAPES + "mask_%s.png" % shape_id(letter))).convert("L")
    for p in paths:
        for (x0, y0), (x1, y1) in zip(p, p[1:] + p[-1:]):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / 2))
            for k in range(n + 1):
                x, y = x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n
                if mask.getpixel((int(x + W / 2), int(y + H / 2))) < 200:
                    raise SystemExit("trace.py: letter %s leaves its mask at (%s, %s)" % (letter, f(x), f(y)))


def marks():
    picture(FOLDER + "tracepoint.png", MARK, MARK,
            circle(32, 32, 26, WHITE, INK, 6) + path("M22 20 L44 32 L22 44 Z", ACCENT["pink"], INK, 4) +
            shine(24, 20, 8, 4))
    picture(FOLDER + "traceend.png", MARK, MARK,
            circle(32, 32, 26, ACCENT["yellow"], INK, 6) + star(32, 33, 17, 7, WHITE, INK, 3))


def shapes():
    for letter, strokes in sorted(LETTERS.items()):
        letter_pictures(letter, strokes)
        paths = [points_of(s) for s in strokes]
        prove(letter, paths)
        write_json(FOLDER + SHAPES + shape_id(letter) + ".json",
                   {"id": shape_id(letter), "mask": "mask_%s.png" % shape_id(letter),
                    "paths": [[{"x": x, "y": y} for x, y in p] for p in paths]})


# ---- the countries and the page -------------------------------------------------------------

# Each country of the book's country table (countries.py) traces a short word, letter by
# letter (the land of the rising sun its "sun"), and the word's picture shows once its last
# letter is done. The first is the one played for any other country.
WORDS = [
    ("japan", "sun", "sun.png", 220),
    ("spain", "sol", "sun.png", 220),
    ("brazil", "lua", "moon.png", 200),
]
SHAPE_LEFT, SHAPE_TOP = 586, 430   # the game moves every shape 80 to the right: centred at x 666
RESULT_TOP, RESULT_STEP, RESULT_SCALE = 232, 104, 0.28


def puzzle(country, word, reward, size):
    n = len(word)
    out = ['<puzzle %s>' % " ".join('%s="%s"' % kv for kv in (
        ("id", country), ("resultleft", f(-RESULT_STEP * (n - 1) / 2)), ("resulttop", RESULT_TOP),
        ("resultxoffset", RESULT_STEP), ("resultyoffset", 0), ("resultscale", RESULT_SCALE)))]
    for i, letter in enumerate(word):
        attrs_ = 'id="%s" width="%d" height="%d" left="%d" top="%d"' % (shape_id(letter), W, H, SHAPE_LEFT, SHAPE_TOP)
        hidden = ""
        if reward and i == n - 1:
            # The hidden layer stands 80 to the right too.
            hidden = ('<hiddenitems><item type="image" id="reward_%s" left="%d" top="%d" width="%d" height="%d">%s'
                      '</item></hiddenitems>' % (country, SHAPE_LEFT, SHAPE_TOP, size * 1.4, size * 1.4, reward))
        out.append("<shape %s>%s</shape>" % (attrs_, hidden) if hidden else "<shape %s/>" % attrs_)
    return out + ["</puzzle>"]


def scene():
    """The tracing page's scene element, as lines of scenes.xml."""
    import demo
    item = ('<item type="game" id="tracegame" gamemodule="language.traceshapes" left="666" top="480" width="1332" '
            'height="960" iterations="1" shapespath="trace/shapes/" actions="gameCompleted:(playFX,[],[cheer])">')
    body = [item,
            '\t<referencepoints><progresspoint width="%d" height="%d">trace/tracepoint.png</progresspoint>'
            '<endpoint>trace/traceend.png</endpoint></referencepoints>' % (MARK, MARK),
            '\t<sound><file id="progressok" iscommonresource="1">sound/gamesnap.mp3</file>'
            '<file id="wrong" iscommonresource="1">sound/gamewrong.mp3</file>'
            '<file id="gamecompleted" iscommonresource="1">sound/magicspell.mp3</file></sound>',
            "\t<puzzles>"]
    for w in WORDS:
        body += ["\t\t" + line_ for line_ in puzzle(*w)]
    body += ["\t</puzzles>", "</item>"]
    backdrop = ['<item type="image" id="tracesky" left="666" top="480" width="1700" height="%d">skyday.png</item>'
                % demo.SKY_H,
                '<item type="image" id="tracehills" left="900" top="%d" width="%d" height="%d">hills.png</item>'
                % (1000 - demo.HILLS_H / 2, demo.HILLS_W, demo.HILLS_H),
                '<item type="image" id="traceground" left="1500" top="%d" width="%d" height="%d">ground.png</item>'
                % (1000 - demo.GROUND_H / 2 + 60, demo.GROUND_W, demo.GROUND_H)]
    return demo.activity_page_scene("traceshapes", "tracepage", "tracegame", "tracebackdrop", backdrop, body)


def art():
    marks()
    shapes()


if __name__ == "__main__":
    art()
