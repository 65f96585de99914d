"""Writes layer XML the way the app's reader wants it: attributes as name="value" with no
blanks round "=", one-line leaf texts, UTF-8 characters rather than references, no comments,
and a position on every item."""
from xml.sax.saxutils import escape, quoteattr

from kit import f, write_text


def attrs(**values):
    out = []
    for name, value in values.items():
        if value is None:
            continue
        if isinstance(value, float) or isinstance(value, int):
            value = f(value)
        out.append("%s=%s" % (name, quoteattr(str(value))))
    return " ".join(out)


def image(id, file, left, top, width, height, visible=True, **more):
    return '<item type="image" %s>%s</item>' % (
        attrs(id=id, left=left, top=top, width=width, height=height, visible=None if visible else 0, **more), escape(file))


def elastic(id, file, left, top, width, height, visible=True, **more):
    return '<item type="elasticbutton" %s><file>%s</file></item>' % (
        attrs(id=id, left=left, top=top, width=width, height=height, visible=None if visible else 0, **more), escape(file))


def spine(id, name, left, top, folder=""):
    return '<item type="spineobject" %s/>' % attrs(
        id=id, left=left, top=top, skeletonfile=folder + name + ".json", atlasfile=folder + name + ".atlas",
        imagespath=folder)


def text(id, left, top, translations=None, **more):
    """A text item; translations maps language codes to texts (none: the item shows "0")."""
    inner = "".join('<translation lang="%s">%s</translation>' % (lang, escape(t)) for lang, t in (translations or {}).items())
    return '<item type="simpletext" %s>%s</item>' % (attrs(id=id, left=left, top=top, **more), inner)


def write_layer(rel_path, layer_id, items, scene_id=None):
    """A layer file; with scene_id the layer stands inside a <scene> root (the gate's form)."""
    body = ['<layer %s>' % attrs(id=layer_id)] + ["\t" + i for i in items] + ["</layer>"]
    if scene_id:
        body = ['<scene %s>' % attrs(id=scene_id)] + ["\t" + line for line in body] + ["</scene>"]
    write_text(rel_path, '<?xml version="1.0" encoding="utf-8"?>\n' + "\n".join(body) + "\n")
