"""The four tunes of resource/music/: the title tune, the menu tune, the in-game tune and the
game-completed jingle. Each loop is written so its last bar leads back into its first; note
tails that run past the end wrap round to the start, so the loop has no seam."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from synth import Buffer, bass, bell, finish, m, marimba, midi, pad, pluck

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MUSIC = os.path.join(ROOT, "data", "resource", "music")

CHORDS = {"C": ["C", "E", "G"], "F": ["F", "A", "C"], "G": ["G", "B", "D"], "Am": ["A", "C", "E"],
          "Dm": ["D", "F", "A"], "Em": ["E", "G", "B"]}


def song(bpm, progression, melody, lead, bars_per_chord=1, comp="pluck", drums=True, wrap=True):
    beat = 60.0 / bpm
    bars = len(progression) * bars_per_chord
    b = Buffer(bars * 4 * beat)
    for ci, ch in enumerate(progression):
        t0 = ci * bars_per_chord * 4 * beat
        root = CHORDS[ch][0]
        for bar in range(bars_per_chord):
            tb = t0 + bar * 4 * beat
            b.add(tb, bass(midi(m(root + "2")), beat * 1.5), 0.5, wrap)
            b.add(tb + 2 * beat, bass(midi(m(root + "2")) * 1.5, beat), 0.35, wrap)
            for k, n in enumerate(CHORDS[ch]):
                if comp == "pad":
                    if bar == 0:
                        b.add(tb, pad(midi(m(n + "4")), bars_per_chord * 4 * beat - 0.1), 0.12, wrap)
                else:
                    for off in (1, 3):
                        b.add(tb + off * beat + k * 0.012, pluck(midi(m(n + "4")), beat * 0.5), 0.16, wrap)
            if drums:
                for off in range(8):
                    from synth import noise
                    b.add(tb + off * beat / 2, noise(0.03, 50 + off, 0.9, lambda x: (1 - x) ** 4), 0.08 if off % 2 else 0.14, wrap)
    for start, dur, note in melody:
        b.add(start * beat, lead(midi(m(note)), dur * beat), 0.42, wrap)
    return b


def title():
    prog = ["C", "Am", "F", "G", "C", "Am", "F", "G"]
    mel = []
    phrase = [(0, 1, "E5"), (1, 1, "G5"), (2, 2, "C6"), (4, 1, "A5"), (5, 1, "G5"), (6, 2, "E5"),
              (8, 1, "F5"), (9, 1, "A5"), (10, 2, "C6"), (12, 1, "B5"), (13, 1, "A5"), (14, 2, "G5")]
    mel += phrase
    mel += [(16 + t, d, n) for t, d, n in phrase[:8]]
    mel += [(24, 1, "F5"), (25, 1, "E5"), (26, 1, "D5"), (27, 1, "F5"), (28, 2, "E5"), (30, 1, "D5"), (31, 1, "B4")]
    finish(song(124, prog, mel, marimba).data, os.path.join(MUSIC, "splash.mp3"), bitrate=56, reverb=30)


def menu():
    prog = ["F", "C", "Dm", "C", "F", "C", "G", "G"]
    mel = [(0, 2, "A5"), (2, 1, "G5"), (3, 1, "F5"), (4, 3, "E5"), (7, 1, "C5"),
           (8, 2, "D5"), (10, 1, "F5"), (11, 1, "A5"), (12, 4, "G5"),
           (16, 2, "A5"), (18, 1, "C6"), (19, 1, "A5"), (20, 3, "G5"), (23, 1, "E5"),
           (24, 2, "D5"), (26, 2, "G5"), (28, 3, "B4"), (31, 1, "C5")]
    finish(song(96, prog, mel, bell, comp="pad", drums=False).data, os.path.join(MUSIC, "menu.mp3"), bitrate=56, reverb=40)


def ingame():
    prog = ["C", "G", "Am", "Em", "F", "C", "Dm", "G"]
    mel = []
    for bar in range(8):
        tones = CHORDS[prog[bar]]
        octave = "5" if bar % 2 == 0 else "4"
        for i, off in enumerate((0, 1.5, 2.5)):
            mel.append((bar * 4 + off, 0.8, tones[i % 3] + octave))
    finish(song(108, prog, mel, pluck, drums=True).data, os.path.join(MUSIC, "ingame.mp3"), bitrate=56, reverb=25)


def gamecompleted():
    beat = 60.0 / 140
    b = Buffer(4.2)
    fan = [(0, "G4"), (0.5, "C5"), (1, "E5"), (1.5, "G5"), (2.5, "E5"), (3, "G5")]
    for t, n in fan:
        b.add(t * beat, marimba(midi(m(n)), 0.5), 0.6)
        b.add(t * beat, bell(midi(m(n)) * 2, 0.4), 0.2)
    for n in ["C4", "E4", "G4", "C5"]:
        b.add(3 * beat, pad(midi(m(n)), 2.2), 0.22)
        b.add(3 * beat, pluck(midi(m(n)), 1.0), 0.25)
    b.add(3 * beat, bass(midi(m("C2")), 2.0), 0.5)
    finish(b.data, os.path.join(MUSIC, "gamecompleted.mp3"), bitrate=56, reverb=40)


def main():
    title()
    menu()
    ingame()
    gamecompleted()


if __name__ == "__main__":
    main()
