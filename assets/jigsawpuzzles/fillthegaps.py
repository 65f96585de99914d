"""The fill-the-gaps door's pictures, from the games table of puzzles.py (FILL_GAMES):

- fillthegaps/<level>_<g>_base.jpg: the game's scene at the base's size with a gap cut
  where each piece belongs. A gap is the piece's own mask, filled with one flat lilac and
  ringed in the ink, so a child sees the shape that is missing;
- fillthegaps/<level>_<g>_piece<p>.png: the part of the scene that fills gap p, a square of
  the piece's size centred on its place, outlined in the ink along its shape (transparent
  outside it);
- fillthegaps/<level>_<g>_mask<p>.png: the piece's shape, white on black, at the same size.

The gap and the piece are cut by the one mask picture, so a placed piece covers its gap
exactly and the ink of both meets in one outline. Output is deterministic."""
import io
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art"))
from kit import DATA, INK, WHITE, f, path, rounded_polygon, star_points, svg_doc  # noqa: E402
from puzzles import FILL_BASE, FILL_GAMES, fill_game_names  # noqa: E402
from scenes import H as SCENE_H, SCENES, W as SCENE_W  # noqa: E402

RESOURCE = "games/jigsawpuzzles/resource/"
# The colour of an empty gap: no scene uses it, so the hole reads as a hole.
GAP = "#d9c8e6"
RING = 8  # the ink around a gap and inside a piece's edge


def shape_path(shape, s):
    """The shape filling an s x s square, with room for the ink around it."""
    c = s / 2.0
    if shape == "circle":
        r = s * 0.43
        return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
            f(c - r), f(c), f(r), f(r), f(c + r), f(c), f(r), f(r), f(c - r), f(c))
    if shape == "star":
        # Raised a little so the star's box, not its points, is centred.
        pts = star_points(c, c + s * 0.04, s * 0.46, s * 0.23)
        return rounded_polygon(pts, s * 0.05)
    if shape == "heart":
        top, bottom, w = s * 0.24, s * 0.9, s * 0.42
        return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s "
                "C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                    f(c), f(top), f(c - w * 0.2), f(s * 0.06), f(c - w * 1.08), f(s * 0.06), f(c - w), f(s * 0.36),
                    f(c - w * 0.95), f(s * 0.62), f(c - w * 0.35), f(s * 0.76), f(c), f(bottom),
                    f(c + w * 0.35), f(s * 0.76), f(c + w * 0.95), f(s * 0.62), f(c + w), f(s * 0.36),
                    f(c + w * 1.08), f(s * 0.06), f(c + w * 0.2), f(s * 0.06), f(c), f(top)))
    raise ValueError("no shape " + shape)


def render(svg_text, w, h):
    """The SVG drawn at w x h as an RGBA picture in memory."""
    import subprocess
    import tempfile
    from PIL import Image
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as tmp:
        tmp.write(svg_text)
        name = tmp.name
    try:
        png = subprocess.run(["rsvg-convert", "-w", str(int(w)), "-h", str(int(h)), name], check=True,
                             capture_output=True).stdout
    finally:
        os.unlink(name)
    return Image.open(io.BytesIO(png)).convert("RGBA")


def scene_at_base(k, w, h):
    return render(svg_doc(w, h, SCENES[k - 1](), (0, 0, SCENE_W, SCENE_H)), w, h)


def mask_of(shape, s):
    body = '<rect width="%d" height="%d" fill="#000000"/>' % (s, s) + path(shape_path(shape, s), WHITE, None, 0)
    return render(svg_doc(s, s, body), s, s).convert("L")


def ink_of(shape, s):
    """The shape's edge in the ink, RING wide, centred on the edge."""
    return render(svg_doc(s, s, path(shape_path(shape, s), "none", INK, RING)), s, s)


def save(image, rel, jpeg=False):
    full = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    if jpeg:
        image.convert("RGB").save(full + ".tmp", "JPEG", quality=90)
    else:
        image.save(full + ".tmp", "PNG", optimize=True)
    os.replace(full + ".tmp", full)


def game(level, g, k, pieces):
    from PIL import Image
    bw, bh, bleft, btop = FILL_BASE
    scene = scene_at_base(k, bw, bh)
    base = scene.copy()
    base_name, piece_names = fill_game_names(level, g)
    x0, y0 = bleft - bw / 2.0, btop - bh / 2.0
    for p, (shape, left, top, s) in enumerate(pieces, 1):
        picture_name, mask_name = piece_names(p)
        # The square of the scene the piece shows, in the base's pixels.
        px, py = int(round(left - s / 2.0 - x0)), int(round(top - s / 2.0 - y0))
        assert 0 <= px and 0 <= py and px + s <= bw and py + s <= bh, "piece %d of game %d_%d leaves the base" % (p, level, g)
        shape_mask = mask_of(shape, s)
        ink = ink_of(shape, s)
        save(shape_mask, RESOURCE + mask_name)
        piece = scene.crop((px, py, px + s, py + s))
        piece.alpha_composite(ink)
        piece.putalpha(shape_mask)
        save(piece, RESOURCE + picture_name)
        hole = Image.new("RGBA", (s, s), GAP)
        base.paste(hole, (px, py), shape_mask)
        base.alpha_composite(ink, (px, py))
    save(base, RESOURCE + base_name, jpeg=True)


def main():
    for level, games in sorted(FILL_GAMES.items()):
        for g, (k, pieces) in enumerate(games, 1):
            game(level, g, k, pieces)


if __name__ == "__main__":
    main()
