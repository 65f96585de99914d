"""The demo book's fill-the-gaps scene "fillgaps": for each country of countries.py a map
(the world map of activity_touchcontinent.py) with the country's place left as a dashed gap,
and the scene with the game item, which plays the selected country's puzzle: the country's
shape is dragged from the box onto its gap."""
import countries
from countries import BOOK, COUNTRIES, bounds, shape_size
from kit import ACCENT, CREAM, INK, f, path, picture, rect, rounded_polygon
from layers import attrs
import activity_touchcontinent as world

W, H = world.W, world.H
FOLDER = "fillthegaps/"


def gap_maps():
    for cid, c in COUNTRIES.items():
        b = world.world_body()
        b += path(rounded_polygon(c["shape"], 6), CREAM, "#c9a27a", 4, 'stroke-dasharray="8 6"')
        picture(BOOK + FOLDER + cid + ".png", W, H, b)


def art():
    gap_maps()


def puzzle(cid):
    x0, y0, x1, y1 = bounds(COUNTRIES[cid]["shape"])
    w, h = shape_size(cid)
    # Small countries wait larger, so a small finger finds them; none outgrows the box.
    return '<puzzle %s>countries/%s.png</puzzle>' % (
        attrs(id=cid, base=FOLDER + cid + ".png", width=w, height=h, rotation=0, left=(x0 + x1) / 2, top=(y0 + y1) / 2,
              initscale=round(min(1.5, 170 / max(w, h)), 2)), cid)


def scene():
    return countries.map_scene("fillgaps", "gaps", "sortandclassify.fillthegaps", "gapsgame", [("completed", "sound/magicspell.mp3"), ("pieceplaced", "sound/gameok.mp3"), ("snap", "sound/gamesnap.mp3"), ("wrong", "sound/gamewrong.mp3")],
                               [puzzle(cid) for cid in COUNTRIES])
