"""The demo book's touch-the-continent scene "continent": the world map (1332 x 960, the game
area), one mask per continent (white where the continent is, for the tap zones), and the
scene with the game item, which plays the selected country's puzzle. The hint points of the
game lie inside their continents."""
from countries import BOOK, COUNTRIES, LANGS, bounds, shape_size
import countries
from kit import ACCENT, INK, WHITE, f, path, picture, rect, rounded_polygon
from layers import attrs

W, H = 1332, 960
CONTINENTS = {
    "northam": [(300, 190), (420, 170), (560, 190), (600, 250), (540, 300), (520, 360), (470, 420), (500, 470),
                (530, 520), (505, 540), (455, 500), (400, 450), (350, 400), (320, 330), (290, 260)],
    "southam": [(500, 545), (560, 550), (630, 600), (650, 650), (610, 720), (570, 790), (545, 850), (525, 800),
                (510, 720), (480, 640), (475, 585)],
    "europe": [(690, 330), (740, 300), (800, 290), (835, 320), (830, 380), (800, 420), (770, 445), (730, 445),
               (700, 440), (680, 390)],
    "africa": [(690, 465), (760, 455), (820, 470), (860, 520), (880, 560), (850, 620), (820, 690), (790, 760),
               (760, 760), (740, 690), (720, 610), (680, 560), (670, 510)],
    "asia": [(845, 300), (900, 230), (1000, 200), (1120, 210), (1210, 250), (1230, 320), (1190, 380), (1140, 430),
             (1080, 470), (1020, 520), (960, 560), (930, 500), (880, 460), (850, 420), (840, 360)],
    "oceania": [(1010, 610), (1080, 590), (1150, 610), (1170, 660), (1130, 710), (1060, 715), (1015, 680)],
}
# Islands drawn with their continent and inside its mask.
ISLANDS = {"asia": [[(1245, 296), (1268, 318), (1262, 354), (1248, 386), (1226, 404), (1218, 378), (1236, 344)]],
           "oceania": [[(1190, 700), (1205, 690), (1212, 720), (1198, 740)]]}
COLOURS = {"northam": "#9ad97a", "southam": "#6cc98e", "europe": "#f5c56b", "africa": "#f0a35e",
           "asia": "#b7d96a", "oceania": "#e8a2c8"}
NAMES = {"europe": ["Europe", "Europa", "Europa", "Europa", "Europe", "Europa", "Europa", "Европа"],
         "northam": ["North America", "América del Norte", "América del Norte", "Nordamerika", "Amérique du Nord",
                     "America del Nord", "América do Norte", "Северная Америка"],
         "southam": ["South America", "América del Sur", "América del Sur", "Südamerika", "Amérique du Sud",
                     "America del Sud", "América do Sul", "Южная Америка"],
         "africa": ["Africa", "África", "África", "Afrika", "Afrique", "Africa", "África", "Африка"],
         "oceania": ["Oceania", "Oceanía", "Oceanía", "Ozeanien", "Océanie", "Oceania", "Oceania", "Океания"],
         "asia": ["Asia", "Asia", "Asia", "Asien", "Asie", "Asia", "Ásia", "Азия"]}
MAP = BOOK + "touchcontinent/"


def land(name, fill, stroke=INK, width=8):
    return "".join(path(rounded_polygon(p, 14), fill, stroke, width) for p in [CONTINENTS[name]] + ISLANDS.get(name, []))


def world_body():
    """The sea with its waves and every continent on it."""
    b = rect(0, 0, W, H, 0, ACCENT["sky"], "none", 0)
    for y in range(90, H, 120):  # soft waves
        for x in range(40 + (y // 120 % 2) * 60, W, 240):
            b += path("M%s %s q15 -12 30 0 q15 12 30 0" % (f(x), f(y)), "none", WHITE, 4, 'opacity="0.45"')
    for name in CONTINENTS:
        b += land(name, COLOURS[name])
    return b


def world():
    picture(MAP + "background.png", W, H, world_body())
    # What wider screens show beyond the map.
    picture(MAP + "sea.png", 16, 16, rect(0, 0, 16, 16, 0, ACCENT["sky"], "none", 0))
    for name in CONTINENTS:
        # A little wider than the drawn land, so a tap on its outline counts.
        picture(MAP + name + "mask.png", W, H, rect(0, 0, W, H, 0, "#000000", "none", 0) + land(name, WHITE, WHITE, 24))


def art():
    countries.art()
    world()


def puzzle(cid):
    w, h = shape_size(cid, 2)
    return '<puzzle %s>countries/%s.png</puzzle>' % (
        attrs(id=cid, continent=COUNTRIES[cid]["continent"], width=w, height=h, rotation=0), cid)


def scene():
    return countries.map_scene("continent", "continent", "sortandclassify.touchthecontinent", "continentgame", [("completed", "sound/magicspell.mp3"), ("wrong", "sound/gamewrong.mp3")],
                               [puzzle(cid) for cid in COUNTRIES])


def voices_rows():
    return [(name, lang, text) for name, texts in NAMES.items() for lang, text in zip(LANGS, texts)]
