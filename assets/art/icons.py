"""Small object pictures shared by the picture games: the word search's item pictures and the
memory game's card pictures. Each icon is an SVG body in a 120 x 120 box, drawn in the house
style (flat fills, one ink outline, a white gloss), big and simple enough for a small child to
tell apart at a glance.

icon(name) gives the body; NAMES lists every icon. The games rasterise them at their own sizes."""
import math

from kit import ACCENT, INK, WHITE, circle, ellipse, f, line, path, rect, rounded_polygon, shine, star

SW = 6  # outline width in the 120-unit box

RED, GREEN, LEAF, BROWN, YELLOW = "#ef4b4b", "#6cc04a", "#3f9b4f", "#a8683a", "#ffd23f"
ORANGE, PURPLE, BLUE, PINK, GREY = "#ff9a2e", "#9b5de5", "#4aa8ff", "#ff8fb1", "#c9c3cf"


def stem_leaf(x, y):
    return (path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(x + 2), f(y - 10), f(x + 6), f(y - 18)), "none", INK, SW)
            + path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x + 4), f(y - 12), f(x + 18), f(y - 26), f(x + 30), f(y - 16),
                                                       f(x + 18), f(y - 6), f(x + 4), f(y - 12)), GREEN, INK, 5))


def apple():
    body = path("M60 36 C40 20 14 34 18 62 C22 92 42 106 60 98 C78 106 98 92 102 62 C106 34 80 20 60 36 Z", RED, INK, SW)
    return body + stem_leaf(58, 36) + shine(38, 52, 8, 5, 0.55, -40)


def pear():
    body = path("M60 26 C50 26 48 40 46 50 C44 60 24 66 26 88 C28 106 48 110 60 108 C72 110 92 106 94 88 "
                "C96 66 76 60 74 50 C72 40 70 26 60 26 Z", "#c6dd4e", INK, SW)
    return body + stem_leaf(58, 26) + shine(44, 78, 6, 10, 0.5, -20)


def cherry():
    stems = (path("M42 80 Q46 40 72 18", "none", INK, SW) + path("M80 76 Q78 44 72 18", "none", INK, SW))
    return (stems + path("M72 18 Q90 12 96 26 Q82 30 72 18 Z", GREEN, INK, 5)
            + circle(40, 84, 20, RED, INK, SW) + circle(80, 80, 20, RED, INK, SW)
            + shine(33, 77, 5, 3, 0.6, -30) + shine(73, 73, 5, 3, 0.6, -30))


def banana():
    body = path("M18 30 C14 86 62 116 108 80 C106 70 98 68 92 70 C62 86 40 68 42 30 C42 20 20 20 18 30 Z",
                YELLOW, INK, SW)
    return body + path("M24 24 L26 14", "none", INK, 9) + path("M34 56 C42 80 62 92 88 86", "none", "#e0a800", 4)


def strawberry():
    body = path("M60 106 C34 92 20 66 26 48 C32 34 50 36 60 40 C70 36 88 34 94 48 C100 66 86 92 60 106 Z", RED, INK, SW)
    seeds = "".join(ellipse(x, y, 2.4, 3.6, YELLOW, None, 0) for x, y in
                    ((44, 56), (60, 60), (76, 56), (50, 74), (70, 74), (60, 88), (40, 68), (80, 68)))
    top = path(rounded_polygon([(40, 40), (52, 28), (60, 36), (68, 28), (80, 40), (60, 46)], 4), GREEN, INK, 5)
    return body + seeds + top + shine(40, 52, 6, 4, 0.5, -40)


def carrot():
    body = path("M34 40 C44 30 70 32 80 44 L50 108 C46 112 42 108 42 104 Z", ORANGE, INK, SW)
    lines = path("M44 58 L54 60 M48 76 L56 78 M50 92 L56 92", "none", INK, 4)
    leaves = (path("M58 36 Q50 14 40 10 Q58 12 64 30", GREEN, INK, 5) + path("M62 34 Q70 10 84 8 Q76 24 70 38", GREEN, INK, 5))
    return leaves + body + lines


def mushroom():
    stem = path("M46 66 L44 100 Q60 108 76 100 L74 66 Z", "#fff1d6", INK, SW)
    cap = path("M14 70 C14 34 44 18 60 18 C76 18 106 34 106 70 Z", RED, INK, SW)
    dots = circle(40, 46, 7, WHITE, None, 0) + circle(66, 34, 6, WHITE, None, 0) + circle(82, 54, 7, WHITE, None, 0)
    return stem + cap + dots


def grapes():
    berries = "".join(circle(x, y, 12, PURPLE, INK, 5) for x, y in
                      ((46, 44), (70, 44), (34, 64), (58, 64), (82, 64), (46, 84), (70, 84), (58, 102)))
    return path("M58 34 Q60 20 70 14", "none", INK, SW) + berries + stem_leaf(62, 30)[0:0] + \
        path("M64 22 Q80 8 94 20 Q80 30 64 22 Z", GREEN, INK, 5)


def sun():
    rays = "".join(line(60 + 30 * math.cos(a), 60 + 30 * math.sin(a), 60 + 50 * math.cos(a), 60 + 50 * math.sin(a), INK, 12)
                   + line(60 + 30 * math.cos(a), 60 + 30 * math.sin(a), 60 + 50 * math.cos(a), 60 + 50 * math.sin(a), ORANGE, 5)
                   for a in (i * math.pi / 4 for i in range(8)))
    face = (circle(60, 60, 28, YELLOW, INK, SW) + circle(50, 56, 3.5, INK, None, 0) + circle(70, 56, 3.5, INK, None, 0)
            + path("M50 68 Q60 76 70 68", "none", INK, 4))
    return rays + face


def moon():
    body = path("M74 14 C44 16 24 40 26 66 C28 92 54 110 82 104 C60 96 48 78 50 58 C52 36 62 22 74 14 Z",
                "#ffe27a", INK, SW)
    return body + circle(44, 62, 4, "#f2c94c", None, 0) + circle(52, 84, 3, "#f2c94c", None, 0)


def star_icon():
    return star(60, 62, 48, 22, YELLOW, INK, SW) + shine(48, 46, 7, 4, 0.55, -30)


def cloud():
    d = "M30 84 C14 84 12 62 28 58 C28 40 52 34 60 48 C68 30 96 36 94 58 C110 60 108 84 92 84 Z"
    return path(d, WHITE, INK, SW) + shine(46, 60, 8, 4, 0.8, -20)


def heart():
    d = "M60 100 C30 80 14 62 18 42 C22 24 46 20 60 38 C74 20 98 24 102 42 C106 62 90 80 60 100 Z"
    return path(d, PINK, INK, SW) + shine(38, 44, 8, 5, 0.55, -40)


def flower():
    petals = "".join(circle(60 + 24 * math.cos(a), 56 + 24 * math.sin(a), 16, PINK, INK, 5)
                     for a in (i * 2 * math.pi / 5 - math.pi / 2 for i in range(5)))
    return (path("M60 76 Q62 96 58 112", "none", LEAF, 7) + petals + circle(60, 56, 14, YELLOW, INK, 5))


def leaf():
    body = path("M20 100 C20 50 54 20 104 18 C100 70 70 100 20 100 Z", GREEN, INK, SW)
    return body + path("M22 98 Q56 64 90 32", "none", LEAF, 5)


def tree():
    trunk = rect(50, 70, 20, 38, 4, BROWN, INK, SW)
    crown = path("M60 12 C84 12 98 30 94 50 C104 62 94 82 76 80 C66 88 52 88 44 80 C26 82 16 62 26 50 C22 30 36 12 60 12 Z",
                 GREEN, INK, SW)
    return trunk + crown + shine(44, 34, 8, 5, 0.45, -30)


def fish():
    body = path("M20 60 C34 34 70 30 88 56 L108 38 L106 82 L88 64 C70 90 34 86 20 60 Z", BLUE, INK, SW)
    return body + circle(40, 54, 5, INK, None, 0) + path("M56 48 Q62 60 56 72", "none", INK, 4) + shine(44, 44, 7, 3, 0.5, -15)


def bird():
    body = ellipse(56, 64, 36, 30, "#ffcf3f", INK, SW)
    wing = path("M44 66 Q60 52 76 64 Q64 82 44 66 Z", ORANGE, INK, 5)
    beak = path(rounded_polygon([(90, 56), (108, 62), (90, 70)], 3), ORANGE, INK, 5)
    tail = path("M22 56 L8 46 L10 68 Z", "#ffcf3f", INK, 5)
    return tail + body + wing + beak + circle(76, 54, 4.5, INK, None, 0)


def bee():
    wings = ellipse(48, 34, 16, 20, "#dff3ff", INK, 5) + ellipse(72, 34, 16, 20, "#dff3ff", INK, 5)
    body = ellipse(60, 70, 38, 28, YELLOW, INK, SW)
    stripes = path("M48 44 L48 96 M66 44 L66 96", "none", INK, 9)
    return (path("M96 70 L110 70", "none", INK, 5) + wings + body + stripes + circle(32, 64, 4, INK, None, 0)
            + path("M26 48 Q22 36 14 34 M34 44 Q34 32 28 26", "none", INK, 4))


def ladybug():
    body = circle(60, 66, 38, RED, INK, SW)
    head = path("M32 44 C38 22 82 22 88 44 Z", INK, INK, 4)
    spots = "".join(circle(x, y, 7, INK, None, 0) for x, y in ((42, 66), (78, 66), (50, 88), (70, 88), (60, 52)))
    return body + path("M60 40 L60 104", "none", INK, 4) + spots + head + circle(48, 36, 4, WHITE, None, 0) + circle(72, 36, 4, WHITE, None, 0)


def snail():
    shell = circle(68, 56, 30, ORANGE, INK, SW) + path("M68 56 m-6 0 a6 6 0 1 1 12 0 a14 14 0 1 1 -26 0 a22 22 0 1 1 42 0",
                                                       "none", INK, 4)
    foot = path("M16 92 C16 70 30 70 34 78 L40 86 L104 86 C110 86 110 96 104 96 L24 96 C18 96 16 94 16 92 Z",
                "#b9e3a3", INK, SW)
    eyes = path("M24 72 L18 50 M30 72 L32 50", "none", INK, 4) + circle(18, 48, 4, INK, None, 0) + circle(32, 48, 4, INK, None, 0)
    return eyes + foot + shell


def cat():
    ears = (path(rounded_polygon([(22, 56), (26, 16), (52, 36)], 5), "#ffb347", INK, SW)
            + path(rounded_polygon([(98, 56), (94, 16), (68, 36)], 5), "#ffb347", INK, SW))
    face = ellipse(60, 66, 42, 36, "#ffb347", INK, SW)
    features = (circle(44, 62, 5, INK, None, 0) + circle(76, 62, 5, INK, None, 0)
                + path(rounded_polygon([(55, 72), (65, 72), (60, 78)], 2), PINK, INK, 3)
                + path("M50 84 Q55 90 60 82 Q65 90 70 84", "none", INK, 4)
                + path("M18 70 L36 72 M18 80 L36 78 M102 70 L84 72 M102 80 L84 78", "none", INK, 3))
    return ears + face + features


def dog():
    ears = (path("M24 30 C10 40 12 74 26 80 C34 70 36 48 38 36 Z", BROWN, INK, SW)
            + path("M96 30 C110 40 108 74 94 80 C86 70 84 48 82 36 Z", BROWN, INK, SW))
    face = ellipse(60, 62, 36, 38, "#e6b981", INK, SW)
    muzzle = ellipse(60, 80, 18, 13, "#fff1d6", INK, 4)
    features = (circle(46, 56, 5, INK, None, 0) + circle(74, 56, 5, INK, None, 0)
                + ellipse(60, 74, 7, 5, INK, None, 0) + path("M54 86 Q60 92 66 86", "none", INK, 4))
    return face + ears + muzzle + features


def mouse():
    ears = circle(30, 40, 20, GREY, INK, SW) + circle(90, 40, 20, GREY, INK, SW)
    inner = circle(30, 40, 10, PINK, None, 0) + circle(90, 40, 10, PINK, None, 0)
    face = path("M24 62 C24 40 96 40 96 62 C96 82 74 104 60 104 C46 104 24 82 24 62 Z", GREY, INK, SW)
    features = (circle(46, 64, 5, INK, None, 0) + circle(74, 64, 5, INK, None, 0) + circle(60, 92, 6, PINK, INK, 3)
                + path("M30 84 L48 88 M30 94 L48 92 M90 84 L72 88 M90 94 L72 92", "none", INK, 3))
    return ears + inner + face + features


def ball():
    body = circle(60, 60, 44, WHITE, INK, SW)
    bands = (path("M20 44 Q60 60 100 44", "none", RED, 10) + path("M20 76 Q60 92 100 76", "none", BLUE, 10))
    return body + bands + circle(60, 60, 44, "none", INK, SW) + shine(42, 34, 10, 5, 0.7, -30)


def boat():
    hull = path("M14 74 L106 74 L90 100 L30 100 Z", RED, INK, SW)
    mast = path("M58 74 L58 14", "none", INK, SW)
    sail = path(rounded_polygon([(62, 18), (62, 68), (100, 68)], 4), WHITE, INK, 5)
    sail2 = path(rounded_polygon([(54, 28), (54, 68), (26, 68)], 4), YELLOW, INK, 5)
    waves = path("M8 108 Q20 100 32 108 Q44 116 56 108 Q68 100 80 108 Q92 116 112 106", "none", BLUE, 6)
    return mast + sail + sail2 + hull + waves


def house():
    wall = rect(26, 56, 68, 52, 6, "#ffe0b2", INK, SW)
    roof = path(rounded_polygon([(14, 60), (60, 18), (106, 60)], 6), RED, INK, SW)
    door = rect(52, 78, 18, 30, 4, BROWN, INK, 5)
    win = rect(32, 68, 14, 14, 3, "#bfe6ff", INK, 4) + rect(76, 68, 14, 14, 3, "#bfe6ff", INK, 4)
    return wall + roof + door + win


def key():
    bow = circle(36, 60, 22, YELLOW, INK, SW) + circle(36, 60, 8, WHITE, INK, 4)
    shaft = path("M56 54 L104 54 L104 66 L96 66 L96 78 L86 78 L86 66 L56 66 Z", YELLOW, INK, SW)
    return shaft + bow + shine(28, 50, 5, 3, 0.6, -30)


def lock():
    shackle = path("M38 56 L38 38 C38 16 82 16 82 38 L82 56", "none", INK, 16) + \
        path("M38 56 L38 38 C38 16 82 16 82 38 L82 56", "none", GREY, 7)
    body = rect(24, 52, 72, 56, 12, YELLOW, INK, SW)
    hole = circle(60, 76, 7, INK, None, 0) + path("M60 80 L60 94", "none", INK, 6)
    return shackle + body + hole + shine(38, 64, 7, 4, 0.5, -20)


def umbrella():
    canopy = path("M12 62 C14 30 40 16 60 16 C80 16 106 30 108 62 C100 56 90 56 84 62 C78 56 66 56 60 62 "
                  "C54 56 42 56 36 62 C30 56 20 56 12 62 Z", PURPLE, INK, SW)
    handle = path("M60 62 L60 98 Q60 108 50 108 Q42 108 42 100", "none", INK, SW)
    return handle + canopy + path("M60 16 L60 10", "none", INK, SW) + shine(40, 34, 8, 4, 0.45, -30)


def bone():
    d = ("M34 48 C26 34 8 40 14 54 C6 60 12 78 26 72 C32 70 34 68 38 66 L82 66 C86 68 88 70 94 72 "
         "C108 78 114 60 106 54 C112 40 94 34 86 48 C84 52 82 54 80 54 L40 54 C38 54 36 52 34 48 Z")
    return path(d, "#fff7e6", INK, SW)


def cheese():
    body = path(rounded_polygon([(14, 86), (92, 30), (108, 86)], 6), YELLOW, INK, SW)
    top = path(rounded_polygon([(14, 86), (92, 30), (108, 60), (108, 86)], 6), "none", INK, 0)
    holes = circle(66, 70, 8, "#e0a800", None, 0) + circle(90, 56, 5, "#e0a800", None, 0) + circle(44, 78, 5, "#e0a800", None, 0)
    return body + top + holes


def drum():
    shell = path("M22 44 L22 86 C22 104 98 104 98 86 L98 44", RED, INK, SW)
    head = ellipse(60, 44, 38, 14, "#fff1d6", INK, SW)
    zig = path("M24 60 L40 90 L56 62 L72 92 L88 62 L98 84", "none", YELLOW, 5)
    sticks = path("M70 32 L100 8 M50 32 L22 10", "none", INK, 7)
    return shell + zig + head + sticks


def bell_icon():
    body = path("M60 16 C36 16 30 40 30 60 C30 76 22 82 16 88 L104 88 C98 82 90 76 90 60 C90 40 84 16 60 16 Z",
                YELLOW, INK, SW)
    return (circle(60, 96, 10, ORANGE, INK, 5) + body + circle(60, 14, 6, YELLOW, INK, 5)
            + shine(46, 40, 6, 12, 0.5, 0))


def trumpet():
    loop = path("M24 58 L24 82 C24 92 34 92 44 92 L66 92", "none", INK, 14) + \
        path("M24 58 L24 82 C24 92 34 92 44 92 L66 92", "none", YELLOW, 6)
    pipe = rect(8, 50, 66, 16, 6, YELLOW, INK, SW)
    bell = path("M70 52 L108 26 L108 90 L70 64 Z", YELLOW, INK, SW)
    valves = "".join(rect(x, 32, 9, 18, 3, ORANGE, INK, 4) for x in (28, 42, 56))
    return loop + valves + pipe + bell + ellipse(108, 58, 8, 32, ORANGE, INK, 5)


def gift():
    box = rect(20, 50, 80, 56, 6, BLUE, INK, SW)
    lid = rect(14, 38, 92, 18, 6, BLUE, INK, SW)
    ribbon = rect(54, 38, 12, 68, 0, RED, INK, 4)
    bow = (path("M60 38 C44 20 30 30 40 38 Z", RED, INK, 5) + path("M60 38 C76 20 90 30 80 38 Z", RED, INK, 5))
    return box + lid + ribbon + bow


def kite():
    body = path(rounded_polygon([(60, 10), (96, 48), (60, 92), (24, 48)], 6), PINK, INK, SW)
    cross = path("M60 12 L60 90 M26 48 L94 48", "none", INK, 4)
    tail = path("M60 92 Q50 102 60 108 Q70 114 62 118", "none", INK, 4)
    bows = path(rounded_polygon([(52, 100), (60, 104), (52, 108)], 2), YELLOW, INK, 3)
    return tail + body + cross + bows


def drop():
    d = "M60 12 C72 36 94 56 94 78 C94 98 78 110 60 110 C42 110 26 98 26 78 C26 56 48 36 60 12 Z"
    return path(d, BLUE, INK, SW) + shine(46, 76, 6, 10, 0.6, 10)


def car():
    body = path("M12 84 L12 66 C12 58 18 54 26 54 L36 54 L48 34 L80 34 L94 54 L100 54 C106 54 108 60 108 66 L108 84 Z",
                RED, INK, SW)
    windows = path(rounded_polygon([(44, 54), (54, 40), (62, 40), (62, 54)], 3), "#bfe6ff", INK, 4) + \
        path(rounded_polygon([(68, 54), (68, 40), (76, 40), (86, 54)], 3), "#bfe6ff", INK, 4)
    wheels = circle(34, 88, 13, INK, INK, 2) + circle(86, 88, 13, INK, INK, 2) + circle(34, 88, 5, GREY, None, 0) + circle(86, 88, 5, GREY, None, 0)
    return body + windows + wheels


ICONS = {
    "apple": apple, "pear": pear, "cherry": cherry, "banana": banana, "strawberry": strawberry,
    "carrot": carrot, "mushroom": mushroom, "grapes": grapes, "sun": sun, "moon": moon, "star": star_icon,
    "cloud": cloud, "heart": heart, "flower": flower, "leaf": leaf, "tree": tree, "fish": fish, "bird": bird,
    "bee": bee, "ladybug": ladybug, "snail": snail, "cat": cat, "dog": dog, "mouse": mouse, "ball": ball,
    "boat": boat, "house": house, "key": key, "lock": lock, "umbrella": umbrella, "bone": bone,
    "cheese": cheese, "drum": drum, "bell": bell_icon, "trumpet": trumpet, "gift": gift, "kite": kite,
    "drop": drop, "car": car,
}
NAMES = sorted(ICONS)


def icon(name):
    return ICONS[name]()
