"""Stroke paths of the traced letters, digits and shapes, and the tracing points made from them.

Paths are written in glyph units, y pointing down: 0 is the cap and ascender line, 45 the x-height
line, 100 the baseline, 140 the descender line. Each glyph is a list of strokes in writing order;
each stroke runs from where the pen goes down, the way a child is taught to move it.

A stroke is a list of segments:
  ("M", x, y)                       pen down here (first segment only)
  ("L", x, y)                       straight line to x, y
  ("C", x1, y1, x2, y2, x, y)       cubic curve to x, y
  ("E", cx, cy, rx, ry, a0, a1)     elliptic arc from angle a0 to a1, degrees, 0 = right, 90 = up;
                                    a1 > a0 runs anticlockwise on screen, a1 < a0 clockwise
  ("D", x, y)                       a dot: the whole stroke is one point
"""

import math

UNIT_PX = 6.0          # glyph unit in canvas pixels: capitals are 600 px tall
STROKE_UNITS = 12.0    # drawn line width: 72 px, wider than a child's finger
SPACING = (45.0, 60.0)  # allowed distance between consecutive points of a stroke
TARGET = 52.0
CENTRE = (960.0, 560.0)  # a little below the middle, clear of the top buttons
CAP_UNITS = 100.0      # a capital's height in glyph units
MAX_WIDTH_PX = 1100.0  # the widest figure that keeps clear of the corner buttons


def E(cx, cy, rx, ry, a0, a1):
    return ("E", cx, cy, rx, ry, a0, a1)


def _star(cx, cy, outer, inner):
    pts = []
    for k in range(11):
        r = outer if k % 2 == 0 else inner
        a = math.radians(90 - 36 * k)
        pts.append((round(cx + r * math.cos(a), 3), round(cy - r * math.sin(a), 3)))
    return [("M",) + pts[0]] + [("L",) + p for p in pts[1:]]


UPPER = {
    "A": [[("M", 35, 0), ("L", 2, 100)], [("M", 35, 0), ("L", 68, 100)], [("M", 15, 62), ("L", 55, 62)]],
    "B": [[("M", 0, 0), ("L", 0, 100)],
          [("M", 0, 0), ("L", 34, 0), E(34, 24, 24, 24, 90, -90), ("L", 0, 48)],
          [("M", 0, 48), ("L", 38, 48), E(38, 74, 26, 26, 90, -90), ("L", 0, 100)]],
    "C": [[E(42, 50, 42, 50, 45, 315)]],
    "D": [[("M", 0, 0), ("L", 0, 100)], [("M", 0, 0), ("L", 25, 0), E(25, 50, 45, 50, 90, -90), ("L", 0, 100)]],
    "E": [[("M", 0, 0), ("L", 0, 100)], [("M", 0, 0), ("L", 58, 0)], [("M", 0, 50), ("L", 48, 50)],
          [("M", 0, 100), ("L", 58, 100)]],
    "F": [[("M", 0, 0), ("L", 0, 100)], [("M", 0, 0), ("L", 58, 0)], [("M", 0, 50), ("L", 48, 50)]],
    "G": [[E(42, 50, 42, 50, 45, 360), ("L", 50, 50)]],
    "H": [[("M", 0, 0), ("L", 0, 100)], [("M", 64, 0), ("L", 64, 100)], [("M", 0, 50), ("L", 64, 50)]],
    "I": [[("M", 25, 0), ("L", 25, 100)], [("M", 0, 0), ("L", 50, 0)], [("M", 0, 100), ("L", 50, 100)]],
    "J": [[("M", 50, 0), ("L", 50, 72), E(25, 72, 25, 28, 0, -180)], [("M", 25, 0), ("L", 75, 0)]],
    "K": [[("M", 0, 0), ("L", 0, 100)], [("M", 60, 0), ("L", 0, 55), ("L", 62, 100)]],
    "L": [[("M", 0, 0), ("L", 0, 100), ("L", 55, 100)]],
    "M": [[("M", 0, 0), ("L", 0, 100)], [("M", 0, 0), ("L", 40, 70), ("L", 80, 0), ("L", 80, 100)]],
    "N": [[("M", 0, 0), ("L", 0, 100)], [("M", 0, 0), ("L", 66, 100), ("L", 66, 0)]],
    "O": [[E(45, 50, 45, 50, 90, 450)]],
    "P": [[("M", 0, 0), ("L", 0, 100)], [("M", 0, 0), ("L", 32, 0), E(32, 26, 26, 26, 90, -90), ("L", 0, 52)]],
    "Q": [[E(45, 50, 45, 50, 90, 450)], [("M", 52, 70), ("L", 84, 104)]],
    "R": [[("M", 0, 0), ("L", 0, 100)],
          [("M", 0, 0), ("L", 32, 0), E(32, 26, 26, 26, 90, -90), ("L", 0, 52), ("L", 62, 100)]],
    "S": [[("M", 62, 14), ("C", 55, 3, 44, 0, 33, 0), ("C", 15, 0, 4, 10, 4, 24), ("C", 4, 40, 20, 45, 34, 50),
           ("C", 50, 55, 66, 62, 66, 77), ("C", 66, 92, 52, 100, 34, 100), ("C", 20, 100, 8, 95, 2, 86)]],
    "T": [[("M", 35, 0), ("L", 35, 100)], [("M", 0, 0), ("L", 70, 0)]],
    "U": [[("M", 0, 0), ("L", 0, 68), E(32, 68, 32, 32, 180, 360), ("L", 64, 0)]],
    "V": [[("M", 0, 0), ("L", 35, 100), ("L", 70, 0)]],
    "W": [[("M", 0, 0), ("L", 22, 100), ("L", 45, 30), ("L", 68, 100), ("L", 90, 0)]],
    "X": [[("M", 0, 0), ("L", 66, 100)], [("M", 66, 0), ("L", 0, 100)]],
    "Y": [[("M", 0, 0), ("L", 35, 50)], [("M", 70, 0), ("L", 35, 50), ("L", 35, 100)]],
    "Z": [[("M", 0, 0), ("L", 64, 0), ("L", 0, 100), ("L", 64, 100)]],
}

_BOWL = (27.5, 72.5, 27.5, 27.5)  # centre and radii of the round part of a, b, d, g, o, p, q

LOWER = {
    "a": [[E(*_BOWL, 40, 400)], [("M", 55, 45), ("L", 55, 100)]],
    "b": [[("M", 0, 0), ("L", 0, 100)], [E(*_BOWL, 180, -180)]],
    "c": [[E(*_BOWL, 45, 315)]],
    "d": [[E(*_BOWL, 40, 400)], [("M", 55, 0), ("L", 55, 100)]],
    "e": [[("M", 1.5, 72.5), ("L", 53.5, 72.5), E(27.5, 72.5, 26, 27.5, 0, 315)]],
    "f": [[("M", 50, 8), ("C", 44, 1, 38, 0, 32, 0), ("C", 24, 0, 18, 6, 18, 16), ("L", 18, 100)],
          [("M", 0, 45), ("L", 40, 45)]],
    "g": [[E(*_BOWL, 40, 400)], [("M", 55, 45), ("L", 55, 118), E(31, 118, 24, 22, 0, -165)]],
    "h": [[("M", 0, 0), ("L", 0, 100)], [("M", 0, 70), E(25, 70, 25, 25, 180, 0), ("L", 50, 100)]],
    "i": [[("M", 0, 45), ("L", 0, 100)], [("D", 0, 20)]],
    "j": [[("M", 30, 45), ("L", 30, 118), E(8, 118, 22, 22, 0, -165)], [("D", 30, 20)]],
    "k": [[("M", 0, 0), ("L", 0, 100)], [("M", 46, 45), ("L", 0, 76), ("L", 48, 100)]],
    "l": [[("M", 0, 0), ("L", 0, 100)]],
    "m": [[("M", 0, 45), ("L", 0, 100)], [("M", 0, 68), E(21, 68, 21, 23, 180, 0), ("L", 42, 100)],
          [("M", 42, 68), E(63, 68, 21, 23, 180, 0), ("L", 84, 100)]],
    "n": [[("M", 0, 45), ("L", 0, 100)], [("M", 0, 70), E(25, 70, 25, 25, 180, 0), ("L", 50, 100)]],
    "o": [[E(*_BOWL, 90, 450)]],
    "p": [[("M", 0, 45), ("L", 0, 140)], [E(*_BOWL, 180, -180)]],
    "q": [[E(*_BOWL, 40, 400)], [("M", 55, 45), ("L", 55, 140)]],
    "r": [[("M", 0, 45), ("L", 0, 100)], [("M", 0, 69), E(24, 69, 24, 24, 180, 40)]],
    "s": [[("M", 48, 52), ("C", 43, 47, 35, 45, 27, 45), ("C", 14, 45, 6, 51, 6, 59), ("C", 6, 68, 16, 71, 27, 73),
           ("C", 38, 75, 50, 78, 50, 87), ("C", 50, 95, 40, 100, 27, 100), ("C", 16, 100, 8, 97, 3, 92)]],
    "t": [[("M", 20, 12), ("L", 20, 88), ("C", 20, 96, 25, 100, 32, 100), ("C", 36, 100, 40, 98, 43, 95)],
          [("M", 0, 45), ("L", 42, 45)]],
    "u": [[("M", 0, 45), ("L", 0, 76), E(25, 76, 25, 24, 180, 360), ("L", 50, 45)], [("M", 50, 45), ("L", 50, 100)]],
    "v": [[("M", 0, 45), ("L", 27, 100), ("L", 54, 45)]],
    "w": [[("M", 0, 45), ("L", 18, 100), ("L", 36, 58), ("L", 54, 100), ("L", 72, 45)]],
    "x": [[("M", 0, 45), ("L", 50, 100)], [("M", 50, 45), ("L", 0, 100)]],
    "y": [[("M", 2, 45), ("L", 28, 100)], [("M", 54, 45), ("L", 12, 140)]],
    "z": [[("M", 0, 45), ("L", 48, 45), ("L", 0, 100), ("L", 48, 100)]],
}

DIGITS = {
    "0": [[E(32, 50, 32, 50, 90, 450)]],
    "1": [[("M", 10, 18), ("L", 32, 0), ("L", 32, 100)]],
    "2": [[("M", 4, 22), ("C", 6, 8, 18, 0, 32, 0), ("C", 48, 0, 60, 10, 60, 26), ("C", 60, 42, 46, 54, 34, 64),
           ("L", 2, 100), ("L", 62, 100)]],
    "3": [[("M", 6, 12), ("C", 14, 4, 22, 0, 32, 0), ("C", 48, 0, 58, 10, 58, 24), ("C", 58, 38, 46, 47, 30, 47),
           ("C", 48, 47, 62, 58, 62, 73), ("C", 62, 90, 48, 100, 31, 100), ("C", 20, 100, 10, 95, 4, 86)]],
    "4": [[("M", 8, 0), ("L", 2, 64), ("L", 64, 64)], [("M", 46, 0), ("L", 46, 100)]],
    "5": [[("M", 8, 0), ("L", 4, 44), ("C", 14, 38, 24, 36, 32, 36), ("C", 50, 36, 62, 48, 62, 67),
           ("C", 62, 86, 50, 100, 31, 100), ("C", 20, 100, 10, 96, 2, 88)], [("M", 8, 0), ("L", 58, 0)]],
    "6": [[("M", 54, 6), ("C", 46, 2, 40, 0, 33, 0), ("C", 14, 0, 2, 22, 2, 58), ("C", 2, 84, 14, 100, 32, 100),
           ("C", 50, 100, 62, 88, 62, 70), ("C", 62, 52, 50, 40, 32, 40), ("C", 18, 40, 6, 48, 2, 60)]],
    "7": [[("M", 0, 0), ("L", 62, 0), ("L", 22, 100)]],
    "8": [[("M", 32, 0), ("C", 16, 0, 6, 10, 6, 24), ("C", 6, 38, 18, 45, 32, 50), ("C", 48, 55, 62, 64, 62, 77),
           ("C", 62, 91, 48, 100, 32, 100), ("C", 16, 100, 2, 91, 2, 77), ("C", 2, 64, 16, 55, 32, 50),
           ("C", 46, 45, 58, 38, 58, 24), ("C", 58, 10, 48, 0, 32, 0)]],
    "9": [[E(30, 30, 28, 30, 20, 360), ("L", 58, 100)]],
}

SHAPES = {
    "circle": [[E(50, 50, 50, 50, 90, 450)]],
    "square": [[("M", 0, 0), ("L", 90, 0), ("L", 90, 90), ("L", 0, 90), ("L", 0, 0)]],
    "triangle": [[("M", 50, 0), ("L", 100, 88), ("L", 0, 88), ("L", 50, 0)]],
    "rectangle": [[("M", 0, 0), ("L", 140, 0), ("L", 140, 80), ("L", 0, 80), ("L", 0, 0)]],
    "oval": [[E(70, 45, 70, 45, 90, 450)]],
    "diamond": [[("M", 45, 0), ("L", 90, 55), ("L", 45, 110), ("L", 0, 55), ("L", 45, 0)]],
    "star": [_star(55, 55, 58, 24)],
    "heart": [[("M", 50, 24), ("C", 40, 2, 0, 2, 0, 34), ("C", 0, 60, 30, 78, 50, 100),
               ("C", 70, 78, 100, 60, 100, 34), ("C", 100, 2, 60, 2, 50, 24)]],
}


def _segment_points(start, seg, step=0.25):
    """Dense points of one segment after start (start itself excluded)."""
    kind = seg[0]
    if kind == "L":
        x0, y0 = start
        x1, y1 = seg[1], seg[2]
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        return [(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n) for k in range(1, n + 1)]
    if kind == "C":
        p0, p1, p2, p3 = start, seg[1:3], seg[3:5], seg[5:7]
        rough = math.dist(p0, p1) + math.dist(p1, p2) + math.dist(p2, p3)
        n = max(2, int(rough / step))
        out = []
        for k in range(1, n + 1):
            t = k / n
            u = 1 - t
            out.append(tuple(u * u * u * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] + t * t * t * p3[i]
                             for i in range(2)))
        return out
    if kind == "E":
        _, cx, cy, rx, ry, a0, a1 = seg
        n = max(2, int(abs(math.radians(a1 - a0)) * max(rx, ry) / step))
        return [_arc_point(seg, a0 + (a1 - a0) * k / n) for k in range(1, n + 1)]
    raise ValueError("unknown segment %r" % (seg,))


def _arc_point(seg, a):
    _, cx, cy, rx, ry, _, _ = seg
    r = math.radians(a)
    return (cx + rx * math.cos(r), cy - ry * math.sin(r))


def dense_stroke(stroke):
    """The stroke as a polyline of points about 0.25 units apart, in glyph units."""
    first = stroke[0]
    if first[0] == "D":
        return [(first[1], first[2])]
    if first[0] == "M":
        pts = [(first[1], first[2])]
        rest = stroke[1:]
    elif first[0] == "E":
        pts = [_arc_point(first, first[5])]
        rest = stroke
    else:
        raise ValueError("a stroke starts with M, E or D: %r" % (first,))
    for seg in rest:
        if seg[0] == "E":
            begin = _arc_point(seg, seg[5])
            if math.dist(begin, pts[-1]) > 0.6:
                raise ValueError("arc %r does not start where the stroke stands %r" % (seg, pts[-1]))
        pts.extend(_segment_points(pts[-1], seg))
    return pts


def _walk(poly, d):
    """Points along poly, each exactly d (straight-line) from the one before; returns points and leftover."""
    out = [poly[0]]
    cur = a = poly[0]
    i = 1
    while i < len(poly):
        b = poly[i]
        if math.dist(cur, b) >= d:
            # a lies within d of cur and b beyond it: the circle around cur is crossed between them
            lo, hi = 0.0, 1.0
            for _ in range(30):
                mid = (lo + hi) / 2
                p = (a[0] + (b[0] - a[0]) * mid, a[1] + (b[1] - a[1]) * mid)
                if math.dist(cur, p) < d:
                    lo = mid
                else:
                    hi = mid
            cur = a = (a[0] + (b[0] - a[0]) * hi, a[1] + (b[1] - a[1]) * hi)
            out.append(cur)
            continue
        a = b
        i += 1
    return out, math.dist(cur, poly[-1])


def _corners(poly, turn_deg=100.0, reach=6):
    """Indices of poly where the direction turns sharply (cusps and retraces)."""
    out = []
    for i in range(reach, len(poly) - reach):
        a, b, c = poly[i - reach], poly[i], poly[i + reach]
        u = (b[0] - a[0], b[1] - a[1])
        v = (c[0] - b[0], c[1] - b[1])
        nu, nv = math.hypot(*u), math.hypot(*v)
        if nu == 0 or nv == 0:
            continue
        cos = max(-1.0, min(1.0, (u[0] * v[0] + u[1] * v[1]) / (nu * nv)))
        if math.degrees(math.acos(cos)) > turn_deg and (not out or i - out[-1] > 2 * reach):
            out.append(i)
    return out


def sample_stroke(poly_px):
    """Tracing points of one stroke, as _sample_piece; a stroke that turns back on itself is sampled
    piece by piece between its sharp turns, with a point on each turn."""
    try:
        return _sample_piece(poly_px)
    except ValueError:
        cuts = _corners(poly_px)
        if not cuts:
            raise
    pieces, start = [], 0
    for c in cuts + [len(poly_px) - 1]:
        pieces.append(poly_px[start:c + 1])
        start = c
    out = []
    for piece in pieces:
        pts = _sample_piece(piece)
        out.extend(pts if not out else pts[1:])
    return out


def _sample_piece(poly_px):
    """Tracing points of one stroke in canvas pixels: from its start to its end, every gap within SPACING.

    The gap is chosen as close to TARGET as lets the last point land on the stroke's end. A closed stroke
    (end on start) does not repeat its first point.
    """
    if len(poly_px) == 1:
        return [poly_px[0]]
    closed = math.dist(poly_px[0], poly_px[-1]) < 1.0
    lo, hi = SPACING
    # nearest to TARGET first; the first gap that fits wins
    candidates = sorted((lo + k * 0.05 for k in range(int((hi - lo) / 0.05) + 1)), key=lambda v: abs(v - TARGET))
    best = None
    for d in candidates:
        pts, left = _walk(poly_px, d)
        if left < 1.5 and len(pts) > 1:
            pts = pts[:-1] + [poly_px[-1]]
            last_gap = math.dist(pts[-2], pts[-1])
        elif lo <= left <= hi:
            pts = pts + [poly_px[-1]]
            last_gap = left
        else:
            continue
        if not (lo <= last_gap <= hi):
            continue
        best = (d, pts)
        break
    if best is None:
        raise ValueError("no spacing within %s fits a stroke of %d points" % (SPACING, len(poly_px)))
    pts = best[1]
    if closed:
        pts = pts[:-1]
    return pts


def unit_px(family, strokes):
    """Canvas pixels per glyph unit of a traced figure. A small letter grows until it is as tall as a
    capital (an e as tall as an E; a b stays as it was), never shrinks, and stays narrower than
    MAX_WIDTH_PX; everything else is drawn at UNIT_PX. The line width and the points' size do not grow."""
    if family != "lower":
        return UNIT_PX
    dense = [dense_stroke(s) for s in strokes]
    xs = [p[0] for s in dense for p in s]
    ys = [p[1] for s in dense for p in s]
    width, height = max(xs) - min(xs), max(ys) - min(ys)
    scale = CAP_UNITS * UNIT_PX / height if height > 0 else UNIT_PX
    if width > 0:
        scale = min(scale, MAX_WIDTH_PX / width)
    return max(UNIT_PX, scale)


def layout(strokes, px_per_unit=UNIT_PX):
    """Dense strokes in canvas pixels, `px_per_unit` to a glyph unit, the glyph's box centred on CENTRE."""
    dense = [dense_stroke(s) for s in strokes]
    xs = [p[0] for s in dense for p in s]
    ys = [p[1] for s in dense for p in s]
    mx, my = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    return [[(CENTRE[0] + (x - mx) * px_per_unit, CENTRE[1] + (y - my) * px_per_unit) for x, y in s]
            for s in dense]


def glyph_table():
    """Every traced figure: id -> (family, label, strokes)."""
    table = {}
    for ch, s in UPPER.items():
        table["upper_" + ch] = ("upper", ch, s)
    for ch, s in LOWER.items():
        table["lower_" + ch] = ("lower", ch, s)
    for ch, s in DIGITS.items():
        table["digit_" + ch] = ("digit", ch, s)
    for name, s in SHAPES.items():
        table["shape_" + name] = ("shape", name, s)
    return table


def unit_strokes(strokes):
    """Dense strokes in glyph units, for pictures that draw a figure at another size."""
    return [dense_stroke(s) for s in strokes]
