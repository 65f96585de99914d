"""The particle definitions of resource/particles/ and their textures. Definitions use the
keys of the common particle-designer JSON format: y grows upwards, angles in degrees with 90
straight up, times in seconds, colours as 0..1 components, duration -1 for an endless
emitter. The emitter emits maxParticles / particleLifespan a second, so a burst holds
duration times that many. Textures are white or pale so the colour keys tint them."""
from kit import INK, circle, ellipse, f, path, picture, rounded_polygon, star, write_json

FOLDER = "resource/particles/"

BASE = {
    "emitterType": 0, "maxParticles": 50, "duration": -1,
    "sourcePositionx": 0, "sourcePositiony": 0, "sourcePositionVariancex": 0, "sourcePositionVariancey": 0,
    "angle": 90, "angleVariance": 0, "speed": 0, "speedVariance": 0,
    "gravityx": 0, "gravityy": 0, "radialAcceleration": 0, "radialAccelVariance": 0,
    "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
    "particleLifespan": 1, "particleLifespanVariance": 0,
    "startParticleSize": 32, "startParticleSizeVariance": 0, "finishParticleSize": 32, "finishParticleSizeVariance": 0,
    "rotationStart": 0, "rotationStartVariance": 0, "rotationEnd": 0, "rotationEndVariance": 0,
    "startColorRed": 1, "startColorGreen": 1, "startColorBlue": 1, "startColorAlpha": 1,
    "startColorVarianceRed": 0, "startColorVarianceGreen": 0, "startColorVarianceBlue": 0, "startColorVarianceAlpha": 0,
    "finishColorRed": 1, "finishColorGreen": 1, "finishColorBlue": 1, "finishColorAlpha": 0,
    "finishColorVarianceRed": 0, "finishColorVarianceGreen": 0, "finishColorVarianceBlue": 0, "finishColorVarianceAlpha": 0,
    "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "minRadiusVariance": 0,
    "rotatePerSecond": 0, "rotatePerSecondVariance": 0,
    "blendFuncSource": 770, "blendFuncDestination": 771,
}


def definition(name, texture, **keys):
    d = dict(BASE)
    d["configName"] = name
    d["textureFileName"] = texture
    d.update(keys)
    write_json(FOLDER + name + ".json", d)


def textures():
    picture(FOLDER + "star.png", 64, 64, star(32, 33, 28, 13, "#ffffff", "#e9d9f0", 3, 4))
    glow = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#fff" stop-opacity="0.7"/><stop offset="1" stop-color="#fff" stop-opacity="0"/>'
            '</radialGradient></defs><circle cx="32" cy="32" r="32" fill="url(#g)"/>')
    picture(FOLDER + "spark.png", 64, 64, glow)
    picture(FOLDER + "confetti.png", 32, 32, '<rect x="4" y="9" width="24" height="14" rx="5" fill="#fff"/>')
    picture(FOLDER + "leaf.png", 48, 48,
            path("M8 40 C6 22 18 6 42 6 C42 28 30 42 8 40 Z", "#5cc95a", INK, 3)
            + path("M10 38 C20 28 28 20 38 10", "none", "#2f8f3c", 3))
    picture(FOLDER + "drop.png", 48, 48,
            '<defs><radialGradient id="d" cx="0.4" cy="0.4"><stop offset="0" stop-color="#fff"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0.55"/></radialGradient></defs>'
            '<circle cx="24" cy="24" r="20" fill="url(#d)"/>')


def main():
    textures()
    # A short burst of tinted stars that fly out and fall a little: every right answer and win.
    definition("stars", "star.png", maxParticles=200, duration=0.15, angleVariance=180,
               speed=420, speedVariance=140, gravityy=-380, particleLifespan=1.2, particleLifespanVariance=0.3,
               startParticleSize=58, startParticleSizeVariance=18, finishParticleSize=22,
               rotationStartVariance=180, rotationEnd=0, rotationEndVariance=360,
               startColorRed=1, startColorGreen=0.85, startColorBlue=0.3,
               startColorVarianceRed=0.1, startColorVarianceGreen=0.35, startColorVarianceBlue=0.6,
               finishColorRed=1, finishColorGreen=0.9, finishColorBlue=0.5, finishColorAlpha=0)
    # Confetti shot up from below the screen, falling back slowly while it spins.
    definition("gamecompleted", "confetti.png", maxParticles=400, duration=1.2, sourcePositionVariancex=520,
               angle=90, angleVariance=18, speed=900, speedVariance=220, gravityy=-650,
               particleLifespan=2.6, particleLifespanVariance=0.6, startParticleSize=42, startParticleSizeVariance=12,
               finishParticleSize=36, rotationStartVariance=180, rotationEnd=0, rotationEndVariance=720,
               startColorRed=0.8, startColorGreen=0.6, startColorBlue=0.6,
               startColorVarianceRed=0.2, startColorVarianceGreen=0.4, startColorVarianceBlue=0.4,
               finishColorRed=0.9, finishColorGreen=0.7, finishColorBlue=0.7, finishColorAlpha=0.2,
               finishColorVarianceRed=0.1, finishColorVarianceGreen=0.3, finishColorVarianceBlue=0.3)
    # A steady golden sparkle round the key, drawn additively so it glows.
    definition("doorkey", "spark.png", emitterType=1, maxParticles=36, duration=-1,
               particleLifespan=1.0, particleLifespanVariance=0.3, startParticleSize=30, startParticleSizeVariance=12,
               finishParticleSize=4, angle=0, angleVariance=360, maxRadius=50, maxRadiusVariance=15, minRadius=130,
               rotatePerSecond=90, rotatePerSecondVariance=40,
               startColorRed=1, startColorGreen=0.86, startColorBlue=0.35, startColorVarianceGreen=0.1,
               finishColorRed=1, finishColorGreen=0.95, finishColorBlue=0.7, finishColorAlpha=0,
               blendFuncSource=770, blendFuncDestination=1)
    # The pipes game's water: a soft stream at the outlet...
    definition("water", "drop.png", maxParticles=90, duration=-1, angle=270, angleVariance=12,
               speed=160, speedVariance=40, gravityy=-500, sourcePositionVariancex=10,
               particleLifespan=0.8, particleLifespanVariance=0.2, startParticleSize=26, startParticleSizeVariance=8,
               finishParticleSize=14, startColorRed=0.45, startColorGreen=0.75, startColorBlue=1,
               startColorVarianceRed=0.1, startColorVarianceGreen=0.1,
               finishColorRed=0.6, finishColorGreen=0.85, finishColorBlue=1, finishColorAlpha=0)
    # ...and the watering can's sprinkle, wider and livelier.
    definition("watercan", "drop.png", maxParticles=80, duration=-1, angle=300, angleVariance=20,
               speed=260, speedVariance=60, gravityy=-700, sourcePositionVariancex=6, sourcePositionVariancey=6,
               particleLifespan=0.7, particleLifespanVariance=0.2, startParticleSize=20, startParticleSizeVariance=6,
               finishParticleSize=10, startColorRed=0.5, startColorGreen=0.8, startColorBlue=1,
               finishColorRed=0.7, finishColorGreen=0.9, finishColorBlue=1, finishColorAlpha=0)
    # A handful of leaves shaken out of a tree: a short burst that drifts down swaying.
    definition("leaves", "leaf.png", maxParticles=100, duration=0.3, sourcePositionVariancex=70, sourcePositionVariancey=40,
               angle=270, angleVariance=60, speed=60, speedVariance=30, gravityy=-90, tangentialAcceleration=0,
               tangentialAccelVariance=60, particleLifespan=2.4, particleLifespanVariance=0.6,
               startParticleSize=42, startParticleSizeVariance=10, finishParticleSize=38,
               rotationStartVariance=180, rotationEnd=0, rotationEndVariance=360,
               startColorRed=1, startColorGreen=1, startColorBlue=1, startColorVarianceRed=0.15, startColorVarianceGreen=0.1,
               finishColorRed=1, finishColorGreen=1, finishColorBlue=1, finishColorAlpha=0)


if __name__ == "__main__":
    main()
