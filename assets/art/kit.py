"""Drawing kit shared by the art generators: the palette, SVG shape helpers with the house
style (flat fills, thick rounded outlines), rasterising through rsvg-convert, a shelf packer
for atlas pages, and a writer for skeleton JSON and text atlases.

Everything here is deterministic: the same sources give byte-identical pack files."""
import json
import math
import os
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")

# One outline colour for the whole app keeps every picture in the same family.
INK = "#3b2142"
WHITE = "#ffffff"
CREAM = "#fff4e0"
BLUSH = "#ff8fb1"

# Floor palettes, built on the colours of the doors and of the level popup bars.
FLOORS = {
    1: {"light": "#00c888", "dark": "#036c3e", "door": "#206b40", "pale": "#c9f5e4"},
    2: {"light": "#e890cd", "dark": "#a21c83", "door": "#6b225a", "pale": "#fadcf0"},
    3: {"light": "#ffc433", "dark": "#ce7b05", "door": "#c46c02", "pale": "#fff0c4"},
    4: {"light": "#ff528c", "dark": "#a4064f", "door": "#8e144c", "pale": "#ffd6e4"},
    5: {"light": "#fd5d28", "dark": "#b13e1f", "door": "#9b2202", "pale": "#ffdccc"},
}
ACCENT = {"teal": "#00c889", "yellow": "#ffc433", "pink": "#ff528d", "purple": "#cf5da8",
          "sky": "#7fd3f7", "plum": "#7c2e58"}


def f(v):
    """Short, stable number formatting for SVG and JSON."""
    r = round(v, 2)
    return str(int(r)) if r == int(r) else ("%.2f" % r).rstrip("0")


def style(fill, stroke=INK, width=8, extra=""):
    s = 'fill="%s"' % fill
    if stroke and width:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(width))
    return s + ((" " + extra) if extra else "")


def rect(x, y, w, h, r, fill, stroke=INK, width=8, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(r), style(fill, stroke, width, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=8, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry),
                                                            style(fill, stroke, width, extra))


def circle(cx, cy, r, fill, stroke=INK, width=8, extra=""):
    return ellipse(cx, cy, r, r, fill, stroke, width, extra)


def path(d, fill, stroke=INK, width=8, extra=""):
    return '<path d="%s" %s/>' % (d, style(fill, stroke, width, extra))


def line(x1, y1, x2, y2, stroke=INK, width=8, extra=""):
    return path("M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), "none", stroke, width, extra)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_polygon(pts, radius):
    """A closed path through the points with every corner rounded by a quadratic curve."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            t = min(dist, ln / 2) / ln
            return (a[0] + dx * t, a[1] + dy * t)
        a = toward(p1, p0, radius)
        b = toward(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        d.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return " ".join(d) + " Z"


def star(cx, cy, r_out, r_in, fill, stroke=INK, width=8, corner=None, n=5):
    pts = star_points(cx, cy, r_out, r_in, n)
    return path(rounded_polygon(pts, corner if corner is not None else r_out * 0.12), fill, stroke, width)


def shine(cx, cy, rx, ry, opacity=0.45, rot=-30):
    """The small white gloss that every glossy surface of the app carries."""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="%s" transform="rotate(%s %s %s)"/>' % (
        f(cx), f(cy), f(rx), f(ry), f(opacity), f(rot), f(cx), f(cy))


def svg_doc(w, h, body, view=None):
    vb = view or (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">%s</svg>'
            % (f(w), f(h), f(vb[0]), f(vb[1]), f(vb[2]), f(vb[3]), body))


def rasterise(svg_text, out_path, w, h):
    """Renders SVG text to a PNG of exactly w x h pixels."""
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as tmp:
        tmp.write(svg_text)
        name = tmp.name
    try:
        subprocess.run(["rsvg-convert", "-w", str(int(w)), "-h", str(int(h)), "-o", out_path + ".tmp", name],
                       check=True)
        os.replace(out_path + ".tmp", out_path)
    finally:
        os.unlink(name)


def picture(rel_path, w, h, body, view=None):
    """Draws one pack picture at data/<rel_path>, w x h pixels, from an SVG body in its own units."""
    rasterise(svg_doc(w, h, body, view), os.path.join(DATA, rel_path), w, h)


def jpeg_picture(rel_path, w, h, body, quality=90):
    """picture() for full-screen, photo-like pictures, which are lighter as a JPEG."""
    from PIL import Image
    tmp = rel_path + ".tmp.png"
    picture(tmp, w, h, body)
    full = os.path.join(DATA, rel_path)
    Image.open(os.path.join(DATA, tmp)).convert("RGB").save(full + ".tmp", "JPEG", quality=quality)
    os.replace(full + ".tmp", full)
    os.unlink(os.path.join(DATA, tmp))


def write_text(rel_path, text):
    out = os.path.join(DATA, rel_path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out + ".tmp", "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)
    os.replace(out + ".tmp", out)


def write_json(rel_path, obj):
    write_text(rel_path, json.dumps(obj, indent=1, ensure_ascii=False) + "\n")


# ---- atlas pages ---------------------------------------------------------------------------

def pack(sizes, page_width, pad=3):
    """Shelf packing: places (name, w, h) boxes left to right in rows, tallest first.
    Returns ({name: (x, y)}, page width, page height)."""
    order = sorted(sizes, key=lambda s: (-s[2], s[0]))
    x = y = pad
    row_h = 0
    spots = {}
    used_w = 0
    for name, w, h in order:
        if x + w + pad > page_width and x > pad:
            x = pad
            y += row_h + pad
            row_h = 0
        spots[name] = (x, y)
        x += w + pad
        row_h = max(row_h, h)
        used_w = max(used_w, x)
    height = y + row_h + pad
    return spots, used_w, height


class Part:
    """One region of a skeleton: an SVG body drawn in the skeleton's drawing space (y down),
    cut out by its box (x0, y0, x1, y1)."""

    def __init__(self, name, box, body):
        self.name = name
        self.box = box
        self.body = body

    @property
    def w(self):
        return int(math.ceil(self.box[2] - self.box[0]))

    @property
    def h(self):
        return int(math.ceil(self.box[3] - self.box[1]))


def write_atlas(folder, stem, parts, res=1.0, page_width=1024):
    """Rasterises the parts into one atlas page "<stem>.png" and writes "<stem>.atlas".
    res is the page's pixels per drawing unit. Returns {name: (w, h)} in drawing units."""
    sizes = [(p.name, int(math.ceil(p.w * res)) + 2, int(math.ceil(p.h * res)) + 2) for p in parts]
    spots, pw, ph = pack(sizes, page_width)
    body = []
    defs = []
    for i, p in enumerate(parts):
        sx, sy = spots[p.name]
        w, h = int(math.ceil(p.w * res)) + 2, int(math.ceil(p.h * res)) + 2
        defs.append('<clipPath id="c%d"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (i, sx, sy, w, h))
        body.append('<g clip-path="url(#c%d)"><g transform="translate(%s %s) scale(%s) translate(%s %s)">%s</g></g>' % (
            i, f(sx + 1), f(sy + 1), f(res), f(-p.box[0]), f(-p.box[1]), p.body))
    svg = svg_doc(pw, ph, "<defs>%s</defs>%s" % ("".join(defs), "".join(body)))
    rasterise(svg, os.path.join(DATA, folder, stem + ".png"), pw, ph)
    lines = ["%s.png" % stem, "size: %d, %d" % (pw, ph), "filter: Linear, Linear"]
    for p in parts:
        sx, sy = spots[p.name]
        w, h = int(math.ceil(p.w * res)) + 2, int(math.ceil(p.h * res)) + 2
        # The one-pixel margin round each region keeps neighbours from bleeding in when filtered.
        lines.append(p.name)
        lines.append("bounds: %d, %d, %d, %d" % (sx + 1, sy + 1, w - 2, h - 2))
    write_text(os.path.join(folder, stem + ".atlas"), "\n".join(lines) + "\n")


# ---- skeletons -----------------------------------------------------------------------------

class Skeleton:
    """Builds skeleton JSON from bones given at drawing-space positions (y down, unrotated),
    so parts and bones share one set of coordinates; the file itself is y up."""

    def __init__(self, name, scale=1.0):
        self.name = name
        self.k = scale
        self.bones = []       # (name, parent, wx, wy, length)
        self.world = {}
        self.slots = []       # dict
        self.skins = {"default": {}}
        self.animations = {}
        self.events = {}

    def bone(self, name, parent, wx, wy, length=0):
        self.bones.append((name, parent, wx, wy, length))
        self.world[name] = (wx, wy)

    def slot(self, name, bone, attachment=None, color=None, blend=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        if color:
            s["color"] = color
        if blend:
            s["blend"] = blend
        self.slots.append(s)

    def region(self, slot, part, skin="default"):
        """Attaches a part to a slot; its centre is placed in the slot's bone space."""
        bone = next(s["bone"] for s in self.slots if s["name"] == slot)
        bx, by = self.world[bone]
        cx = (part.box[0] + part.box[2]) / 2.0
        cy = (part.box[1] + part.box[3]) / 2.0
        k = self.k
        self.skins.setdefault(skin, {}).setdefault(slot, {})[part.name] = {
            "x": round((cx - bx) * k, 2), "y": round(-(cy - by) * k, 2),
            "width": round(part.w * k, 2), "height": round(part.h * k, 2)}

    def event(self, name, string=""):
        self.events[name] = {"string": string}

    def animation(self, name, bones=None, slots=None, events=None):
        a = {}
        if bones:
            a["bones"] = bones
        if slots:
            a["slots"] = slots
        if events:
            a["events"] = events
        self.animations[name] = a

    def to_json(self, images="./"):
        k = self.k
        bones = []
        for name, parent, wx, wy, length in self.bones:
            b = {"name": name}
            if parent:
                b["parent"] = parent
                px, py = self.world[parent]
                b["x"] = round((wx - px) * k, 2)
                b["y"] = round(-(wy - py) * k, 2)
            if length:
                b["length"] = round(length * k, 2)
            bones.append(b)
        xs = [w[0] for w in self.world.values()]
        skins = [{"name": n, "attachments": a} for n, a in self.skins.items()]
        doc = {
            "skeleton": {"hash": self.name, "spine": "4.1.24", "x": 0, "y": 0,
                         "width": 0, "height": 0, "images": images},
            "bones": bones,
            "slots": self.slots,
            "skins": skins,
        }
        if self.events:
            doc["events"] = self.events
        doc["animations"] = self.animations
        return doc

    def write(self, folder):
        write_text(os.path.join(folder, self.name + ".json"),
                   json.dumps(self.to_json(), indent=1, ensure_ascii=False) + "\n")


# ---- keyframe helpers (values in the file's own units: degrees, y up) ----------------------

EASE = "ease"


def _curve(t0, v0s, t1, v1s, kind):
    if kind == "linear":
        return None
    if kind == "stepped":
        return "stepped"
    # A smooth in-out bezier, written as absolute time and value handles per value.
    c = []
    for v0, v1 in zip(v0s, v1s):
        if kind == "out":
            c += [round(t0 + (t1 - t0) * 0.2, 4), round(v0 + (v1 - v0) * 0.6, 3), round(t0 + (t1 - t0) * 0.5, 4), round(v1, 3)]
        elif kind == "in":
            c += [round(t0 + (t1 - t0) * 0.5, 4), round(v0, 3), round(t0 + (t1 - t0) * 0.8, 4), round(v0 + (v1 - v0) * 0.4, 3)]
        else:
            c += [round(t0 + (t1 - t0) * 0.33, 4), round(v0, 3), round(t0 + (t1 - t0) * 0.67, 4), round(v1, 3)]
    return c


def rotate(keys):
    """keys: [(time, degrees, curve-to-next)], curve one of linear, stepped, ease, in, out."""
    out = []
    for i, (t, v, kind) in enumerate(keys):
        k = {"time": round(t, 4), "value": round(v, 3)}
        if i + 1 < len(keys):
            c = _curve(t, [v], keys[i + 1][0], [keys[i + 1][1]], kind)
            if c is not None:
                k["curve"] = c
        out.append(k)
    return out


def pair(keys, scale=1.0):
    """keys: [(time, x, y, curve)] for translate and scale timelines."""
    out = []
    for i, (t, x, y, kind) in enumerate(keys):
        k = {"time": round(t, 4), "x": round(x * scale, 3), "y": round(y * scale, 3)}
        if i + 1 < len(keys):
            n = keys[i + 1]
            c = _curve(t, [x * scale, y * scale], n[0], [n[1] * scale, n[2] * scale], kind)
            if c is not None:
                k["curve"] = c
        out.append(k)
    return out


def attach(keys):
    """keys: [(time, attachment name or None)]."""
    return [{"time": round(t, 4), "name": n} for t, n in keys]


def rgba(keys):
    """keys: [(time, "rrggbbaa", curve)]."""
    out = []
    for i, (t, c, kind) in enumerate(keys):
        k = {"time": round(t, 4), "color": c}
        if kind == "stepped" and i + 1 < len(keys):
            k["curve"] = "stepped"
        out.append(k)
    return out
