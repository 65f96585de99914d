"""The demo book of resource/books/demo/: "Pellick's Day", one story scene of three pages read
by swipes (morning in the meadow, the singing bird in the afternoon, the starry night), with
its layered parallax art, the bird skeleton, two particle effects, the lullaby, the chirp
and the three narrated lines in every language, and scenes.xml with the rules and sequences
that bring the pages to life.

usage: demo.py [art] [sound] [voices]   (default: all three)

Pages are 1332 units apart on the scroll; a layer of depth d moves d units a unit of scroll,
so each layer's art reaches from where page 1 shows it to where page 3 does, with a margin
for the widest screen (146 units a side) and the tilt (padding 60)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, os.path.join(HERE, "..", "screens"))
sys.path.insert(0, os.path.join(HERE, "..", "sound"))
sys.path.insert(0, os.path.join(HERE, "..", "voices"))
from kit import (ACCENT, CREAM, FLOORS, INK, WHITE, Part, Skeleton, circle, ellipse, f, line, pair,  # noqa: E402
                 path, picture, rect, rgba, rotate, rounded_polygon, shine, star, write_atlas, write_json, write_text)
from layers import attrs  # noqa: E402
from xml.sax.saxutils import escape, quoteattr  # noqa: E402
import figures  # noqa: E402

BOOK = "resource/books/demo/"
PAGE = 1332
LANGS = ["en", "es", "la", "de", "fr", "it", "pt", "ru"]
FONT = "BubbleboddyNeue-Bold"
GREEN = FLOORS[1]

TITLE = {"en": "Pellick's Day", "es": "El día de Pellick", "la": "El día de Pellick", "de": "Pellicks Tag",
         "fr": "La journée de Pellick", "it": "La giornata di Pellick", "pt": "O dia de Pellick", "ru": "День Пеллика"}
DESCRIPTION = {
    "en": "From sunrise to the stars with Pellick the cat.", "es": "Del amanecer a las estrellas con el gato Pellick.",
    "la": "Del amanecer a las estrellas con el gato Pellick.", "de": "Vom Sonnenaufgang bis zu den Sternen mit Kater Pellick.",
    "fr": "Du lever du soleil aux étoiles avec Pellick le chat.", "it": "Dall'alba alle stelle con il gatto Pellick.",
    "pt": "Do nascer do sol às estrelas com o gato Pellick.", "ru": "От рассвета до звёзд вместе с котом Пелликом."}
COLLECTION = {"en": "Bedtime stories", "es": "Cuentos para dormir", "la": "Cuentos para dormir",
              "de": "Gutenachtgeschichten", "fr": "Histoires du soir", "it": "Storie della buonanotte",
              "pt": "Histórias para dormir", "ru": "Сказки на ночь"}
# The three pages' lines, shown in the text layer and spoken as line1..line3.
LINES = [
    {"en": "Pellick wakes up with the sun. Good morning, meadow!",
     "es": "Pellick se despierta con el sol. ¡Buenos días, prado!",
     "la": "Pellick se despierta con el sol. ¡Buenos días, pradera!",
     "de": "Pellick wacht mit der Sonne auf. Guten Morgen, Wiese!",
     "fr": "Pellick se réveille avec le soleil. Bonjour, la prairie !",
     "it": "Pellick si sveglia con il sole. Buongiorno, prato!",
     "pt": "Pellick acorda com o sol. Bom dia, campo!",
     "ru": "Пеллик просыпается вместе с солнцем. Доброе утро, луг!"},
    {"en": "A little bird sings in the tree. Tap it to hear its song!",
     "es": "Un pajarito canta en el árbol. ¡Tócalo para oír su canción!",
     "la": "Un pajarito canta en el árbol. ¡Tócalo para escuchar su canción!",
     "de": "Ein kleiner Vogel singt im Baum. Tippe ihn an und hör sein Lied!",
     "fr": "Un petit oiseau chante dans l'arbre. Touche-le pour écouter sa chanson !",
     "it": "Un uccellino canta sull'albero. Toccalo per sentire la sua canzone!",
     "pt": "Um passarinho canta na árvore. Toque nele para ouvir a sua canção!",
     "ru": "Маленькая птичка поёт на дереве. Коснись её и послушай песенку!"},
    {"en": "The stars come out. Good night, Pellick. Sweet dreams!",
     "es": "Salen las estrellas. Buenas noches, Pellick. ¡Dulces sueños!",
     "la": "Salen las estrellas. Buenas noches, Pellick. ¡Dulces sueños!",
     "de": "Die Sterne gehen auf. Gute Nacht, Pellick. Träum süß!",
     "fr": "Les étoiles s'allument. Bonne nuit, Pellick. Fais de beaux rêves !",
     "it": "Spuntano le stelle. Buonanotte, Pellick. Sogni d'oro!",
     "pt": "As estrelas aparecem. Boa noite, Pellick. Bons sonhos!",
     "ru": "Зажглись звёзды. Спокойной ночи, Пеллик. Сладких снов!"},
]

# Art sizes, shared by the pictures and the layer items that show them.
SKY_W, SKY_H = 16, 1040
HILLS_W, HILLS_H = 3450, 520
GROUND_W, GROUND_H = 4400, 330
PANEL_W, PANEL_H = 1060, 150
# Below the top of the widest screen (canvas y 105) by more than the scene's lift for the tilt.
PANEL_Y = 215
# Night stars, where page 3 shows the sky: under the text panel, over the hills.
STARS = [(900, 380, 34), (1060, 470, 26), (1260, 340, 40), (1430, 450, 28), (1620, 360, 32), (1760, 480, 38),
         (2040, 330, 26), (2150, 430, 30)]


# ---- pictures --------------------------------------------------------------------------------

def gradient(name, stops):
    """A vertical sky gradient, drawn narrow: the item stretches it across the layer."""
    st = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
    picture(BOOK + name, SKY_W, SKY_H, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">%s</linearGradient></defs>'
            '<rect x="0" y="0" width="%d" height="%d" fill="url(#g)"/>' % (st, SKY_W, SKY_H))


def sun():
    b = ""
    for i in range(12):
        a = math.radians(i * 30)
        x0, y0 = 110 + 70 * math.cos(a), 110 + 70 * math.sin(a)
        x1, y1 = 110 + 98 * math.cos(a), 110 + 98 * math.sin(a)
        b += line(x0, y0, x1, y1, "#ffb21e", 14)
    b += circle(110, 110, 58, ACCENT["yellow"], INK, 8) + shine(88, 86, 18, 9, 0.55)
    b += circle(92, 110, 6, INK, None, 0) + circle(128, 110, 6, INK, None, 0)
    b += path("M94 128 Q110 142 126 128", "none", INK, 6)
    picture(BOOK + "sun.png", 220, 220, b)


def moon():
    b = path("M150 30 C90 40 60 100 80 150 C100 196 150 210 190 190 C130 200 96 150 108 100 C116 66 134 44 150 30 Z",
             "#fff0b0", INK, 8)
    b += circle(120, 130, 6, INK, None, 0) + path("M118 156 Q130 164 140 156", "none", INK, 5)
    picture(BOOK + "moon.png", 220, 220, b)


def twinkle():
    picture(BOOK + "star.png", 60, 60, star(30, 31, 26, 11, "#fff6c8", INK, 4))


def cloud(name, w, h, puffs):
    b = "".join(ellipse(x, y, rx, ry, WHITE, INK, 7) for x, y, rx, ry in puffs)
    b += "".join(ellipse(x, y, rx - 7, ry - 7, WHITE, None, 0) for x, y, rx, ry in puffs)
    b += rect(30, h - 58, w - 60, 34, 17, WHITE, None, 0)
    picture(BOOK + name, w, h, b)


def hills():
    W, H = HILLS_W, HILLS_H
    far = "M0 %d " % H + " ".join("Q%s %s %s %s" % (f(x + 240), f(120 + 60 * math.sin(x / 300.0)), f(x + 480), f(200))
                                  for x in range(0, W, 480)) + " L%d %d Z" % (W, H)
    near = "M0 %d " % H + " ".join("Q%s %s %s %s" % (f(x + 300), f(250 + 40 * math.cos(x / 260.0)), f(x + 600), f(330))
                                   for x in range(-120, W, 600)) + " L%d %d Z" % (W, H)
    b = path(far, "#9ee6c4", INK, 8) + path(near, GREEN["light"], INK, 8)
    # Round little trees along the far hills.
    for i, x in enumerate(range(150, W, 410)):
        y = 200 + 28 * math.sin(x / 300.0) - 10
        b += rect(x - 6, y - 30, 12, 40, 5, "#a8703b", INK, 5) + circle(x, y - 52, 32 + (i % 3) * 6, GREEN["dark"], INK, 6)
    picture(BOOK + "hills.png", W, H, b)


def ground():
    W, H = GROUND_W, GROUND_H
    top = "M0 40 " + " ".join("Q%s %s %s %s" % (f(x + 110), f(10 if (x // 220) % 2 else 60), f(x + 220), f(40))
                              for x in range(0, W, 220)) + " L%d %d L0 %d Z" % (W, H, H)
    b = path(top, "#5fd69a", INK, 8)
    b += rect(0, 170, W, H - 170, 0, "#3fbf80", None, 0)
    for i, x in enumerate(range(60, W, 140)):
        y = 90 + (i * 37) % 60
        b += path("M%s %s l-8 -22 M%s %s l0 -26 M%s %s l8 -22" % (f(x), f(y), f(x + 4), f(y), f(x + 8), f(y)),
                  "none", GREEN["dark"], 5)
    picture(BOOK + "ground.png", W, H, b)


def flower(name, petal):
    b = path("M60 200 C58 160 62 120 60 90", "none", GREEN["dark"], 9)
    b += path("M60 170 C36 150 24 150 18 158 C30 172 46 176 60 170 Z", GREEN["light"], INK, 5)
    for i in range(6):
        a = math.radians(i * 60)
        b += circle(60 + 24 * math.cos(a), 62 + 24 * math.sin(a), 19, petal, INK, 6)
    b += circle(60, 62, 17, ACCENT["yellow"], INK, 6) + shine(54, 56, 6, 3, 0.6)
    picture(BOOK + name, 120, 210, b)


def tree():
    b = path("M150 560 C152 460 140 380 150 300 L190 300 C196 380 188 460 196 560 Z", "#a8703b", INK, 9)
    b += path("M166 380 C140 360 110 350 90 320", "none", "#a8703b", 16) + path("M166 380 C140 360 110 350 90 320", "none", INK, 4)
    for x, y, r in ((170, 170, 120), (80, 240, 90), (270, 240, 95), (120, 120, 80), (230, 110, 85)):
        b += circle(x, y, r, GREEN["dark"], INK, 8)
    for x, y, r in ((170, 170, 100), (80, 240, 72), (270, 240, 77), (120, 120, 62), (230, 110, 67)):
        b += circle(x, y, r, GREEN["light"], None, 0)
    for x, y in ((120, 210), (230, 190), (180, 90), (80, 270), (290, 270)):
        b += circle(x, y, 11, ACCENT["pink"], INK, 4)
    # The branch the bird sits on.
    b += path("M150 330 C110 330 70 320 40 300", "none", INK, 22) + path("M150 330 C110 330 70 320 40 300", "none", "#a8703b", 12)
    picture(BOOK + "tree.png", 360, 570, b)


def house():
    b = rect(40, 200, 320, 260, 16, "#ffdccc", INK, 9)
    b += path(rounded_polygon([(10, 220), (200, 50), (390, 220)], 18), "#b13e1f", INK, 9)
    b += rect(250, 70, 50, 90, 8, "#9b2202", INK, 7)
    b += rect(160, 330, 80, 130, 12, "#9b2202", INK, 7) + circle(222, 400, 6, ACCENT["yellow"], INK, 3)
    b += rect(70, 260, 74, 70, 10, "#ffe38a", INK, 7) + line(107, 260, 107, 330, INK, 5) + line(70, 295, 144, 295, INK, 5)
    b += rect(256, 260, 74, 70, 10, "#ffe38a", INK, 7) + line(293, 260, 293, 330, INK, 5) + line(256, 295, 330, 295, INK, 5)
    picture(BOOK + "house.png", 400, 470, b)


def zzz():
    b = path("M20 40 C20 10 60 4 90 10 C130 0 170 20 160 60 C170 96 120 110 90 100 C60 112 10 100 20 70 Z", WHITE, INK, 6)
    for x, y, s in ((58, 72, 1.0), (96, 56, 0.8), (128, 40, 0.6)):
        b += path("M%s %s l%s 0 l-%s %s l%s 0" % (f(x - 12 * s), f(y - 12 * s), f(24 * s), f(24 * s), f(24 * s), f(24 * s)),
                  "none", "#5a3f7a", 6 * s)
    picture(BOOK + "zzz.png", 180, 120, b)


def panel():
    b = rect(6, 6, PANEL_W - 12, PANEL_H - 12, 40, CREAM, INK, 8) + shine(90, 34, 40, 10, 0.5, -4)
    picture(BOOK + "textpanel.png", PANEL_W, PANEL_H, b)


def endbutton():
    """The button that closes the book: a closed book with a heart on its cover."""
    b = rect(8, 8, 144, 104, 30, ACCENT["teal"], INK, 8) + shine(40, 28, 16, 7, 0.5)
    b += rect(48, 26, 64, 68, 8, "#ffdccc", INK, 6) + rect(48, 26, 14, 68, 4, "#b13e1f", INK, 5)
    b += path("M86 52 C80 42 68 48 72 58 C76 66 86 72 86 72 C86 72 96 66 100 58 C104 48 92 42 86 52 Z", ACCENT["pink"], INK, 4)
    picture(BOOK + "endbutton.png", 160, 120, b)


def editbutton():
    """The edit button a book scene shows in editing mode: a pencil."""
    b = rect(2, 2, 34, 28, 8, ACCENT["yellow"], INK, 3)
    b += path("M10 22 L24 8 L29 13 L15 27 L9 28 Z", WHITE, INK, 2.5)
    picture("resource/editor/editbutton.png", 38, 32, b)


def kitten(name, eyes, mouth):
    look = figures.look_of("pellick")
    body, (x0, y0, x1, y1) = figures.cat_body(look, eyes=eyes, mouth=mouth)
    k = 0.42
    w, h = int(math.ceil((x1 - x0) * k)), int(math.ceil((y1 - y0) * k))
    picture(BOOK + name, w, h, body, (x0, y0, x1 - x0, y1 - y0))
    return w, h, ((x0 + x1) / 2.0) * k, ((y0 + y1) / 2.0) * k


def particles():
    base = dict(emitterType=0, maxParticles=30, duration=-1, sourcePositionx=0, sourcePositiony=0,
                angleVariance=0, speed=0, speedVariance=0, gravityx=0, gravityy=0, radialAcceleration=0,
                radialAccelVariance=0, tangentialAcceleration=0, tangentialAccelVariance=0, particleLifespanVariance=0,
                startParticleSizeVariance=0, finishParticleSizeVariance=0, rotationStart=0, rotationStartVariance=0,
                rotationEnd=0, rotationEndVariance=0, startColorAlpha=1, startColorVarianceRed=0,
                startColorVarianceGreen=0, startColorVarianceBlue=0, startColorVarianceAlpha=0, finishColorVarianceRed=0,
                finishColorVarianceGreen=0, finishColorVarianceBlue=0, finishColorVarianceAlpha=0, maxRadius=0,
                maxRadiusVariance=0, minRadius=0, minRadiusVariance=0, rotatePerSecond=0, rotatePerSecondVariance=0,
                blendFuncSource=770, blendFuncDestination=771)
    glow = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
            '<stop offset="0.3" stop-color="#fff" stop-opacity="0.8"/><stop offset="1" stop-color="#fff" stop-opacity="0"/>'
            '</radialGradient></defs><circle cx="32" cy="32" r="32" fill="url(#g)"/>')
    picture(BOOK + "glow.png", 64, 64, glow)
    picture(BOOK + "petal.png", 40, 40, path("M6 34 C4 16 16 4 34 6 C36 22 24 36 6 34 Z", "#ffffff", INK, 3))
    # Fireflies drifting over the night meadow, glowing additively.
    d = dict(base, configName="fireflies", textureFileName="glow.png", maxParticles=26, angle=90, angleVariance=180,
             speed=24, speedVariance=14, sourcePositionVariancex=520, sourcePositionVariancey=120,
             particleLifespan=3.2, particleLifespanVariance=1.0, startParticleSize=30, startParticleSizeVariance=10,
             finishParticleSize=12, startColorRed=1, startColorGreen=0.92, startColorBlue=0.4, startColorVarianceGreen=0.08,
             finishColorRed=0.8, finishColorGreen=1, finishColorBlue=0.5, finishColorAlpha=0, blendFuncDestination=1)
    write_json(BOOK + "fireflies.json", d)
    # Pink petals falling from the tree.
    d = dict(base, configName="petals", textureFileName="petal.png", maxParticles=18, angle=270, angleVariance=40,
             speed=40, speedVariance=20, gravityy=-30, sourcePositionVariancex=150, sourcePositionVariancey=60,
             tangentialAccelVariance=40, particleLifespan=3.0, particleLifespanVariance=0.6, startParticleSize=30,
             startParticleSizeVariance=8, finishParticleSize=26, rotationStartVariance=180, rotationEndVariance=360,
             startColorRed=1, startColorGreen=0.6, startColorBlue=0.75, startColorVarianceGreen=0.15,
             finishColorRed=1, finishColorGreen=0.75, finishColorBlue=0.85, finishColorAlpha=0)
    write_json(BOOK + "petals.json", d)


def bird():
    """A small round bird: "idle" bobs and wags its tail, "sing" lifts its head and opens the
    beak three times. The origin is under its feet."""
    blue, dark = ACCENT["sky"], "#3a8fc4"
    sk = Skeleton("bird")
    sk.bone("root", None, 0, 0)
    sk.bone("body", "root", 0, -40, 40)
    sk.bone("tail", "body", -44, -46, 30)
    sk.bone("wing", "body", 0, -44, 30)
    sk.bone("head", "body", 26, -78, 20)
    body = ellipse(0, -42, 46, 36, blue, INK, 7) + ellipse(8, -30, 28, 18, "#dff4fd", None, 0)
    body += line(-10, -6, -12, 6, "#ff9f1c", 5) + line(10, -6, 12, 6, "#ff9f1c", 5)
    tail = path(rounded_polygon([(-36, -50), (-86, -74), (-80, -40)], 8), dark, INK, 6)
    wing = path("M-24 -48 C-10 -70 24 -66 26 -44 C10 -34 -14 -32 -24 -48 Z", dark, INK, 6)
    head = circle(26, -82, 28, blue, INK, 7) + circle(34, -88, 6, INK, None, 0) + circle(36, -90, 2, WHITE, None, 0)
    head += circle(20, -74, 6, "#ffb3c7", None, 0)
    beak = path(rounded_polygon([(50, -86), (72, -80), (50, -74)], 3), "#ff9f1c", INK, 4)
    beak_open = (path(rounded_polygon([(50, -88), (72, -92), (52, -80)], 3), "#ff9f1c", INK, 4)
                 + path(rounded_polygon([(50, -78), (70, -68), (52, -74)], 3), "#ff9f1c", INK, 4))
    parts = [Part("tail", (-94, -82, -28, -32), tail), Part("body", (-52, -84, 52, 12), body),
             Part("wing", (-32, -74, 34, -28), wing), Part("head", (-6, -114, 58, -50), head),
             Part("beak", (44, -94, 78, -68), beak), Part("beak_open", (44, -98, 78, -62), beak_open)]
    for slot, bone, att in (("tail", "tail", "tail"), ("body", "body", "body"), ("wing", "wing", "wing"),
                            ("head", "head", "head"), ("beak", "head", "beak")):
        sk.slot(slot, bone, att)
    for p in parts:
        sk.region("beak" if p.name.startswith("beak") else p.name, p)
    sk.animation("idle", bones={
        "body": {"translate": pair([(0, 0, 0, "ease"), (0.6, 0, 4, "ease"), (1.2, 0, 0, "linear")])},
        "tail": {"rotate": rotate([(0, 0, "ease"), (0.3, 12, "ease"), (0.6, 0, "ease"), (1.2, 0, "linear")])},
        "head": {"rotate": rotate([(0, 0, "ease"), (0.8, -6, "ease"), (1.2, 0, "linear")])},
    })
    beat = [(0, "beak_open"), (0.2, "beak"), (0.35, "beak_open"), (0.55, "beak"), (0.7, "beak_open"), (1.0, "beak")]
    sk.animation("sing", bones={
        "head": {"rotate": rotate([(0, 0, "ease"), (0.2, 16, "ease"), (0.9, 16, "ease"), (1.2, 0, "linear")])},
        "wing": {"rotate": rotate([(0, 0, "ease"), (0.3, 20, "ease"), (0.6, 0, "ease"), (0.9, 20, "ease"), (1.2, 0, "linear")])},
    }, slots={"beak": {"attachment": [{"time": t, "name": n} for t, n in beat]}})
    write_atlas(BOOK.rstrip("/"), "bird", parts)
    sk.write(BOOK.rstrip("/"))


# ---- the book --------------------------------------------------------------------------------

def item(type_, id_, left, top, inner="", **more):
    return "<item %s>%s</item>" % (attrs(type=type_, id=id_, left=left, top=top, **more), inner)


def image(id_, file, left, top, w, h, **more):
    return item("image", id_, left, top, escape(file), width=w, height=h, **more)


def translations(texts):
    return "".join('<translation lang="%s">%s</translation>' % (lang, escape(texts[lang])) for lang in LANGS)


def transitions(*specs):
    return "<transitions>%s</transitions>" % "".join("<transition %s/>" % attrs(**s) for s in specs)


def layer(id_, deep, items, **more):
    return ["<layer %s>" % attrs(id=id_, deep=deep, **more)] + ["\t" + i for i in items] + ["</layer>"]


def story(sizes):
    kw = sizes
    pages = []
    page_rules = [
        "enterPage:(playVoiceOff,[],[line1]);leavePage:(stopVoiceOff,[])",
        "enterPage:(playVoiceOff,[],[line2]);enterPage:(playTransition,[sun],[set]);enterPage:(startEmitter,[petals]);"
        "leavePage:(stopVoiceOff,[]);leavePage:(stopEmitter,[petals])",
        "enterPage:(playVoiceOff,[],[line3]);enterPage:(show,[nightsky|moon],[1500]);enterPage:(hide,[sun],[800]);"
        "enterPage:(playSequence,[],[twinkle]);enterPage:(startEmitter,[fireflies]);"
        "enterPage:(playTransition,[cloud1|cloud2|cloud3|cloud4],[dim]);"
        "leavePage:(playTransition,[cloud1|cloud2|cloud3|cloud4],[bright]);"
        "leavePage:(stopVoiceOff,[]);leavePage:(hide,[nightsky|moon],[800]);leavePage:(show,[sun],[800]);"
        "leavePage:(stopSequence,[],[twinkle]);leavePage:(stopEmitter,[fireflies])",
    ]
    for i, rules in enumerate(page_rules):
        pages.append('<page %s/>' % attrs(id="page%d" % (i + 1), bound1=PAGE * i, bound2=PAGE * (i + 1), actions=rules))

    sky = [image("daysky", "skyday.png", 1075, 480, 2750, SKY_H),
           image("nightsky", "skynight.png", 1075, 480, 2750, SKY_H, visible=0, alpha=0),
           item("image", "sun", 1040, 640, escape("sun.png") + transitions(
               {"id": "rise", "y": 410, "time": 2500, "transition": "easeOut"},
               {"id": "spin", "rotation": 360, "time": 900, "transition": "easeInOut"},
               {"id": "unspin", "rotation": 0, "time": 0},
               {"id": "set", "y": 560, "time": 2500, "transition": "easeIn"}),
               width=220, height=220,
               actions="onLoad:(playTransition,[sun],[rise]);tap:(playSequence,[],[sunspin]);tap:(playFX,[],[sparkle|0|1])"),
           image("moon", "moon.png", 1930, 420, 200, 200, visible=0, alpha=0)]
    for n, (x, y, s) in enumerate(STARS, 1):
        sky.append(image("star%d" % n, "star.png", x, y, s, s, visible=0, alpha=0))

    clouds = []
    for n, (file, x, y, w, h) in enumerate((("cloud1.png", 240, 380, 300, 130), ("cloud2.png", 700, 340, 240, 110),
                                            ("cloud1.png", 1500, 400, 300, 130), ("cloud2.png", 2150, 350, 240, 110)), 1):
        clouds.append(item("image", "cloud%d" % n, x, y, escape(file) + transitions(
            {"id": "drift", "x": x + 160, "time": 30000}, {"id": "dim", "alpha": 0.35, "time": 1500},
            {"id": "bright", "alpha": 1, "time": 800}),
                           width=w, height=h, actions="onLoad:(playTransition,[cloud%d],[drift])" % n))

    hills_layer = [image("hills", "hills.png", HILLS_W / 2 - 250, 1000 - HILLS_H / 2, HILLS_W, HILLS_H)]

    kw1, kh1, kx1, ky1 = kw["awake"]
    kw2, kh2, kx2, ky2 = kw["happy"]
    kw3, kh3, kx3, ky3 = kw["sleepy"]
    front = [image("ground", "ground.png", GROUND_W / 2 - 200, 1000 - GROUND_H / 2, GROUND_W, GROUND_H)]
    # Page 1: Pellick and the flowers, which nod when tapped.
    for n, (x, file) in enumerate(((150, "flower1.png"), (800, "flower2.png"), (960, "flower1.png"), (1200, "flower2.png")), 1):
        front.append(item("image", "flower%d" % n, x, 760, escape(file) + transitions(
            {"id": "nod", "rotation": 14, "time": 250, "transition": "easeOut"},
            {"id": "back", "rotation": 0, "time": 400, "transition": "easeOutElastic"}),
            width=120, height=210, actions="tap:(playSequence,[],[flowers])"))
    front.append(image("pellick1", "pellick_awake.png", 470 + kx1, 840 + ky1, kw1, kh1,
                       actions="tap:(playFX,[],[meow])"))
    # Page 2: the tree with the bird, which sings when tapped, and its falling petals.
    front.append(image("tree", "tree.png", PAGE + 900, 840 - 285, 360, 570))
    # Skeletons are y up: the item turns it the screen's way up.
    front.append(item("spineobject", "bird", PAGE + 800, 576, yscale=-1, skeletonfile="bird.json", atlasfile="bird.atlas",
                      imagespath="",
                      actions="tap:(setAnimation,[bird],[sing|false]);tap:(addAnimation,[bird],[idle|true]);"
                              "tap:(playFX,[],[chirp])"))
    front.append(item("emitter", "petals", PAGE + 900, 380, "petals", actions="onLoad:(stopEmitter)"))
    front.append(image("pellick2", "pellick_happy.png", PAGE + 420 + kx2, 840 + ky2, kw2, kh2,
                       actions="tap:(playFX,[],[meow])"))
    # Page 3: the house, sleepy Pellick who dreams when tapped, the fireflies and the end.
    front.append(image("house", "house.png", 2 * PAGE + 930, 840 - 235, 400, 470))
    front.append(image("pellick3", "pellick_sleepy.png", 2 * PAGE + 430 + kx3, 840 + ky3, kw3, kh3,
                       actions="tap:(playSequence,[],[dream])"))
    front.append(image("zzz", "zzz.png", 2 * PAGE + 560, 470, 180, 120, visible=0, alpha=0))
    front.append(item("emitter", "fireflies", 2 * PAGE + 700, 620, "fireflies", actions="onLoad:(stopEmitter)"))
    front.append(item("elasticbutton", "theend", 2 * PAGE + 1200, 770, "<file>endbutton.png</file>", width=160, height=120,
                      actions="tap:(startReading)"))

    words = []
    for i, texts in enumerate(LINES):
        x = PAGE * i + 666
        words.append(image("panel%d" % (i + 1), "textpanel.png", x, PANEL_Y, PANEL_W, PANEL_H))
        words.append(item("simpletext", "text%d" % (i + 1), x, PANEL_Y, translations(texts), font=FONT, fontsize=36,
                          width=PANEL_W - 90, color="#3b2142", align="center"))

    sequences = [
        # The sun spins once and is ready to spin again.
        '<sequence id="sunspin"><task %s/><task %s/></sequence>' % (
            attrs(time=0, actions="x:(playTransition,[sun],[spin])"), attrs(time=950, actions="x:(playTransition,[sun],[unspin])")),
        '<sequence id="flowers"><task %s/><task %s/></sequence>' % (
            attrs(time=0, actions="x:(playTransition,[flower1|flower2|flower3|flower4],[nod]);x:(playFX,[],[pop])"),
            attrs(time=260, actions="x:(playTransition,[flower1|flower2|flower3|flower4],[back])")),
        # The stars twinkle in two groups for as long as the night page shows.
        '<sequence id="twinkle" loop="0"><task %s/><task %s/></sequence>' % (
            attrs(time=900, actions="x:(show,[star1|star3|star5|star7],[600]);x:(hide,[star2|star4|star6|star8],[600])"),
            attrs(time=900, actions="x:(show,[star2|star4|star6|star8],[600]);x:(hide,[star1|star3|star5|star7],[600])")),
        # A tap on sleepy Pellick shows the dream; the next tap takes it away.
        '<sequence id="dream"><task %s/><task %s/><task %s/></sequence>' % (
            attrs(time=0, actions="x:(show,[zzz],[400])"), attrs(actions="pause"), attrs(time=0, actions="x:(hide,[zzz],[400])")),
    ]
    preloading = ['<sound id="bookmusic">lullaby.mp3</sound>', '<sound id="chirp">chirp.mp3</sound>',
                  '<sound id="pop" iscommonresource="1">sound/tap.mp3</sound>',
                  '<sound id="sparkle" iscommonresource="1">sound/magicspell.mp3</sound>',
                  '<sound id="meow" iscommonresource="1">sound/miaw2.mp3</sound>']
    preloading += ['<speech id="line%d">line%d.mp3</speech>' % (i, i) for i in (1, 2, 3)]

    body = ['<scene %s>' % attrs(id="story", type="bookscene", browse=1, accelerometer=1, padding=60,
                                 actions="enterScene:(playMusic,[],[bookmusic|-1])")]
    body += ["\t<pages>"] + ["\t\t" + p for p in pages] + ["\t</pages>"]
    body += ["\t<preloading>"] + ["\t\t" + p for p in preloading] + ["\t</preloading>"]
    body += ["\t<layers>"]
    for l in (layer("sky", 0.3, sky), layer("clouds", 0.45, clouds), layer("hills", 0.6, hills_layer),
              layer("front", 1, front), layer("words", 1, words, istext=1)):
        body += ["\t\t" + x for x in l]
    body += ["\t</layers>"]
    body += ["\t<sequences>"] + ["\t\t" + s for s in sequences] + ["\t</sequences>"]
    body += ["</scene>"]
    return body


# The in-page activities' scenes come from modules of their own beside this file, one an
# activity: activity_<name>.py with scene() -> the scene's lines, and art(), sound() and
# voices() for its files as it has them, each run with the same group of this file. Their
# scenes follow the story in the order of the modules' names.
def activities():
    import glob
    import importlib
    names = sorted(os.path.basename(p)[:-3] for p in glob.glob(os.path.join(HERE, "activity_*.py")))
    return [importlib.import_module(n) for n in names]


def activity_page_scene(scene_id, page_id, game_id, backdrop_id, backdrop, body):
    """The scene of a one-page activity: a backdrop layer under the activity's layer (named as
    its game item), the game started when the page shows, and the cheer preloaded."""
    return (['<scene id="%s" type="bookscene">' % scene_id,
             '\t<pages><page id="%s" bound1="0" bound2="1332" actions="enterPage:(startGame,[%s])"/></pages>'
             % (page_id, game_id),
             '\t<preloading><sound id="cheer" iscommonresource="1">sound/crowd.mp3</sound></preloading>',
             "\t<layers>", '\t\t<layer id="%s">' % backdrop_id] + ["\t\t\t" + b for b in backdrop] +
            ["\t\t</layer>", '\t\t<layer id="%s">' % game_id] + ["\t\t\t" + b for b in body] +
            ["\t\t</layer>", "\t</layers>", "</scene>"])


def run_activities(group):
    for module in activities():
        if hasattr(module, group):
            getattr(module, group)()


def write_book(sizes, extra_scenes=()):
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<book id="demo">', "\t<author>Pawlette</author>",
           "\t<title>%s</title>" % translations(TITLE), "\t<description>%s</description>" % translations(DESCRIPTION),
           "\t<collection>%s</collection>" % translations(COLLECTION), "\t<scenes>"]
    out += ["\t\t" + line_ for line_ in story(sizes)]
    for scene in extra_scenes:
        out += ["\t\t" + line_ for line_ in scene]
    out += ["\t</scenes>", "</book>"]
    write_text(BOOK + "scenes.xml", "\n".join(out) + "\n")


def art():
    gradient("skyday.png", [(0, "#6fcbf2"), (0.55, "#bfe8fb"), (1, "#e8f8ff")])
    gradient("skynight.png", [(0, "#1d1a44"), (0.6, "#3d2f6b"), (1, "#6b4f8e")])
    sun()
    moon()
    twinkle()
    cloud("cloud1.png", 300, 130, ((80, 80, 60, 42), (150, 60, 70, 52), (226, 82, 58, 40)))
    cloud("cloud2.png", 240, 110, ((70, 68, 52, 36), (130, 52, 60, 44), (186, 70, 46, 34)))
    hills()
    ground()
    flower("flower1.png", ACCENT["pink"])
    flower("flower2.png", "#cf5da8")
    tree()
    house()
    zzz()
    panel()
    endbutton()
    editbutton()
    particles()
    bird()
    sizes = {"awake": kitten("pellick_awake.png", "eyes_open", "mouth_open"),
             "happy": kitten("pellick_happy.png", "eyes_happy", "mouth_open"),
             "sleepy": kitten("pellick_sleepy.png", "eyes_happy", "mouth_smile")}
    run_activities("art")
    write_book(sizes, [module.scene() for module in activities()])


def sound():
    from synth import Buffer, bass, bell, finish, m, midi, pad, sweep
    # A slow lullaby loop: bell melody over soft pads.
    beat = 60.0 / 72
    prog = [["C", "E", "G"], ["A", "C", "E"], ["F", "A", "C"], ["G", "B", "D"]]
    b = Buffer(len(prog) * 4 * beat)
    for i, chord in enumerate(prog):
        t0 = i * 4 * beat
        b.add(t0, bass(midi(m(chord[0] + "2")), beat * 3), 0.35, True)
        for n in chord:
            b.add(t0, pad(midi(m(n + "4")), 4 * beat - 0.2), 0.1, True)
    melody = [(0, "E5"), (1, "G5"), (2, "C6"), (4, "C6"), (5, "B5"), (6, "A5"), (8, "A5"), (9, "G5"), (10, "F5"),
              (12, "D5"), (13, "E5"), (14, "G5")]
    for t, n in melody:
        b.add(t * beat, bell(midi(m(n)), beat * 1.5), 0.3, True)
    finish(b.data, os.path.join(ROOT, "data", BOOK, "lullaby.mp3"), bitrate=48, reverb=45)
    # The bird's chirp: three quick rising whistles.
    c = Buffer(0.6)
    for k, t in enumerate((0.0, 0.16, 0.32)):
        c.add(t, sweep(2400 + 200 * k, 3600 + 200 * k, 0.11, ((1, 1.0), (2, 0.15)), decay=0.08), 0.8)
    finish(c.data, os.path.join(ROOT, "data", BOOK, "chirp.mp3"), bitrate=48, reverb=15)
    run_activities("sound")


def voices():
    import speak
    for i, texts in enumerate(LINES, 1):
        for lang in LANGS:
            speak.speak("book_demo_line%d" % i, texts[lang], lang, os.path.join(ROOT, "data", BOOK, "speech", lang, "line%d.mp3" % i))
    run_activities("voices")


ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

if __name__ == "__main__":
    groups = sys.argv[1:] or ["art", "sound", "voices"]
    for g in groups:
        {"art": art, "sound": sound, "voices": voices}[g]()
