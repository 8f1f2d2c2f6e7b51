"""The activity templates: one tracing template per traced letter, digit and shape, built from its points
file (assets/Content/Tracing/<id>.json), and the few pictures only the tracing uses
(assets/Activities/Art/). Same catalogue, same bytes.

    tools/templates/activities.py        (or tools/templates/generate.py for every template)

A tracing screen: a random background, the figure's picture 1:1 where its points file puts it, the points
in writing order on top (each a 120 px element: the dot in its middle, the faint halo around it showing
where a finger counts), a pulsing ring on the point to reach and an arrow towards the one after it, the
back and say-again buttons in the top corners and the next button, hidden until the figure is done. Once
it is done the dots go, so that the coloured figure shows.
"""

import json
import math
import os
import struct
import zlib

from ui import button, call, canvas, image, obj, rect, stretch, write

CANVAS_W, CANVAS_H = 1920, 1080
# Above the menus, below the head-up display (50) and the popups (100) such as the reward.
SORTING_ORDER = 20

BACKGROUND_COLOUR = "#E8F6FFFF"
POINT_SIZE = 120  # every touch target is at least 120 px
POINT_COLOUR = "#4D7CFEFF"  # the dots before they are reached; reaching one turns it pure green
CURRENT_SCALE = 1.25  # how the point to reach looks, the first one included
HINT_SIZE = 160
ARROW_SIZE = 72
ARROW_DISTANCE = 100  # from the point to reach, towards the next one
PULSE_SCALE = 1.2
PULSE_SECONDS = 0.6

ART = "Activities/Art/"
POINT_SPRITE = ART + "trace_point"
HINT_SPRITE = ART + "trace_hint"
ARROW_SPRITE = ART + "trace_arrow"


# ----- pictures ---------------------------------------------------------------------------------------

def _png(width, height, pixels):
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


def _coverage(distance):
    """How much of a pixel a shape covers, from the signed distance of its centre to the edge."""
    return min(1.0, max(0.0, 0.5 - distance))


def _over(dst, src):
    """src over dst, both (r, g, b, a) in 0..1 with straight alpha."""
    sa = src[3]
    da = dst[3] * (1 - sa)
    a = sa + da
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da) / a for i in range(3)) + (a,)


def _paint(size, layers):
    """Draws `layers` (functions of x, y giving (r, g, b, a) in 0..1) bottom first into a square."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px = (0.0, 0.0, 0.0, 0.0)
            for layer in layers:
                c = layer(x + 0.5, y + 0.5)
                if c[3] > 0:
                    px = _over(px, c)
            row.append(tuple(int(round(v * 255)) for v in px[:3]) + (int(round(px[3] * 255)),))
        rows.append(row)
    return _png(size, size, rows)


def _disc(cx, cy, radius, colour):
    def layer(x, y):
        d = math.hypot(x - cx, y - cy) - radius
        return colour[:3] + (colour[3] * _coverage(d),)
    return layer


def _ring(cx, cy, inner, outer, colour):
    def layer(x, y):
        r = math.hypot(x - cx, y - cy)
        d = max(r - outer, inner - r)
        return colour[:3] + (colour[3] * _coverage(d),)
    return layer


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def _polygon(points, colour, grow=0.0):
    """A filled polygon, grown outwards by `grow` pixels (an outline drawn under it)."""
    def layer(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        edge = min(_segment_distance(x, y, *points[i], *points[(i + 1) % len(points)])
                   for i in range(len(points)))
        d = (-edge if inside else edge) - grow
        return colour[:3] + (colour[3] * _coverage(d),)
    return layer


WHITE = (1.0, 1.0, 1.0, 1.0)


def point_picture():
    # White so that the template's colour and the reached green show as they are; the rim is a shade
    # darker in either colour, and the halo marks the reach of a finger around the dot.
    c = POINT_SIZE / 2
    return _paint(POINT_SIZE, [
        _disc(c, c, 48, (1.0, 1.0, 1.0, 0.22)),
        _disc(c, c, 28, (0.72, 0.72, 0.72, 1.0)),
        _disc(c, c, 23, WHITE),
    ])


def hint_picture():
    c = HINT_SIZE / 2
    warm = (1.0, 0.77, 0.24)
    # Only a ring: it lies over the dots and must not hide them.
    return _paint(HINT_SIZE, [_ring(c, c, 56, 72, warm + (0.95,))])


def arrow_picture():
    # Points right (+x); the screen turns it towards the next point.
    s = ARROW_SIZE
    shape = [(12, 32), (38, 32), (38, 16), (66, 40), (38, 64), (38, 48), (12, 48)]
    shape = [(x * s / 80, y * s / 80) for x, y in shape]
    orange = (1.0, 0.48, 0.1, 1.0)
    return _paint(s, [_polygon(shape, WHITE, grow=4), _polygon(shape, orange)])


def write_art(assets_dir):
    for path, data in ((POINT_SPRITE, point_picture()), (HINT_SPRITE, hint_picture()),
                       (ARROW_SPRITE, arrow_picture())):
        file = os.path.join(assets_dir, path + ".png")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "wb") as f:
            f.write(data)


# ----- templates --------------------------------------------------------------------------------------

def _offset(x, y):
    """A canvas point (top left origin, y down) as an offset from the canvas centre, y up."""
    return round(x - CANVAS_W / 2, 2), round(CANVAS_H / 2 - y, 2)


def _clip_or_none(path):
    return path if path else None


def tracing_template(path, activity, points_file):
    name = path.split("/")[-1]
    px, py, pw, ph = points_file["pictureRect"]
    lx, ly = _offset(px + pw / 2, py + ph / 2)

    points = []
    for i, (x, y) in enumerate(points_file["points"]):
        ox, oy = _offset(x, y)
        r = rect(ox, oy, POINT_SIZE, POINT_SIZE)
        if i == 0:
            # The screen grows each later point as it becomes the one to reach; the first starts so.
            r["scale"] = [CURRENT_SCALE, CURRENT_SCALE, 1]
        points.append(obj("Point_%02d" % i, r, [image(POINT_SPRITE, POINT_COLOUR, raycast=False)]))

    press = lambda method: button([call("", "TracingActivity", method)])  # noqa: E731
    tracing = {
        "type": "TracingActivity",
        "templatePath": path,
        "bgImage": {"ref": "Background", "component": "Image"},
        "finalLetter": {"ref": "Letter", "component": "Image"},
        "nextBtn": {"ref": "NextBtn"},
        "pointsParent": {"ref": "Points", "component": "Transform"},
        "curIndex": 0,
        "complete": False,
        "successSoundDelay": 1,
        "titleSoundDelay": 1,
        "titleSound": _clip_or_none(activity["titleSound"]),
        "successSound": _clip_or_none(activity["successSound"]),
    }
    guide = {
        "type": "TracingGuide",
        "activity": {"ref": "", "component": "TracingActivity"},
        "hint": {"ref": "Hint"},
        "arrow": {"ref": "Arrow"},
        "pulseScale": PULSE_SCALE,
        "pulseDuration": PULSE_SECONDS,
        "arrowDistance": ARROW_DISTANCE,
        "hidePointsWhenDone": True,
    }
    components = [canvas(SORTING_ORDER), tracing, guide]
    if activity.get("nextActivity"):
        components.append({"type": "NextActivityHandler", "nextActivity": activity["nextActivity"]})

    return obj(name, {}, components=components, children=[
        # Takes the presses that would otherwise reach the menu underneath. Its picture is drawn when the
        # activity starts; a calm colour until then keeps the template quick to load.
        obj("Background", stretch(), [image(color=BACKGROUND_COLOUR)]),
        obj("Letter", rect(lx, ly, pw, ph), [image(activity["finalLetter"], raycast=False)]),
        obj("Points", stretch(), children=points),
        # Over the dots: a later point may lie on the one to reach (a stroke starting where another did).
        obj("Hint", rect(0, 0, HINT_SIZE, HINT_SIZE), [image(HINT_SPRITE, raycast=False)]),
        obj("Arrow", rect(0, 0, ARROW_SIZE, ARROW_SIZE), [image(ARROW_SPRITE, raycast=False)]),
        obj("BackBtn", rect(110, -110, 140, 140, anchor=(0, 1)), [image("UI/back"), press("EndActivity")]),
        obj("TitleBtn", rect(-110, -110, 140, 140, anchor=(1, 1)),
            [image("UI/speaker"), press("PlayTitleSound")]),
        obj("NextBtn", rect(-130, 130, 160, 160, anchor=(1, 0)), [image("UI/next"), press("CompleteActivity")],
            active=False),
    ])


def _check_clear_of_buttons(path, points_file):
    # Corner buttons sit outside the figures' area; a figure reaching into a corner would hide a point.
    for x, y in points_file["points"]:
        near_top = y < 300
        if near_top and (x < 300 or x > CANVAS_W - 300) or (y > 860 and x > CANVAS_W - 320):
            raise ValueError("%s: point (%s, %s) lies under a button" % (path, x, y))


def generate(catalogue, assets_dir, out_dir=None):
    """Reads the points files under `assets_dir` and writes there, or under `out_dir` when given."""
    out_dir = out_dir or assets_dir
    write_art(out_dir)
    for path, activity in catalogue["activities"].items():
        if activity["kind"] != "Trace":
            continue
        with open(os.path.join(assets_dir, activity["points"] + ".json"), encoding="utf-8") as f:
            points_file = json.load(f)
        if not points_file.get("points"):
            raise ValueError("%s: %s has no points" % (path, activity["points"]))
        _check_clear_of_buttons(path, points_file)
        write(out_dir, path, tracing_template(path, activity, points_file))


def main():
    import sys
    assets = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    with open(os.path.join(assets, "Content", "catalogue.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    # Another folder as the first argument: a check that the committed files are current.
    generate(catalogue, assets, sys.argv[1] if len(sys.argv) > 1 else None)


if __name__ == "__main__":
    main()
