"""Writes resource/strings.lan from strings.tsv: one <string> per key, every text on one line
between its tags (the reader keeps white space inside texts), markup characters escaped and
everything else left as UTF-8."""
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "data", "resource", "strings.lan")


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def main():
    with open(os.path.join(HERE, "strings.tsv"), encoding="utf-8") as fh:
        rows = list(csv.reader((l for l in fh if not l.startswith("#")), delimiter="\t", quoting=csv.QUOTE_NONE))[1:]
    keys, table = [], {}
    for key, lang, text in rows:
        if key not in table:
            keys.append(key)
            table[key] = []
        table[key].append((lang, text))
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<strings originallanguage="en">']
    for key in keys:
        out.append("\t<string>")
        out.append("\t\t<original>%s</original>" % esc(key))
        out.append("\t\t<translations>")
        for lang, text in table[key]:
            out.append('\t\t\t<translation lang="%s">%s</translation>' % (lang, esc(text)))
        out.append("\t\t</translations>")
        out.append("\t</string>")
    out.append("</strings>")
    with open(OUT + ".tmp", "w", encoding="utf-8", newline="\n") as fh:
        fh.write("\n".join(out) + "\n")
    os.replace(OUT + ".tmp", OUT)


if __name__ == "__main__":
    main()
