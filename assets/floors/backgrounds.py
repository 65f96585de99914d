"""The five game backgrounds, one per floor, each in its floor's palette: a pale room with soft
hills at the foot and a faint pattern of the game's own things (letter tiles, joined dots,
maze paths, puzzle pieces, memory cards). They sit behind the characters, the white panel and
the game boards, so they stay pale, outline-free and low in contrast.

1332 x 960, the design canvas. The jigsaw family reads a JPEG. Output is deterministic: the
scatter comes from a fixed seed per floor."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import FLOORS, WHITE, circle, ellipse, f, jpeg_picture, path, picture, rect, star  # noqa: E402

W, H = 1332, 960
GAMES = {1: ("crosswords", "png"), 2: ("flow", "png"), 3: ("mazes", "png"), 4: ("jigsawpuzzles", "jpg"),
         5: ("memory", "png")}


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))


def tones(floor):
    p = FLOORS[floor]
    return {"base": p["pale"], "soft": mix(p["pale"], p["light"], 0.22), "hill": mix(p["pale"], p["light"], 0.3),
            "hill2": mix(p["pale"], p["light"], 0.45), "motif": mix(p["pale"], p["light"], 0.45),
            "deep": mix(p["pale"], p["dark"], 0.35)}


def scatter(seed, count, margin=70):
    """Evenly spread, slightly jittered spots over the canvas: a grid with a random nudge, so
    the pattern never clumps behind a board."""
    rnd = random.Random(seed)
    cols = int(math.ceil(math.sqrt(count * W / H)))
    rows = int(math.ceil(count / cols))
    cw, ch = (W - 2 * margin) / cols, (H - 2 * margin) / rows
    out = []
    for r in range(rows):
        for c in range(cols):
            x = margin + cw * (c + 0.5) + rnd.uniform(-0.3, 0.3) * cw
            y = margin + ch * (r + 0.5) + rnd.uniform(-0.3, 0.3) * ch
            out.append((x, y, rnd.uniform(-18, 18), rnd.random()))
    return out


def room(t):
    """The pale room: a brighter glow high up and clouds (the hills come after the pattern)."""
    body = ('<defs><radialGradient id="glow" cx="0.55" cy="0.3" r="0.6">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>')
    body += rect(0, 0, W, H, 0, t["base"], None, 0) + rect(0, 0, W, H, 0, "url(#glow)", None, 0)
    for cx, cy, s in ((220, 150, 1.0), (1080, 110, 0.8), (720, 210, 0.6)):
        body += "".join(ellipse(cx + dx * s, cy + dy * s, rx * s, ry * s, WHITE, None, 0, 'opacity="0.55"')
                        for dx, dy, rx, ry in ((0, 0, 90, 40), (-70, 14, 60, 30), (72, 12, 66, 32), (10, -26, 56, 34)))
    return body


def hills(t):
    body = path("M0 780 C220 700 420 730 640 780 C860 830 1080 740 1332 760 L1332 960 L0 960 Z", t["hill"], None, 0)
    body += path("M0 860 C260 810 520 850 760 880 C980 905 1160 850 1332 860 L1332 960 L0 960 Z", t["hill2"], None, 0)
    return body


def tiles(t, seed):
    letters = "ABCDEFGHIJKLMNOPRSTUVW"
    out = ""
    for i, (x, y, rot, r) in enumerate(scatter(seed, 22)):
        s = 56 + 18 * r
        out += ('<g transform="rotate(%s %s %s)">%s<text x="%s" y="%s" text-anchor="middle" font-family="Comfortaa" '
                'font-weight="bold" font-size="%s" fill="%s">%s</text></g>' % (
                    f(rot), f(x), f(y), rect(x - s / 2, y - s / 2, s, s, s * 0.22, t["motif"], None, 0),
                    f(x), f(y + s * 0.22), f(s * 0.6), t["base"], letters[(i * 7) % len(letters)]))
    return out


def joined_dots(t, seed):
    """Pairs of dots joined by a soft curved pipe, the way the flow game joins them."""
    rnd = random.Random(seed)
    out = ""
    for x, y, rot, r in scatter(seed, 12, 110):
        a = math.radians(rot * 5 + r * 180)
        ln = 90 + 40 * rnd.random()
        x2, y2 = x + ln * math.cos(a), y + ln * math.sin(a)
        mx, my = (x + x2) / 2 - 40 * math.sin(a), (y + y2) / 2 + 40 * math.cos(a)
        out += path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(mx), f(my), f(x2), f(y2)), "none", t["motif"], 18)
        out += circle(x, y, 22, t["motif"], None, 0) + circle(x2, y2, 22, t["motif"], None, 0)
        out += circle(x, y, 9, t["base"], None, 0) + circle(x2, y2, 9, t["base"], None, 0)
    return out


def maze_paths(t, seed):
    """A faint labyrinth: rounded corridors on a coarse grid, every cell joined to a neighbour."""
    rnd = random.Random(seed)
    step = 111
    cols, rows = W // step + 1, H // step + 1
    d = []
    for r in range(rows):
        for c in range(cols):
            x, y = c * step + step / 2, r * step + step / 2
            dx, dy = rnd.choice(((1, 0), (0, 1), (1, 0), (0, 1), (-1, 0)))
            d.append("M%s %s L%s %s" % (f(x), f(y), f(x + dx * step), f(y + dy * step)))
    return path(" ".join(d), "none", t["soft"], 30)


def piece_path(x, y, s):
    """A jigsaw piece of side s centred on (x, y): knobs out on top and right, in on the left."""
    h = s / 2.0
    k = s * 0.18
    return ("M%s %s L%s %s C%s %s %s %s %s %s L%s %s L%s %s C%s %s %s %s %s %s L%s %s L%s %s L%s %s "
            "C%s %s %s %s %s %s Z" % (
                f(x - h), f(y - h), f(x - k), f(y - h),
                f(x - k * 1.6), f(y - h - k * 2.2), f(x + k * 1.6), f(y - h - k * 2.2), f(x + k), f(y - h),
                f(x + h), f(y - h), f(x + h), f(y - k),
                f(x + h + k * 2.2), f(y - k * 1.6), f(x + h + k * 2.2), f(y + k * 1.6), f(x + h), f(y + k),
                f(x + h), f(y + h), f(x - h), f(y + h), f(x - h), f(y + k),
                f(x - h + k * 2.2), f(y + k * 1.6), f(x - h + k * 2.2), f(y - k * 1.6), f(x - h), f(y - k)))


def pieces(t, seed):
    out = ""
    for x, y, rot, r in scatter(seed, 16, 90):
        out += '<g transform="rotate(%s %s %s)">%s</g>' % (f(rot * 2), f(x), f(y),
                                                          path(piece_path(x, y, 70 + 26 * r), t["motif"], None, 0))
    return out


def cards(t, seed):
    out = ""
    for i, (x, y, rot, r) in enumerate(scatter(seed, 16, 90)):
        w, h = 74 + 14 * r, 100 + 18 * r
        face = (star(x, y, w * 0.3, w * 0.13, t["base"], None, 0) if i % 3 == 0 else
                circle(x, y, w * 0.22, t["base"], None, 0) if i % 3 == 1 else
                path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                    f(x), f(y + w * 0.26), f(x - w * 0.42), f(y - w * 0.02), f(x - w * 0.2), f(y - w * 0.36), f(x), f(y - w * 0.14),
                    f(x + w * 0.2), f(y - w * 0.36), f(x + w * 0.42), f(y - w * 0.02), f(x), f(y + w * 0.26)), t["base"], None, 0))
        out += '<g transform="rotate(%s %s %s)">%s%s</g>' % (
            f(rot), f(x), f(y), rect(x - w / 2, y - h / 2, w, h, 14, t["motif"], None, 0), face)
    return out


MOTIFS = {1: tiles, 2: joined_dots, 3: maze_paths, 4: pieces, 5: cards}


def sparkles(t, seed):
    rnd = random.Random(seed * 31)
    return "".join(star(rnd.uniform(60, W - 60), rnd.uniform(60, H * 0.7), s, s * 0.42, WHITE, None, 0)
                   for s in (14, 10, 12, 8, 11, 9))


def background(floor):
    t = tones(floor)
    # The pattern is held back so the game's own pieces stand out in front of it.
    body = room(t) + '<g opacity="0.55">%s</g>' % MOTIFS[floor](t, floor) + hills(t) + sparkles(t, floor)
    game, ext = GAMES[floor]
    rel = "games/%s/resource/background.%s" % (game, ext)
    if ext == "png":
        picture(rel, W, H, body)
        return
    # The jigsaw family reads a JPEG.
    jpeg_picture(rel, W, H, body)


def main():
    for floor in range(1, 6):
        background(floor)


if __name__ == "__main__":
    main()
