"""The cat rig shared by every character and its pictures. A cat is drawn in one drawing
space (y down, feet on y = 0, about 480 units tall) and cut into parts, one per slot; the
skeleton places each part on its bone. Variants differ by palette, markings and accessory."""
from kit import (BLUSH, CREAM, INK, WHITE, Part, Skeleton, attach, circle, ellipse, f, line,
                 pair, path, rect, rotate, rounded_polygon, shine, star)

SW = 8  # outline width of a cat at scale 1


def tube(d, fill, width):
    """A stroked tube with an outline: ink underneath, colour on top."""
    return path(d, "none", INK, width + 2 * SW - 2) + path(d, "none", fill, width)


def parts(look):
    B, D, P, A = look["body"], look["dark"], look["pale"], look["accent"]
    marks = look.get("marks", "")
    out = []

    tail_d = "M58 -92 C120 -110 170 -150 150 -215 C140 -250 112 -256 104 -236"
    tail = tube(tail_d, B, 30)
    if marks == "stripes":
        tail += line(122, -112, 140, -128, D, 10) + line(148, -160, 166, -166, D, 10)
    out.append(("tail", Part("tail", (38, -275, 190, -68), tail)))

    for side, sx in (("L", -1), ("R", 1)):
        x = 48 * sx
        leg = (rect(x - 22, -78, 44, 60, 20, B, INK, SW)
               + ellipse(x + 6 * sx, -22, 38, 24, P if marks != "socks" else WHITE, INK, SW)
               + line(x + 2 * sx, -14, x + 2 * sx, -30, INK, 4) + line(x + 16 * sx, -14, x + 16 * sx, -30, INK, 4))
        bx = (min(x - 34, x + 6 * sx - 44), -84, max(x + 34, x + 6 * sx + 44), 6)
        out.append(("leg" + side, Part("leg" + side, bx, leg)))

    body = path("M-96 -150 C-104 -230 -60 -262 0 -262 C60 -262 104 -230 96 -150 C92 -80 70 -34 0 -34 C-70 -34 -92 -80 -96 -150 Z", B, INK, SW)
    body += ellipse(0, -128, 60, 72, P, "none", 0)
    if marks == "spots":
        body += circle(-62, -190, 14, D, "none", 0) + circle(70, -118, 11, D, "none", 0)
    if marks == "stripes":
        body += path("M-94 -170 C-80 -168 -72 -160 -68 -150", "none", D, 10) + path("M94 -170 C80 -168 72 -160 68 -150", "none", D, 10)
    out.append(("body", Part("body", (-112, -272, 112, -24), body)))

    for side, sx in (("L", -1), ("R", 1)):
        d = "M%s -205 C%s -180 %s -150 %s -122" % (f(84 * sx), f(96 * sx), f(100 * sx), f(96 * sx))
        arm = tube(d, B, 30) + circle(96 * sx, -118, 21, P, INK, SW)
        out.append(("arm" + side, Part("arm" + side, (min(62 * sx, 130 * sx), -226, max(62 * sx, 130 * sx), -88), arm)))

    for side, sx in (("L", -1), ("R", 1)):
        pts = [(128 * sx, -378), (104 * sx, -496), (30 * sx, -436)]
        inner = [(112 * sx, -392), (100 * sx, -470), (54 * sx, -432)]
        ear = path(rounded_polygon(pts, 16), B, INK, SW) + path(rounded_polygon(inner, 10), BLUSH, "none", 0)
        box = (min(146 * sx, 14 * sx), -512, max(146 * sx, 14 * sx), -364)
        out.append(("ear" + side, Part("ear" + side, box, ear)))

    head = path("M-140 -330 C-140 -404 -76 -440 0 -440 C76 -440 140 -404 140 -330 C140 -258 80 -222 0 -222 C-80 -222 -140 -258 -140 -330 Z", B, INK, SW)
    head += ellipse(0, -296, 56, 36, P, "none", 0)
    if marks == "stripes":
        head += line(0, -436, 0, -404, D, 11) + line(-28, -432, -22, -406, D, 9) + line(28, -432, 22, -406, D, 9)
    if marks == "patch":
        head += path("M34 -392 C70 -402 104 -380 100 -344 C96 -316 58 -312 40 -330 C28 -346 26 -380 34 -392 Z", D, "none", 0)
    if marks == "spots":
        head += circle(-84, -388, 12, D, "none", 0) + circle(-100, -362, 8, D, "none", 0)
    head += circle(-84, -292, 18, BLUSH, "none", 0, 'opacity="0.7"') + circle(84, -292, 18, BLUSH, "none", 0, 'opacity="0.7"')
    head += path(rounded_polygon([(-13, -314), (13, -314), (0, -299)], 4), BLUSH, INK, 4)
    for sy, dy in ((-1, -8), (1, 8)):
        head += line(64, -300 + dy / 2, 128, -306 + dy * 1.6, INK, 4) + line(-64, -300 + dy / 2, -128, -306 + dy * 1.6, INK, 4)
    head += shine(-70, -402, 22, 10, 0.35, -25)
    out.append(("head", Part("head", (-152, -452, 152, -212), head)))

    eyes_box = (-82, -384, 82, -306)
    lashes = look.get("lashes", False)

    def eye_open(cx):
        e = ellipse(cx, -345, 17, 22, INK, "none", 0) + circle(cx + 6, -353, 6.5, WHITE, "none", 0) + circle(cx - 5, -337, 3, WHITE, "none", 0)
        if lashes:
            sx = 1 if cx > 0 else -1
            e += line(cx + 12 * sx, -364, cx + 22 * sx, -374, INK, 5) + line(cx + 18 * sx, -356, cx + 30 * sx, -362, INK, 5)
        return e
    out.append(("eyes", Part("eyes_open", eyes_box, eye_open(-48) + eye_open(48))))
    out.append(("eyes", Part("eyes_happy", eyes_box,
                             path("M-66 -336 Q-48 -366 -30 -336", "none", INK, 9) + path("M30 -336 Q48 -366 66 -336", "none", INK, 9))))
    out.append(("eyes", Part("eyes_sad", eyes_box,
                             ellipse(-48, -340, 14, 17, INK, "none", 0) + ellipse(48, -340, 14, 17, INK, "none", 0)
                             + circle(-43, -346, 5, WHITE, "none", 0) + circle(53, -346, 5, WHITE, "none", 0)
                             + line(-70, -366, -30, -374, INK, 7) + line(70, -366, 30, -374, INK, 7))))
    lids = ""
    for cx in (-48, 48):
        lids += ellipse(cx, -345, 24, 27, B, "none", 0) + path("M%s -344 Q%s -332 %s -344" % (f(cx - 18), f(cx), f(cx + 18)), "none", INK, 6)
    out.append(("blink", Part("lids", eyes_box, lids)))

    mouth_box = (-44, -306, 44, -250)
    out.append(("mouth", Part("mouth_smile", mouth_box, path("M-24 -290 Q-12 -276 0 -292 Q12 -276 24 -290", "none", INK, 6))))
    out.append(("mouth", Part("mouth_open", mouth_box,
                              path("M-24 -294 Q0 -292 24 -294 Q22 -258 0 -258 Q-22 -258 -24 -294 Z", "#8a2a4a", INK, 6)
                              + ellipse(0, -268, 12, 7, BLUSH, "none", 0))))
    out.append(("mouth", Part("mouth_sad", mouth_box, path("M-20 -270 Q0 -292 20 -270", "none", INK, 6))))

    acc = look.get("accessory")
    if acc == "bowtie":
        out.append(("accessory", Part("bowtie", (-56, -264, 56, -204),
                                      path(rounded_polygon([(0, -234), (-48, -256), (-48, -212)], 8), A, INK, 6)
                                      + path(rounded_polygon([(0, -234), (48, -256), (48, -212)], 8), A, INK, 6)
                                      + circle(0, -234, 11, A, INK, 6))))
    elif acc == "scarf":
        out.append(("accessory", Part("scarf", (-106, -270, 106, -160),
                                      path("M-92 -248 C-40 -226 40 -226 92 -248 L86 -218 C40 -200 -40 -200 -86 -218 Z", A, INK, 7)
                                      + path(rounded_polygon([(30, -222), (70, -218), (62, -170), (38, -174)], 8), A, INK, 7)
                                      + line(-60, -234, -50, -214, WHITE, 5) + line(-10, -224, -4, -206, WHITE, 5))))
    elif acc == "flower":
        petals = "".join(circle(-96 + 20 * c, -424 + 20 * s, 15, A, INK, 5)
                         for c, s in ((1, 0), (0.31, 0.95), (-0.81, 0.59), (-0.81, -0.59), (0.31, -0.95)))
        out.append(("accessory", Part("flower", (-140, -468, -52, -380), petals + circle(-96, -424, 11, "#ffe066", INK, 5))))
    elif acc == "cap":
        cap = (path("M-110 -396 C-110 -470 110 -470 110 -396 Z", A, INK, SW)
               + path("M40 -400 C90 -406 150 -402 160 -388 C140 -380 80 -382 36 -388 Z", A, INK, SW)
               + circle(0, -462, 11, WHITE, INK, 5) + shine(-50, -436, 16, 7, 0.4, -20))
        out.append(("accessory", Part("cap", (-122, -482, 172, -372), cap)))
    elif acc == "beret":
        beret = (path("M-104 -408 C-120 -470 60 -492 118 -428 C126 -410 110 -396 80 -398 C20 -404 -60 -400 -104 -408 Z", A, INK, SW)
                 + line(10, -466, 14, -486, INK, 7) + shine(-40, -440, 18, 7, 0.4, -15))
        out.append(("accessory", Part("beret", (-124, -500, 134, -386), beret)))
    if look.get("badge"):
        out.append(("badge", Part("badge", (14, -206, 82, -140), star(48, -172, 28, 13, "#ffe066", INK, 5))))
    return out


# Slots from back to front with the bone each sits on.
SLOTS = [("tail", "tail"), ("legL", "legL"), ("legR", "legR"), ("body", "body"), ("badge", "body"),
         ("armL", "armL"), ("armR", "armR"), ("earL", "earL"), ("earR", "earR"), ("head", "head"),
         ("eyes", "head"), ("blink", "head"), ("mouth", "head"), ("accessory", "head")]


def build(name, look, scale):
    sk = Skeleton(name, scale)
    sk.bone("root", None, 0, 0)
    sk.bone("main", "root", 0, 0)
    sk.bone("legL", "main", -48, -60, 40)
    sk.bone("legR", "main", 48, -60, 40)
    sk.bone("body", "main", 0, -40, 180)
    sk.bone("tail", "body", 58, -92, 120)
    sk.bone("armL", "body", -84, -205, 80)
    sk.bone("armR", "body", 84, -205, 80)
    sk.bone("neck", "body", 0, -232, 20)
    sk.bone("head", "neck", 0, -240, 160)
    sk.bone("earL", "head", -84, -420, 60)
    sk.bone("earR", "head", 84, -420, 60)
    ps = parts(look)
    present = {slot for slot, _ in ps}
    acc_bone = {"bowtie": "body", "scarf": "body"}.get(look.get("accessory"), "head")
    for slot, bone in SLOTS:
        if slot not in present:
            continue
        if slot == "accessory":
            bone = acc_bone
        first = next(p.name for s, p in ps if s == slot)
        sk.slot(slot, bone, None if slot == "blink" else first)
    for slot, p in ps:
        sk.region(slot, p)
    animations(sk)
    return sk, [p for _, p in ps]


def animations(sk):
    k = sk.k
    # idle keeps to breathing, the head, the tail, the ears' twitch and the blink, so it can run
    # on a track of its own under "enter" and "ok" without hiding them.
    sk.animation("idle", bones={
        "body": {"scale": pair([(0, 1, 1, "ease"), (1.2, 1.02, 1.035, "ease"), (2.4, 1, 1, "linear")])},
        "head": {"rotate": rotate([(0, 0, "ease"), (0.8, 3, "ease"), (1.8, -2.5, "ease"), (2.4, 0, "linear")])},
        "tail": {"rotate": rotate([(0, -6, "ease"), (1.2, 9, "ease"), (2.4, -6, "linear")])},
        "earR": {"rotate": rotate([(0, 0, "linear"), (1.9, 0, "out"), (2.0, -12, "in"), (2.15, 0, "linear")])},
    }, slots={"blink": {"attachment": attach([(0, None), (1.5, "lids"), (1.62, None)])}})
    sk.animation("ok", bones={
        "main": {"translate": pair([(0, 0, 0, "out"), (0.12, 0, -10, "out"), (0.38, 0, 70, "in"), (0.64, 0, 0, "out"), (0.8, 0, 0, "linear")], k),
                 "scale": pair([(0, 1, 1, "ease"), (0.12, 1.08, 0.9, "out"), (0.38, 0.95, 1.07, "in"), (0.64, 1.1, 0.9, "out"), (0.8, 1, 1, "linear")])},
        "armL": {"rotate": rotate([(0, 0, "out"), (0.3, -125, "ease"), (0.5, -105, "ease"), (0.66, -125, "in"), (0.8, 0, "linear")])},
        "armR": {"rotate": rotate([(0, 0, "out"), (0.3, 125, "ease"), (0.5, 105, "ease"), (0.66, 125, "in"), (0.8, 0, "linear")])},
    }, slots={"eyes": {"attachment": attach([(0, "eyes_happy"), (0.8, "eyes_open")])},
              "mouth": {"attachment": attach([(0, "mouth_open"), (0.8, "mouth_smile")])}})
    sk.animation("wrong", bones={
        "neck": {"rotate": rotate([(0, 0, "ease"), (0.12, -9, "ease"), (0.26, 9, "ease"), (0.4, -7, "ease"), (0.54, 5, "ease"), (0.7, 0, "linear")])},
        "earL": {"rotate": rotate([(0, 0, "out"), (0.15, 28, "linear"), (0.6, 28, "in"), (0.8, 0, "linear")])},
        "earR": {"rotate": rotate([(0, 0, "out"), (0.15, -28, "linear"), (0.6, -28, "in"), (0.8, 0, "linear")])},
        "main": {"scale": pair([(0, 1, 1, "out"), (0.15, 1.04, 0.95, "linear"), (0.6, 1.04, 0.95, "in"), (0.8, 1, 1, "linear")])},
        "armL": {"rotate": rotate([(0, 0, "out"), (0.15, 20, "linear"), (0.6, 20, "in"), (0.8, 0, "linear")])},
        "armR": {"rotate": rotate([(0, 0, "out"), (0.15, -20, "linear"), (0.6, -20, "in"), (0.8, 0, "linear")])},
    }, slots={"eyes": {"attachment": attach([(0, "eyes_sad"), (0.8, "eyes_open")])},
              "mouth": {"attachment": attach([(0, "mouth_sad"), (0.8, "mouth_smile")])}})
    # Held small and low until "enter" pops the cat up with a bounce.
    sk.animation("beforeenter", bones={"main": {"scale": pair([(0, 0.05, 0.05, "linear"), (0.2, 0.05, 0.05, "linear")]),
                                               "translate": pair([(0, 0, -120, "linear"), (0.2, 0, -120, "linear")], k)}})
    sk.animation("enter", bones={
        "main": {"scale": pair([(0, 0.05, 0.05, "out"), (0.22, 1.12, 0.92, "ease"), (0.36, 0.94, 1.06, "ease"), (0.5, 1, 1, "linear")]),
                 "translate": pair([(0, 0, -120, "out"), (0.22, 0, 24, "in"), (0.36, 0, 0, "linear"), (0.5, 0, 0, "linear")], k)},
    }, slots={"eyes": {"attachment": attach([(0, "eyes_happy"), (0.5, "eyes_open")])},
              "mouth": {"attachment": attach([(0, "mouth_open"), (0.5, "mouth_smile")])}})
