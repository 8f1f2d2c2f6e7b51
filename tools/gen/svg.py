"""Small SVG building blocks: documents, embedded emoji, glyph strokes and the house's own drawings."""

import os
import re

from . import common, strokes

SVG_NS = 'xmlns="http://www.w3.org/2000/svg"'


def doc(w, h, body, view=None):
    view = view or (0, 0, w, h)
    return '<svg %s width="%g" height="%g" viewBox="%g %g %g %g">%s</svg>' % ((SVG_NS, w, h) + tuple(view) + (body,))


def _emoji_file(source):
    kind, code = source.split(":", 1)
    if kind == "tw":
        path = os.path.join(common.TWEMOJI, code.lower() + ".svg")
    elif kind == "om":
        path = os.path.join(common.OPENMOJI, code.upper() + ".svg")
    else:
        raise ValueError("not an emoji source: " + source)
    if not os.path.exists(path):
        raise FileNotFoundError("picture source %s is not in the installed sets (%s); run tools/setup-tools.sh"
                                % (source, path))
    return path


def emoji(source, x, y, size):
    """A Twemoji or OpenMoji picture as a nested element filling the square x, y, size."""
    with open(_emoji_file(source), encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"<\?xml[^>]*\?>", "", text)
    m = re.search(r"<svg\b([^>]*)>", text)
    view = re.search(r'viewBox="([^"]+)"', m.group(1)).group(1)
    head = '<svg x="%g" y="%g" width="%g" height="%g" viewBox="%s">' % (x, y, size, size, view)
    return head + text[m.end():]


def picture(source, x, y, size):
    """Any picture source of sources.py drawn into the square x, y, size."""
    if source.startswith("own:"):
        name = source[4:]
        return '<svg x="%g" y="%g" width="%g" height="%g" viewBox="0 0 100 100">%s</svg>' % (
            x, y, size, size, OWN[name]())
    return emoji(source, x, y, size)


def polyline(points, colour, width, opacity=1.0):
    if len(points) == 1:
        (px, py), = points
        return '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s" fill-opacity="%g"/>' % (px, py, width / 2, colour,
                                                                                      opacity)
    pts = " ".join("%.2f,%.2f" % p for p in points[::2] + [points[-1]])
    return ('<polyline points="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-linecap="round" '
            'stroke-linejoin="round" stroke-opacity="%g"/>') % (pts, colour, width, opacity)


def glyph(strokes_units, x, y, w, h, fill, edge, width_units=strokes.STROKE_UNITS):
    """A figure drawn from its stroke paths, scaled to fit the box and centred in it."""
    xs = [p[0] for s in strokes_units for p in s]
    ys = [p[1] for s in strokes_units for p in s]
    pad = width_units * 0.6
    gw, gh = max(xs) - min(xs) + 2 * pad, max(ys) - min(ys) + 2 * pad
    k = min(w / gw, h / gh)
    ox = x + (w - gw * k) / 2 - (min(xs) - pad) * k
    oy = y + (h - gh * k) / 2 - (min(ys) - pad) * k
    placed = [[(ox + px * k, oy + py * k) for px, py in s] for s in strokes_units]
    body = "".join(polyline(s, edge, width_units * k * 1.3) for s in placed)
    body += "".join(polyline(s, fill, width_units * k) for s in placed)
    return body


def rounded_card(w, h, fill, radius=None, shadow="#00000022", border="#ffffff"):
    r = radius if radius is not None else min(w, h) * 0.16
    m = min(w, h) * 0.04
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g"/>') % (
        m, m * 2, w - 2 * m, h - 3 * m, r, shadow, m, m, w - 2 * m, h - 3 * m, r, fill, border, m * 0.8)


# ---- the house's own drawings, each in a 100 x 100 box ------------------------------------------

SHAPE_FILL = {"circle": "#ff6b6b", "square": "#4dabf7", "triangle": "#51cf66", "rectangle": "#fcc419",
              "oval": "#cc5de8", "diamond": "#ff922b", "star": "#ffd43b", "heart": "#f06595"}


def _shape(name):
    def draw():
        dense = strokes.unit_strokes(strokes.SHAPES[name])[0]
        xs, ys = [p[0] for p in dense], [p[1] for p in dense]
        k = 84 / max(max(xs) - min(xs), max(ys) - min(ys))
        ox = 50 - (min(xs) + max(xs)) / 2 * k
        oy = 50 - (min(ys) + max(ys)) / 2 * k
        pts = " ".join("%.2f,%.2f" % (ox + x * k, oy + y * k) for x, y in dense[::4])
        fill = SHAPE_FILL[name]
        return ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (pts, fill, darker(fill)))
    return draw


def darker(hex_colour, f=0.72):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def _xylophone():
    bars = ["#ff6b6b", "#ff922b", "#fcc419", "#51cf66", "#4dabf7", "#845ef7"]
    body = '<polygon points="10,38 90,46 90,78 10,86" fill="#a0522d"/>'
    for i, c in enumerate(bars):
        x = 13 + i * 13
        top = 22 + i * 3
        bottom = 96 - i * 3
        body += '<rect x="%g" y="%g" width="10" height="%g" rx="3" fill="%s"/>' % (x, top, bottom - top, c)
        body += '<circle cx="%g" cy="%g" r="1.4" fill="#ddd"/>' % (x + 5, top + 6)
    body += '<line x1="70" y1="6" x2="46" y2="30" stroke="#8d5524" stroke-width="3" stroke-linecap="round"/>'
    body += '<circle cx="72" cy="5" r="5" fill="#e03131"/>'
    return body


RAINBOW = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#3949ab", "#8e24aa"]


def band(k, w=1200, h=620):
    """Band k of the rainbow (0 outermost), each band a picture of the same size and place."""
    cx, cy = w / 2, h - 20
    outer = 560 - k * 62
    inner = outer - 62
    path = "M %g %g A %g %g 0 0 1 %g %g L %g %g A %g %g 0 0 0 %g %g Z" % (
        cx - outer, cy, outer, outer, cx + outer, cy, cx + inner, cy, inner, inner, cx - inner, cy)
    return doc(w, h, '<path d="%s" fill="%s"/>' % (path, RAINBOW[k]))


def _planet(kind):
    def draw():
        b = ""
        if kind == "mercury":
            b = ('<circle cx="50" cy="50" r="30" fill="#9e9e9e"/><circle cx="40" cy="42" r="6" fill="#7d7d7d"/>'
                 '<circle cx="60" cy="60" r="8" fill="#858585"/><circle cx="58" cy="36" r="4" fill="#7d7d7d"/>')
        elif kind == "venus":
            b = ('<circle cx="50" cy="50" r="36" fill="#f2c46d"/><path d="M18 44 Q50 34 82 44" stroke="#e0a848" '
                 'stroke-width="6" fill="none"/><path d="M16 60 Q50 70 84 60" stroke="#e8b75a" stroke-width="5" '
                 'fill="none"/>')
        elif kind == "earth":
            b = ('<circle cx="50" cy="50" r="38" fill="#3b8fe0"/><path d="M30 26 Q44 22 46 34 Q40 44 48 52 '
                 'Q44 64 32 60 Q22 50 24 38 Z" fill="#4caf50"/><path d="M58 22 Q72 26 80 40 Q70 44 62 36 Z" '
                 'fill="#4caf50"/><path d="M60 58 Q76 56 78 66 Q68 80 58 72 Z" fill="#4caf50"/>'
                 '<path d="M34 82 Q50 90 66 82" stroke="#ffffff" stroke-width="5" fill="none" stroke-opacity="0.8"/>')
        elif kind == "mars":
            b = ('<circle cx="50" cy="50" r="32" fill="#e2583e"/><circle cx="40" cy="44" r="7" fill="#c0432b"/>'
                 '<circle cx="62" cy="58" r="5" fill="#c0432b"/><circle cx="56" cy="36" r="3" fill="#c0432b"/>')
        elif kind == "jupiter":
            b = ('<clipPath id="jc"><circle cx="50" cy="50" r="46"/></clipPath><g clip-path="url(#jc)">'
                 '<rect x="0" y="0" width="100" height="100" fill="#e9c89a"/>'
                 '<rect x="0" y="22" width="100" height="9" fill="#c98b55"/>'
                 '<rect x="0" y="42" width="100" height="7" fill="#b8774a"/>'
                 '<rect x="0" y="60" width="100" height="10" fill="#c98b55"/>'
                 '<ellipse cx="64" cy="64" rx="9" ry="5" fill="#c0392b"/></g>')
        elif kind == "saturn":
            b = ('<ellipse cx="50" cy="52" rx="48" ry="13" fill="none" stroke="#c9a86a" stroke-width="6"/>'
                 '<circle cx="50" cy="50" r="30" fill="#f0d58c"/><rect x="22" y="42" width="56" height="6" '
                 'fill="#ddb96a"/><path d="M2 52 A48 13 0 0 0 98 52" fill="none" stroke="#c9a86a" '
                 'stroke-width="6"/>')
        elif kind == "uranus":
            b = ('<ellipse cx="50" cy="50" rx="8" ry="46" fill="none" stroke="#b2ebf2" stroke-width="3"/>'
                 '<circle cx="50" cy="50" r="32" fill="#7fdbe6"/>'
                 '<path d="M50 4 A8 46 0 0 1 50 96" fill="none" stroke="#b2ebf2" stroke-width="3"/>')
        elif kind == "neptune":
            b = ('<circle cx="50" cy="50" r="32" fill="#3f5bd8"/><ellipse cx="40" cy="44" rx="8" ry="5" '
                 'fill="#2a3fa8"/><path d="M22 60 Q50 68 78 60" stroke="#6f86f0" stroke-width="4" fill="none"/>')
        return b
    return draw


def _eggs_on_leaf():
    b = ('<path d="M8 70 Q30 20 92 24 Q78 80 8 70 Z" fill="#66bb6a"/>'
         '<path d="M8 70 Q50 50 92 24" stroke="#388e3c" stroke-width="3" fill="none"/>')
    for cx, cy in ((40, 50), (50, 46), (60, 42), (46, 58), (56, 54)):
        b += '<ellipse cx="%g" cy="%g" rx="4.5" ry="5.5" fill="#fff8e1" stroke="#d7c9a0" stroke-width="1"/>' % (cx, cy)
    return b


def _chrysalis():
    return ('<line x1="10" y1="12" x2="90" y2="12" stroke="#8d6e63" stroke-width="7" stroke-linecap="round"/>'
            '<line x1="50" y1="12" x2="50" y2="22" stroke="#6d4c41" stroke-width="3"/>'
            '<path d="M50 20 Q70 40 62 70 Q56 90 50 94 Q44 90 38 70 Q30 40 50 20 Z" fill="#9ccc65" '
            'stroke="#689f38" stroke-width="3"/><path d="M42 48 Q50 52 58 48 M40 62 Q50 66 60 62 '
            'M43 76 Q50 80 57 76" stroke="#689f38" stroke-width="2.5" fill="none"/>'
            '<circle cx="54" cy="38" r="2" fill="#fdd835"/><circle cx="46" cy="56" r="2" fill="#fdd835"/>')


OWN = {"xylophone": _xylophone, "eggs_on_leaf": _eggs_on_leaf, "chrysalis": _chrysalis}
for _name in strokes.SHAPES:
    OWN["shape_" + _name] = _shape(_name)
for _p in ("mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune"):
    OWN["planet_" + _p] = _planet(_p)
for _k in range(7):
    OWN["band_%d" % _k] = (lambda k: lambda: '<svg viewBox="0 0 1200 620" width="100" height="100">%s</svg>' % (
        re.sub(r"^<svg[^>]*>|</svg>$", "", band(k))))(_k)
