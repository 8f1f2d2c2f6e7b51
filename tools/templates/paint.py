"""Small pictures drawn in code (markers, rings, arrows), written as PNG with stable bytes."""

import math
import os
import struct
import zlib


def png_size(assets_dir, sprite):
    with open(os.path.join(assets_dir, sprite + ".png"), "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % sprite)
    return struct.unpack(">II", head[16:24])


def png(width, height, pixels):
    """RGBA rows (lists of 4-tuples of 0..255) as PNG bytes; no time stamp, so the bytes repeat."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def coverage(distance):
    """How much of a pixel a shape covers, from the signed distance of its centre to the edge."""
    return min(1.0, max(0.0, 0.5 - distance))


def over(dst, src):
    """src over dst, both (r, g, b, a) in 0..1 with straight alpha."""
    sa = src[3]
    da = dst[3] * (1 - sa)
    a = sa + da
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da) / a for i in range(3)) + (a,)


def paint(size, layers):
    """Draws `layers` (functions of x, y giving (r, g, b, a) in 0..1) bottom first into a square."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px = (0.0, 0.0, 0.0, 0.0)
            for layer in layers:
                c = layer(x + 0.5, y + 0.5)
                if c[3] > 0:
                    px = over(px, c)
            row.append(tuple(int(round(v * 255)) for v in px[:3]) + (int(round(px[3] * 255)),))
        rows.append(row)
    return png(size, size, rows)


def disc(cx, cy, radius, colour):
    def layer(x, y):
        d = math.hypot(x - cx, y - cy) - radius
        return colour[:3] + (colour[3] * coverage(d),)
    return layer


def ring(cx, cy, inner, outer, colour):
    def layer(x, y):
        r = math.hypot(x - cx, y - cy)
        d = max(r - outer, inner - r)
        return colour[:3] + (colour[3] * coverage(d),)
    return layer


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def polygon(points, colour, grow=0.0):
    """A filled polygon, grown outwards by `grow` pixels (an outline drawn under it)."""
    def layer(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        edge = min(segment_distance(x, y, *points[i], *points[(i + 1) % len(points)])
                   for i in range(len(points)))
        d = (-edge if inside else edge) - grow
        return colour[:3] + (colour[3] * coverage(d),)
    return layer




WHITE = (1.0, 1.0, 1.0, 1.0)


def write_png(assets_dir, resource_path, data):
    """Writes PNG bytes as assets/<resource_path>.png."""
    file = os.path.join(assets_dir, resource_path + ".png")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "wb") as f:
        f.write(data)
