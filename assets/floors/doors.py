"""The corridor doors of the five floors: the white frame every door stands in, each floor's
door closed and swung open, the ten door numbers, the level bar and the mask of the three
level slots.

All door pictures are 302 x 649 and drawn on the door's centre, so they lie exactly on one
another. The door item tints the number picture with the floor's colour, so the digits are
white (with the house outline) and sit on the cream plaque of the closed door. When the door
opens, the item bends the number picture by fixed corner offsets; the opened door draws its
leaf through the very same projection (see `warp`), so the plaque and the digits stay
together.
Output is deterministic."""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import (CREAM, FLOORS, INK, WHITE, circle, ellipse, f, path, picture, rasterise, rect,  # noqa: E402
                 shine, star, svg_doc, DATA)

OUT = "resource/floors/"
W, H = 302, 649
CX, CY = W / 2.0, H / 2.0

# Where the door item moves each corner of the number picture when the door opens:
# top-left, bottom-left, bottom-right, top-right.
OPEN_CORNERS = ((65, -90), (65, 120), (-10, -20), (-10, 20))

# The bars group stands at (7, -211) from the door's centre; bar i at x -44, 0, 44, each
# 42 x 79 standing on y 39.5.
BARS_AT = (CX + 7, CY - 211)
BAR_W, BAR_H = 42, 79
BAR_XS = (-44, 0, 44)
SLOT_HALF_W, SLOT_HALF_H = 18, 37  # the open part of each slot in the mask
MASK_W, MASK_H = 150, 90

# The opening of the frame and the leaf that fills it.
OPEN_BOX = (40, 38, 262, 616)
OPEN_R = 84
LEAF_BOX = (45, 43, 257, 613)
LEAF_R = 79
PLAQUE = (CX, 292, 70)  # the number's plaque: centre and radius
GOLD, GOLD_DARK, GOLD_PALE = "#ffc433", "#ce7b05", "#fff0b0"


def mix(a, b, t):
    """a blended toward b by t (0..1), both "#rrggbb"."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))


def door_palette(floor):
    """One door's colours, all from its floor's palette."""
    p = FLOORS[floor]
    return {"leaf": p["light"], "panel": mix(p["light"], p["door"], 0.35), "edge": p["door"],
            "deep": mix(p["door"], INK, 0.45), "pale": p["pale"], "door": p["door"]}


def top_rounded(box, r):
    """A box with its top corners rounded by r and its bottom corners nearly square."""
    x0, y0, x1, y1 = box
    b = 4
    return ("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x0), f(y0 + r), f(x0), f(y0 + r), f(r), f(r), f(x0 + r), f(y0), f(x1 - r), f(y0), f(r), f(r), f(x1), f(y0 + r),
        f(x1), f(y1 - b), f(x1), f(y1), f(x1 - b), f(y1), f(x0 + b), f(y1), f(x0), f(y1), f(x0), f(y1 - b)))


def top_rounded_points(box, r, step=4.0):
    """The outline of `top_rounded` as points, clockwise from the bottom left."""
    x0, y0, x1, y1 = box
    pts = [(x0, y1)]
    n = max(8, int(math.pi * r / 2 / step))
    for i in range(n + 1):
        a = math.pi + (math.pi / 2) * i / n
        pts.append((x0 + r + r * math.cos(a), y0 + r + r * math.sin(a)))
    for i in range(n + 1):
        a = 1.5 * math.pi + (math.pi / 2) * i / n
        pts.append((x1 - r + r * math.cos(a), y0 + r + r * math.sin(a)))
    pts.append((x1, y1))
    return pts


# ---- the bend of an opened door ------------------------------------------------------------

def _corners():
    (a, b), (c, d), (e, g), (h, i) = OPEN_CORNERS
    return (0 + a, 0 + b), (0 + c, H + d), (W + e, H + g), (W + h, 0 + i)


def _projection():
    """The coefficients of the projective map of the picture's unit square onto the bent
    quad, as the engine computes them: x = (a u + b v + c) / w, y = (d u + e v + g) / w with
    w = p u + q v + 1."""
    tl, bl, br, tr = _corners()
    p0, p1, p2, p3 = tl, tr, br, bl
    sx, sy = p0[0] - p1[0] + p2[0] - p3[0], p0[1] - p1[1] + p2[1] - p3[1]
    dx1, dx2, dy1, dy2 = p1[0] - p2[0], p3[0] - p2[0], p1[1] - p2[1], p3[1] - p2[1]
    det = dx1 * dy2 - dx2 * dy1
    p, q = (sx * dy2 - dx2 * sy) / det, (dx1 * sy - sx * dy1) / det
    return (p1[0] - p0[0] + p * p1[0], p3[0] - p0[0] + q * p3[0], p0[0],
            p1[1] - p0[1] + p * p1[1], p3[1] - p0[1] + q * p3[1], p0[1], p, q)


def warp(x, y):
    """Where a point of a flat door picture lands once the door item bends it open: the
    engine projects the picture onto the quad of its moved corners, so the leaf looks seen
    at an angle."""
    a, b, c, d, e, g, p, q = _projection()
    u, v = x / W, y / H
    w = p * u + q * v + 1
    return ((a * u + b * v + c) / w, (d * u + e * v + g) / w)


def _inverse3(m):
    (a, b, c), (d, e, f_), (g, h, i) = m
    det = a * (e * i - f_ * h) - b * (d * i - f_ * g) + c * (d * h - e * g)
    return [[(e * i - f_ * h) / det, (c * h - b * i) / det, (b * f_ - c * e) / det],
            [(f_ * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f_) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


def bent(body, tag, scale=3):
    """body (drawn on the flat door) bent the way the door item bends the number picture:
    drawn flat at `scale` times the size, projected pixel by pixel (in premultiplied alpha,
    so edges keep their colour) and brought down to size, then laid in as a picture. A
    projected picture has no seams, where cutting vector art into stretched pieces would."""
    import base64
    import io
    from PIL import Image
    with tempfile.TemporaryDirectory() as tmp:
        flat_png = os.path.join(tmp, "flat.png")
        rasterise(svg_doc(W, H, body), flat_png, W * scale, H * scale)
        flat = Image.open(flat_png).convert("RGBa")
    a, b, c, d, e, g, p, q = _projection()
    inv = _inverse3([[a, b, c], [d, e, g], [p, q, 1.0]])
    # PIL wants the map from a pixel of the projected picture back to a pixel of the flat one:
    # flat pixels are (scale W u, scale H v), projected ones (scale x, scale y).
    into, out_of = (scale * W, scale * H, 1.0), (scale, scale, 1.0)
    m = [[into[i] * inv[i][j] / out_of[j] for j in range(3)] for i in range(3)]
    coeffs = [m[i][j] / m[2][2] for i in range(3) for j in range(3)][:8]
    projected = flat.transform(flat.size, Image.Transform.PERSPECTIVE, coeffs, Image.Resampling.BICUBIC)
    small = projected.resize((W, H), Image.Resampling.LANCZOS).convert("RGBA")
    buf = io.BytesIO()
    small.save(buf, format="PNG")
    data = base64.b64encode(buf.getvalue()).decode("ascii")
    return '<image x="0" y="0" width="%d" height="%d" href="data:image/png;base64,%s"/>' % (W, H, data)


def hull(pts):
    """The convex hull of the points, counter-clockwise (monotone chain)."""
    pts = sorted(set((round(x, 2), round(y, 2)) for x, y in pts))
    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def smooth(pts, rounds=3):
    """Chaikin corner cutting: a closed polygon softened into a smooth curve."""
    for _ in range(rounds):
        out = []
        for i in range(len(pts)):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
            out += [(0.75 * x0 + 0.25 * x1, 0.75 * y0 + 0.25 * y1), (0.25 * x0 + 0.75 * x1, 0.25 * y0 + 0.75 * y1)]
        pts = out
    return pts


def bent_ring(cx, cy, r):
    """A circle of the flat door as the smooth oval it becomes on the opened leaf (drawn
    whole, so the bend's grid never shows in its outline)."""
    ring = [warp(cx + r * math.cos(a * math.pi / 32), cy + r * math.sin(a * math.pi / 32)) for a in range(64)]
    return poly(smooth(hull(ring)))


def poly(pts):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"


# ---- pieces of the door --------------------------------------------------------------------

def paw(cx, cy, s, fill):
    """A cat's paw print, the building's mark."""
    toes = "".join(ellipse(cx + dx * s, cy + dy * s, 9 * s, 11 * s, fill, None, 0)
                   for dx, dy in ((-22, -20), (-8, -32), (8, -32), (22, -20)))
    return toes + path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx - 20 * s), f(cy + 10 * s), f(cx), f(cy - 22 * s), f(cx + 20 * s), f(cy + 10 * s),
        f(cx + 22 * s), f(cy + 24 * s), f(cx), f(cy + 20 * s), f(cx - 22 * s), f(cy + 24 * s), f(cx - 20 * s), f(cy + 10 * s)),
        fill, None, 0)


def meter(c, full, dy=0.0):
    """The plate of the three level slots; `full` paints the bars in (the opened door, whose
    levels are all won, draws them itself because the item hides its bars then)."""
    bx, by = BARS_AT[0], BARS_AT[1] + dy
    x0 = bx + BAR_XS[0] - SLOT_HALF_W - 11
    x1 = bx + BAR_XS[2] + SLOT_HALF_W + 11
    body = rect(x0, by - SLOT_HALF_H - 11, x1 - x0, 2 * SLOT_HALF_H + 22, 22, c["deep"], INK, 7)
    for dx in BAR_XS:
        sx = bx + dx - SLOT_HALF_W
        sy = by - SLOT_HALF_H
        body += rect(sx, sy, 2 * SLOT_HALF_W, 2 * SLOT_HALF_H, 10, mix(c["deep"], INK, 0.5), None, 0)
        if full:
            body += bar_body(sx, sy, 2 * SLOT_HALF_W, 2 * SLOT_HALF_H, 10)
    return body


def bar_body(x, y, w, h, r):
    return (rect(x, y, w, h, r, GOLD, None, 0)
            + rect(x, y + h - h * 0.22, w, h * 0.22, r * 0.8, GOLD_DARK, None, 0, 'opacity="0.55"')
            + rect(x + w * 0.18, y + 5, w * 0.2, h - 12, w * 0.1, GOLD_PALE, None, 0, 'opacity="0.9"'))


def plaque(px, py, pr, c):
    return (circle(px, py, pr + 9, c["edge"], INK, 7) + circle(px, py, pr - 4, CREAM, INK, 6)
            + shine(px - pr * 0.45, py - pr * 0.55, pr * 0.28, pr * 0.12, 0.7))


def leaf_face(c, opened=False):
    """Everything on the leaf's front: the level plate, the number's plaque, the lower panel
    with a paw print, the knob, the hinges and the gloss (the leaf itself is drawn apart).
    The opened door leaves the plaque out (it draws it smooth itself) and sets its plate a
    little lower, where the swung leaf still has room for it."""
    px, py, pr = PLAQUE
    body = meter(c, opened, 24 if opened else 0)
    if not opened:
        body += plaque(px, py, pr, c)
    body += rect(78, 402, 146, 178, 26, c["panel"], INK, 6)
    body += rect(92, 416, 118, 150, 18, mix(c["panel"], WHITE, 0.18), None, 0)
    body += paw(151, 498, 1.35, mix(c["panel"], c["edge"], 0.55))
    body += circle(74, 360, 15, GOLD, INK, 6) + circle(70, 355, 5, WHITE, None, 0)
    for hy in (130, 520):
        body += rect(246, hy, 16, 36, 5, GOLD, INK, 5)
    body += rect(60, 180, 8, 190, 4, WHITE, None, 0, 'opacity="0.35"')
    return body


def leaf_flat(c):
    return path(top_rounded(LEAF_BOX, LEAF_R), c["leaf"], INK, 7)


def closed_door(c):
    return leaf_flat(c) + leaf_face(c)


def opened_door(c, floor):
    """The doorway with the warm light of the game inside, and the leaf swung out toward
    the corridor on its right-hand hinges."""
    p = FLOORS[floor]
    inside = top_rounded(OPEN_BOX, OPEN_R)
    glow = ('<defs><radialGradient id="glow" cx="0.2" cy="0.4" r="0.75">'
            '<stop offset="0" stop-color="#fff6cf"/><stop offset="0.45" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>'
            '<clipPath id="room"><path d="%s"/></clipPath></defs>' % (p["pale"], mix(p["light"], p["pale"], 0.25), inside))
    room = glow + path(inside, "url(#glow)", None, 0)
    room += '<g clip-path="url(#room)">%s%s%s</g>' % (
        rect(30, 560, 250, 70, 0, mix(p["light"], p["door"], 0.3), None, 0),
        "".join(star(x, y, r, r * 0.45, WHITE, None, 0) for x, y, r in ((70, 150, 14), (112, 250, 9), (64, 420, 11),
                                                                           (150, 90, 8), (96, 520, 7))),
        "".join(circle(x, y, r, col, None, 0) for x, y, r, col in ((84, 330, 6, GOLD), (58, 240, 5, WHITE),
                                                                    (120, 470, 5, p["dark"]))))
    room += path(inside, "none", INK, 7)
    # The leaf as the bend of the flat leaf, kept inside the picture: the near edge swings
    # out past the frame, so it is held a little short of the picture's top and bottom.
    outline = [warp(x, y) for x, y in top_rounded_points(LEAF_BOX, LEAF_R)]
    outline = [(x, min(max(y, 6), H - 6)) for x, y in outline]
    near = [pt for pt in outline if pt[0] < 120]
    near_top, near_bottom = min(near, key=lambda q: q[1]), max(near, key=lambda q: q[1])
    thick = 13
    edge = poly([near_top, (near_top[0] - thick, near_top[1] + 10), (near_bottom[0] - thick, near_bottom[1] - 8), near_bottom])
    leaf = path(edge, mix(p["door"], INK, 0.2), INK, 6) + path(poly(outline), door_palette(floor)["leaf"], INK, 7)
    # A soft shadow of the swung leaf on the floor of the doorway.
    shadow = path(poly([(near_bottom[0] - 4, 612), (260, 612), (260, 600), (near_bottom[0] + 30, 600)]), INK, None, 0,
                  'opacity="0.18"')
    px, py, pr = PLAQUE
    c = door_palette(floor)
    sign = (path(bent_ring(px, py, pr + 9), c["edge"], INK, 7) + path(bent_ring(px, py, pr - 4), CREAM, INK, 6))
    gx, gy = warp(px - pr * 0.45, py - pr * 0.55)
    sign += shine(gx, gy, pr * 0.2, pr * 0.1, 0.7, -55)
    return room + shadow + leaf + bent(leaf_face(c, True), "f%d" % floor) + sign


def white_frame():
    """The frame every door stands in, white so that a dimmed door looks faded, with the
    doorstep under it."""
    casing = top_rounded((14, 12, 288, 628), OPEN_R + 26)
    body = path(casing, WHITE, INK, 8)
    body += path(top_rounded(OPEN_BOX, OPEN_R), "#f4eef6", INK, 6)
    body += shine(44, 60, 22, 8, 0.9, -48)
    body += rect(6, 608, 290, 35, 12, WHITE, INK, 8) + rect(16, 631, 270, 6, 3, "#e3d8e6", None, 0)
    return body


def number(n):
    """The door's number at its place on the plaque, white so the item's tint colours it."""
    px, py, _ = PLAQUE
    size = 104 if n < 10 else 86
    return ('<text x="%s" y="%s" text-anchor="middle" font-family="Comfortaa" font-weight="bold" font-size="%d" '
            'fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round" paint-order="stroke"'
            ' letter-spacing="%s">%d</text>' % (f(px + (2 if n < 10 else -2)), f(py + size * 0.36), size, WHITE, INK,
                                               "0" if n < 10 else "-4", n))


def bar():
    return bar_body(0, 0, BAR_W, BAR_H, 0)


def bar_mask():
    """White where the bars may show: three rounded slots round the bars' places."""
    body = rect(0, 0, MASK_W, MASK_H, 0, "#000000", None, 0)
    for dx in BAR_XS:
        body += rect(MASK_W / 2.0 + dx - SLOT_HALF_W, MASK_H / 2.0 - SLOT_HALF_H, 2 * SLOT_HALF_W, 2 * SLOT_HALF_H, 10,
                     WHITE, None, 0)
    return body


def greyscale(rel):
    """Rewrites a rasterised picture as an 8-bit grey PNG (masks read luminance)."""
    from PIL import Image
    full = os.path.join(DATA, rel)
    img = Image.open(full).convert("L")
    img.save(full + ".tmp.png", optimize=True)
    os.replace(full + ".tmp.png", full)


def main():
    picture(OUT + "whiteframe.png", W, H, white_frame())
    for floor in range(1, 6):
        c = door_palette(floor)
        picture(OUT + "doorclosed%d.png" % floor, W, H, closed_door(c))
        picture(OUT + "dooropened%d.png" % floor, W, H, opened_door(c, floor))
    for n in range(1, 11):
        picture(OUT + "doornumber%d.png" % n, W, H, number(n))
    picture(OUT + "bar.png", BAR_W, BAR_H, bar())
    picture(OUT + "barmasks.png", MASK_W, MASK_H, bar_mask())
    greyscale(OUT + "barmasks.png")


if __name__ == "__main__":
    main()
