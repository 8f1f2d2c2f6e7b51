"""Tracing: one template per traced letter, digit and shape, built from its points file
(assets/Content/Tracing/<id>.json), and the few pictures only the tracing uses (assets/Activities/Art/).
Same catalogue, same bytes.

A tracing screen: a random background, the figure's picture 1:1 where its points file puts it, the points
in writing order on top (each a 120 px element: the dot in its middle, the faint halo around it showing
where a finger counts), a pulsing ring on the point to reach and an arrow towards the one after it, the
back and say-again buttons in the top corners and the next button, hidden until the figure is done. Once
it is done the dots go, so that the coloured figure shows.
"""

import json
import os

from activity_frame import CANVAS_W, Frame, background, clip_or_none, components, name_of, offset
from paint import WHITE, disc, paint, polygon, ring, write_png
from ui import call, image, obj, rect, stretch, write

KINDS = ("Trace",)
# The idle re-prompt nudges the guide instead of pulsing a button.
FRAME = Frame("TracingActivity", hint=None)

POINT_SIZE = 120  # every touch target is at least 120 px
POINT_COLOUR = "#4D7CFEFF"  # the dots before they are reached; reaching one turns it pure green
CURRENT_SCALE = 1.25  # how the point to reach looks, the first one included
HINT_SIZE = 160
ARROW_SIZE = 72
ARROW_DISTANCE = 100  # from the point to reach, towards the next one
PULSE_SCALE = 1.2
PULSE_SECONDS = 0.6
WRONG_SOUND = "Audio/Sfx/wobble"  # soft: a wrong point is no failure

ART = "Activities/Art/"
POINT_SPRITE = ART + "trace_point"
HINT_SPRITE = ART + "trace_hint"
ARROW_SPRITE = ART + "trace_arrow"
STAR_SPRITE = "Stickers/star"
STAR_SIZE = 130  # the stars earned at the top level, in a row at the bottom


def point_picture():
    # White so that the template's colour and the reached green show as they are; the rim is a shade
    # darker in either colour, and the halo marks the reach of a finger around the dot.
    c = POINT_SIZE / 2
    return paint(POINT_SIZE, [
        disc(c, c, 48, (1.0, 1.0, 1.0, 0.22)),
        disc(c, c, 28, (0.72, 0.72, 0.72, 1.0)),
        disc(c, c, 23, WHITE),
    ])


def hint_picture():
    c = HINT_SIZE / 2
    warm = (1.0, 0.77, 0.24)
    # Only a ring: it lies over the dots and must not hide them.
    return paint(HINT_SIZE, [ring(c, c, 56, 72, warm + (0.95,))])


def arrow_picture():
    # Points right (+x); the screen turns it towards the next point.
    s = ARROW_SIZE
    shape = [(12, 32), (38, 32), (38, 16), (66, 40), (38, 64), (38, 48), (12, 48)]
    shape = [(x * s / 80, y * s / 80) for x, y in shape]
    orange = (1.0, 0.48, 0.1, 1.0)
    return paint(s, [polygon(shape, WHITE, grow=4), polygon(shape, orange)])


def write_art(assets_dir):
    for path, data in ((POINT_SPRITE, point_picture()), (HINT_SPRITE, hint_picture()),
                       (ARROW_SPRITE, arrow_picture())):
        write_png(assets_dir, path, data)


# ----- templates --------------------------------------------------------------------------------------

def tracing_template(path, activity, points_file):
    px, py, pw, ph = points_file["pictureRect"]
    lx, ly = offset(px + pw / 2, py + ph / 2)

    points = []
    for i, (x, y) in enumerate(points_file["points"]):
        ox, oy = offset(x, y)
        r = rect(ox, oy, POINT_SIZE, POINT_SIZE)
        if i == 0:
            # The screen grows each later point as it becomes the one to reach; the first starts so.
            r["scale"] = [CURRENT_SCALE, CURRENT_SCALE, 1]
        points.append(obj("Point_%02d" % i, r, [image(POINT_SPRITE, POINT_COLOUR, raycast=False)]))

    tracing = {
        "type": "TracingActivity",
        "templatePath": path,
        "bgImage": {"ref": "Background", "component": "Image"},
        "finalLetter": {"ref": "Letter", "component": "Image"},
        **FRAME.refs(),
        "pointsParent": {"ref": "Points", "component": "Transform"},
        "strokeStarts": points_file.get("strokeStarts", [0])[1:],
        "skippedPoints": {"ref": "SkippedPoints", "component": "Transform"},
        "starsShown": {"ref": "Stars"},
        "curIndex": 0,
        "complete": False,
        "successSoundDelay": 1,
        "titleSoundDelay": 1,
        "titleSound": clip_or_none(activity["titleSound"]),
        "successSound": clip_or_none(activity["successSound"]),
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
        "wrongSound": WRONG_SOUND,
    }
    return obj(name_of(path), {}, components=components(tracing, activity, guide, FRAME.reprompt(
        activity, on_prompt=[call("", "TracingGuide", "Nudge")])), children=[
        background(),
        obj("Letter", rect(lx, ly, pw, ph), [image(activity["finalLetter"], raycast=False)]),
        obj("Points", stretch(), children=points),
        obj("SkippedPoints", stretch(), active=False),
        # Over the dots: a later point may lie on the one to reach (a stroke starting where another did).
        obj("Hint", rect(0, 0, HINT_SIZE, HINT_SIZE), [image(HINT_SPRITE, raycast=False)]),
        obj("Arrow", rect(0, 0, ARROW_SIZE, ARROW_SIZE), [image(ARROW_SPRITE, raycast=False)]),
        obj("Stars", rect(0, 120, 3 * STAR_SIZE + 60, STAR_SIZE, anchor=(0.5, 0)), children=[
            obj("Star_%d" % k, rect((k - 1) * (STAR_SIZE + 20), 0, STAR_SIZE, STAR_SIZE),
                [image(STAR_SPRITE, raycast=False, preserve_aspect=True)]) for k in range(3)], active=False),
        *FRAME.buttons(),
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
        if activity["kind"] not in KINDS:
            continue
        with open(os.path.join(assets_dir, activity["points"] + ".json"), encoding="utf-8") as f:
            points_file = json.load(f)
        if not points_file.get("points"):
            raise ValueError("%s: %s has no points" % (path, activity["points"]))
        _check_clear_of_buttons(path, points_file)
        write(out_dir, path, tracing_template(path, activity, points_file))

