"""Speaks the table of voice lines (lines.tsv) into resource/speech/<language>/<id>.mp3 with
espeak-ng: mono, 22050 Hz, 32 kbit/s. A person's recording of a line replaces the spoken one:
put it at recorded/<language>/<id>.wav (or .mp3) beside this file and it is encoded instead."""
import csv
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPEECH = os.path.join(ROOT, "data", "resource", "speech")

# espeak-ng voice per app language; "la" is Latin-American Spanish. A friendly, slightly
# higher female variant at a calm speed suits small children.
VOICES = {"en": "en-us", "es": "es", "la": "es-419", "de": "de", "fr": "fr-fr", "it": "it", "pt": "pt-br", "ru": "ru"}
SPEED, PITCH = "140", "62"


def lines(path=os.path.join(HERE, "lines.tsv")):
    with open(path, encoding="utf-8") as fh:
        rows = [r for r in csv.reader((l for l in fh if not l.startswith("#")), delimiter="\t", quoting=csv.QUOTE_NONE)]
    return [(r[0], r[1], r[2]) for r in rows[1:] if len(r) >= 3]


def recording(ident, lang):
    for ext in (".wav", ".mp3"):
        p = os.path.join(HERE, "recorded", lang, ident + ext)
        if os.path.exists(p):
            return p
    return None


def speak(ident, text, lang, out_mp3):
    os.makedirs(os.path.dirname(out_mp3), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        raw, done = recording(ident, lang), os.path.join(tmp, "done.wav")
        if raw is None:
            raw = os.path.join(tmp, "raw.wav")
            subprocess.run(["espeak-ng", "-v", VOICES[lang] + "+f3", "-s", SPEED, "-p", PITCH, "-w", raw, text], check=True)
        subprocess.run(["sox", "-R", "-D", raw, "-r", "22050", "-c", "1", done, "gain", "-n", "-1"], check=True)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "32", "--noreplaygain", done, out_mp3 + ".tmp"], check=True)
        os.replace(out_mp3 + ".tmp", out_mp3)


def main():
    for ident, lang, text in lines():
        speak(ident, text, lang, os.path.join(SPEECH, lang, ident + ".mp3"))


if __name__ == "__main__":
    main()
