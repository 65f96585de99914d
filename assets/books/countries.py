"""What the map activities of the demo book share: the country table
resource/books/common/countries.xml (the names in every language), the flag thumbnails
resource/common/flagthumbs/<id>.png, the play button resource/common/playbutton.png, the
box where a country's shape waits and the reference panel under the book's folder, and the
countries' shapes (books/demo/countries/<id>.png). Each country: its shape as a polygon in
map units (the world map of activity_touchcontinent.py) and the continent it lies on."""
from xml.sax.saxutils import escape

from kit import ACCENT, CREAM, INK, WHITE, circle, f, path, picture, rect, rounded_polygon, shine, write_text
from layers import attrs

BOOK = "resource/books/demo/"
LANGS = ["en", "es", "la", "de", "fr", "it", "pt", "ru"]

COUNTRIES = {
    "spain": {"continent": "europe", "colour": ACCENT["yellow"],
              "shape": [(690, 405), (712, 396), (738, 402), (742, 418), (730, 438), (704, 442), (688, 430)],
              "names": ["Spain", "España", "España", "Spanien", "Espagne", "Spagna", "Espanha", "Испания"]},
    "brazil": {"continent": "southam", "colour": ACCENT["pink"],
               "shape": [(540, 580), (585, 575), (630, 600), (645, 640), (615, 690), (575, 715), (550, 680), (530, 625)],
               "names": ["Brazil", "Brasil", "Brasil", "Brasilien", "Brésil", "Brasile", "Brasil", "Бразилия"]},
    "japan": {"continent": "asia", "colour": ACCENT["purple"],
              "shape": [(1248, 300), (1266, 318), (1260, 352), (1246, 384), (1228, 400), (1222, 378), (1238, 346)],
              "names": ["Japan", "Japón", "Japón", "Japan", "Japon", "Giappone", "Japão", "Япония"]},
}


def bounds(pts):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def shape_size(cid, scale=1.0):
    """The size of a country's shape picture: its polygon's box plus the outline."""
    x0, y0, x1, y1 = bounds(COUNTRIES[cid]["shape"])
    return round((x1 - x0) * scale + 16), round((y1 - y0) * scale + 16)


def shape_path(cid, dx, dy, scale=1.0):
    x0, y0, _, _ = bounds(COUNTRIES[cid]["shape"])
    pts = [((x - x0) * scale + dx, (y - y0) * scale + dy) for x, y in COUNTRIES[cid]["shape"]]
    return rounded_polygon(pts, 6 * scale)


def shapes():
    """Each shape drawn at twice its size on the map, which the box shows fitted."""
    for cid, c in COUNTRIES.items():
        w, h = shape_size(cid, 2)
        picture(BOOK + "countries/%s.png" % cid, w, h, path(shape_path(cid, 8, 8, 2), c["colour"], INK, 6))


def flags():
    w, h = 139, 97
    frame = lambda inner: ('<clipPath id="c"><rect x="4" y="4" width="%s" height="%s" rx="14"/></clipPath>' % (w - 8, h - 8) +
                           '<g clip-path="url(#c)">%s</g>' % inner + rect(4, 4, w - 8, h - 8, 14, "none", INK, 6))
    picture("resource/common/flagthumbs/spain.png", w, h, frame(
        rect(0, 0, w, h, 0, "#c8102e", "none", 0) + rect(0, h * 0.27, w, h * 0.46, 0, "#ffc400", "none", 0)))
    picture("resource/common/flagthumbs/brazil.png", w, h, frame(
        rect(0, 0, w, h, 0, "#009b3a", "none", 0) +
        path("M%s %s L%s %s L%s %s L%s %s Z" % (f(w / 2), 12, w - 14, f(h / 2), f(w / 2), h - 12, 14, f(h / 2)), "#fedf00", "none", 0) +
        circle(w / 2, h / 2, 20, "#002776", "none", 0)))
    picture("resource/common/flagthumbs/japan.png", w, h, frame(
        rect(0, 0, w, h, 0, WHITE, "none", 0) + circle(w / 2, h / 2, 26, "#bc002d", "none", 0)))


def panels():
    picture(BOOK + "countryoriginbg.png", 252, 270,
            rect(8, 8, 236, 254, 36, CREAM, INK, 8) + rect(30, 52, 192, 190, 24, "none", "#c9a27a", 5, 'stroke-dasharray="14 10"') +
            shine(60, 30, 30, 8, 0.5, -4))
    picture(BOOK + "flagbg.png", 252, 221,
            rect(8, 8, 236, 205, 36, WHITE, INK, 8) + rect(44, 20, 164, 122, 18, CREAM, INK, 5) + shine(60, 24, 26, 7, 0.5, -4))


def playbutton():
    b = circle(100, 100, 90, ACCENT["teal"], INK, 8) + shine(64, 58, 26, 12, 0.5)
    b += path(rounded_polygon([(78, 58), (148, 100), (78, 142)], 10), WHITE, INK, 7)
    picture("resource/common/playbutton.png", 200, 200, b)


def table():
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<countries>"]
    for cid, c in COUNTRIES.items():
        out.append('\t<country id="%s">%s</country>' % (cid, "".join(
            '<translation lang="%s">%s</translation>' % (lang, escape(name)) for lang, name in zip(LANGS, c["names"]))))
    out.append("</countries>")
    write_text("resource/books/common/countries.xml", "\n".join(out) + "\n")


def map_scene(scene_id, prefix, module, game_id, sounds, puzzles, w=1332, h=960):
    """A scene of one page whose map activity fills the canvas over a sea that reaches past
    the widest screen, started when the page shows; sounds: (id, common file) pairs."""
    game = ('<item %s>' % attrs(type="game", gamemodule=module, id=game_id, left=w // 2, top=h // 2, iterations=1) +
            '<playbutton %s>playbutton.png</playbutton>' % attrs(width=200, height=200, left=w // 2, top=h // 2) +
            "<sound>%s</sound>" % "".join('<file id="%s" iscommonresource="1">%s</file>' % s for s in sounds) +
            "<puzzles>%s</puzzles></item>" % "".join(puzzles))
    sea = '<item %s>touchcontinent/sea.png</item>' % attrs(type="image", id=prefix + "sea", left=w // 2, top=h // 2,
                                                           width=w * 2, height=h * 2)
    return ['<scene %s>' % attrs(id=scene_id, type="bookscene"),
            '\t<pages><page %s/></pages>' % attrs(id=prefix + "page", bound1=0, bound2=w,
                                                  actions="enterPage:(startGame,[%s])" % game_id),
            '\t<layers>',
            '\t\t<layer %s>%s</layer>' % (attrs(id=prefix + "back", deep=1), sea),
            '\t\t<layer %s>%s</layer>' % (attrs(id=prefix + "front", deep=1), game),
            '\t</layers>',
            '</scene>']


def art():
    shapes()
    flags()
    panels()
    playbutton()
    table()
