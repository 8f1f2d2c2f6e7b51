"""Colouring pages: one template per catalogue entry of kind Colour, built from its page file
(assets/Colouring/<page>/page.json), and the ring that fills while the eraser is held
(assets/Activities/Art/hold_ring). Same catalogue, same bytes.

A colouring screen: the page on a white sheet at the left, every region a white picture the size of the
page (they all lie at the same place, drawn in the page's order, and each takes presses only on its own
solid pixels), the line art over them taking no presses; the palette in two columns at the right (120 px
swatches, each saying its colour's name); the back button top left, the say-the-title button top right,
the camera and the eraser (held for a moment to wipe the page) down the right edge; a white flash over
everything, shown for a moment after a capture.
"""

import json
import os

from activity_frame import CANVAS_W, MIN_TARGET, back_button, components, name_of, offset, title_button
from paint import WHITE, paint, ring, write_png
from ui import button, call, canvas, image, obj, rect, stretch, write

KINDS = ("Colour",)

COMPONENT = "ColorPictureActivity"
BACKGROUND_COLOUR = "#FFF3D6FF"
SHEET_MARGIN = 20
PAGE_CENTRE = (800, 540)  # canvas point of the page's centre
SWATCH = 120
SWATCH_STEP = (150, 140)  # between columns, between rows
SWATCH_ROWS = 6
PALETTE_TOP_LEFT = (1410, 190)  # centre of the first swatch
TOOL = 140
TOOL_X = 1810
CAMERA_Y, ERASER_Y = 560, 800
HOLD_SECONDS = 1.5
RING_SIZE = 190
RING_COLOUR = "#FF7A1AFF"
RING_SPRITE = "Activities/Art/hold_ring"


def ring_picture():
    c = RING_SIZE / 2
    return paint(RING_SIZE, [ring(c, c, c - 14, c - 2, WHITE)])


def _press(method, arg=None):
    return button([call("", COMPONENT, method, arg)])


def _ref(path, component="Image"):
    return {"ref": path, "component": component}


def swatches(entry):
    palette, sounds = entry["palette"], entry["paletteSounds"]
    if len(palette) != len(sounds):
        raise ValueError("%s: %d colours but %d colour names" % (entry["caption"], len(palette), len(sounds)))
    out = []
    x0, y0 = PALETTE_TOP_LEFT
    for k, (colour, sound) in enumerate(zip(palette, sounds)):
        name = "Swatch_%02d" % (k + 1)
        x, y = offset(x0 + (k // SWATCH_ROWS) * SWATCH_STEP[0], y0 + (k % SWATCH_ROWS) * SWATCH_STEP[1])
        out.append(obj(name, rect(x, y, SWATCH, SWATCH), [
            image("UI/swatch", colour + "FF"),
            button([call("", COMPONENT, "OnPressColor", _ref("Palette/" + name)),
                    call("", COMPONENT, "SayColorName", sound)]),
        ]))
    return out


def colouring_template(path, entry, page):
    size = page["size"]
    px, py = offset(*PAGE_CENTRE)
    regions = []
    for k, region in enumerate(page["regions"]):
        name = "Region_%02d" % (k + 1)
        img = image(region["sprite"])
        img["alphaHitTest"] = True
        trigger = {"type": "EventTrigger",
                   "onPointerDown": [call("", COMPONENT, "OnPressImg", _ref("Picture/Regions/" + name))]}
        regions.append(obj(name, stretch(), [img, trigger]))

    activity = {
        "type": COMPONENT,
        "curColor": [1, 1, 1, 1],
        "titleSoundDelay": 1,
        "titleSound": entry["titleSound"] or None,
        "regionsParent": _ref("Picture/Regions", "Transform"),
        "flash": _ref("Flash"),
        "cameraSound": entry["cameraSound"],
    }
    sheet = (size[0] + 2 * SHEET_MARGIN, size[1] + 2 * SHEET_MARGIN)
    eraser_ring = image(RING_SPRITE, RING_COLOUR, raycast=False)
    eraser_ring.update({"imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0})
    hold = {"type": "HoldToConfirm", "holdSeconds": HOLD_SECONDS, "ring": _ref("EraserBtn/Ring"),
            "onConfirmed": [call("", COMPONENT, "ResetScreen")]}
    return obj(name_of(path), {}, components=components(activity, entry), children=[
        obj("Background", stretch(), [image(color=BACKGROUND_COLOUR)]),
        obj("Sheet", rect(px, py, *sheet), [image(color="#FFFFFFFF", raycast=False)]),
        obj("Picture", rect(px, py, *size), children=[
            obj("Regions", stretch(), children=regions),
            obj("Outline", stretch(), [image(page["outline"], raycast=False)]),
        ]),
        obj("Palette", stretch(), children=swatches(entry)),
        back_button(COMPONENT),
        title_button(COMPONENT),
        obj("CameraBtn", rect(*offset(TOOL_X, CAMERA_Y), TOOL, TOOL),
            [image("UI/camera"), _press("OnPress_TakeScreenshot")]),
        obj("EraserBtn", rect(*offset(TOOL_X, ERASER_Y), TOOL, TOOL), [image("UI/eraser"), hold], children=[
            obj("Ring", rect(0, 0, RING_SIZE, RING_SIZE), [eraser_ring]),
        ]),
        obj("Flash", stretch(), [image(color="#FFFFFFD9", raycast=False)], active=False),
    ])


def _check_layout(path, entry, page):
    # The palette's columns must stay clear of the tool column and of each other's grown swatch.
    columns = (len(entry["palette"]) + SWATCH_ROWS - 1) // SWATCH_ROWS
    right = PALETTE_TOP_LEFT[0] + (columns - 1) * SWATCH_STEP[0] + SWATCH * 1.1 / 2
    if right > TOOL_X - TOOL / 2:
        raise ValueError("%s: the palette runs into the tools" % path)
    if PAGE_CENTRE[0] + page["size"][0] / 2 + SHEET_MARGIN > PALETTE_TOP_LEFT[0] - SWATCH * 1.1 / 2:
        raise ValueError("%s: the page runs into the palette" % path)
    if min(SWATCH_STEP) < SWATCH * 1.1 or SWATCH < MIN_TARGET or CANVAS_W < right:
        raise ValueError("%s: swatches too small or too close" % path)


def generate(catalogue, assets_dir, out_dir=None):
    """Reads the page files under `assets_dir` and writes there, or under `out_dir` when given."""
    out_dir = out_dir or assets_dir
    write_png(out_dir, RING_SPRITE, ring_picture())
    for path, entry in catalogue["activities"].items():
        if entry["kind"] not in KINDS:
            continue
        with open(os.path.join(assets_dir, entry["page"] + ".json"), encoding="utf-8") as f:
            page = json.load(f)
        if not page.get("regions"):
            raise ValueError("%s: %s has no regions" % (path, entry["page"]))
        _check_layout(path, entry, page)
        write(out_dir, path, colouring_template(path, entry, page))
