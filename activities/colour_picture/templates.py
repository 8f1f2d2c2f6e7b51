"""Colouring pages: one template per catalogue entry of kind Colour, built from its page file
(assets/Colouring/<page>/page.json), and the ring that fills while the eraser is held
(assets/Activities/Art/hold_ring). Same catalogue, same bytes.

A colouring screen, laid out to work from 4:3 to wide phones: the back button, the camera and the eraser
(held for a moment to wipe the page) down the left edge; the say-the-title button and the palette in two
columns (120 px swatches, each saying its colour's name) down the right edge; the page on a white sheet
in the middle, every region a white picture cut to its own pixels and placed at its offset on the page
(drawn in the page's order, each taking presses only on its own solid pixels), the line art over them taking
no presses, the sheet itself the page's background region; a white flash over everything, shown for a
moment after a capture. A page with every region painted, the background too, is done: praise, a sticker
and the sub-menu's tick (there is no next button). The picked swatch wears a ring.
"""

import json
import os

from activity_frame import MIN_TARGET, Frame, components, name_of
from paint import WHITE, paint, png_size, ring, write_png
from ui import button, call, image, obj, rect, stretch, write

KINDS = ("Colour",)

COMPONENT = "ColorPictureActivity"
# No next button: a page is left by the back button; the idle re-prompt pulses the say-again button.
FRAME = Frame(COMPONENT, next=None)
BACKGROUND_COLOUR = "#FFF3D6FF"
# The screen must work from 4:3 (1440 canvas units wide at 1080 high) to wide phones: the tools hug the
# left edge, the palette the right edge, and the page fills the middle between them.
NARROWEST = 1440
EDGE = 110         # from a screen edge to the centre of the buttons along it
TOOL = 140
LEFT_COLUMN = 180  # what the buttons along the left edge take
CAMERA_Y, ERASER_Y = 420, 640  # canvas y (from the top) of the tools under the back button
SWATCH = 120
SWATCH_STEP = (150, 140)  # between columns, between rows
SWATCH_ROWS = 6
PALETTE_RIGHT = 150       # from the right edge to the centre of the outer column
PALETTE_TOP = 260         # canvas y of the first row's centre, under the say-again button
RIGHT_COLUMN = PALETTE_RIGHT + SWATCH_STEP[0] + SWATCH * 1.1 / 2 + 10
SHEET_MARGIN = 20
PAGE_SHOWN = 840  # the page's pictures are drawn at this size
HOLD_SECONDS = 1.5
RING_SIZE = 190
RING_COLOUR = "#FF7A1AFF"
RING_SPRITE = "Activities/Art/hold_ring"
PICKED_RING = "#3A2E5CFF"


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
    columns = (len(palette) + SWATCH_ROWS - 1) // SWATCH_ROWS
    for k, (colour, sound) in enumerate(zip(palette, sounds)):
        name = "Swatch_%02d" % (k + 1)
        # Column 0 is the inner one, so the colours read left to right, top to bottom.
        x = -PALETTE_RIGHT - (columns - 1 - k // SWATCH_ROWS) * SWATCH_STEP[0]
        y = -(PALETTE_TOP + (k % SWATCH_ROWS) * SWATCH_STEP[1])
        out.append(obj(name, rect(x, y, SWATCH, SWATCH, anchor=(1, 1)), [
            image("UI/swatch", colour + "FF"),
            button([call("", COMPONENT, "OnPressColor", _ref("Palette/" + name)),
                    call("", COMPONENT, "SayColorName", sound)]),
        ], children=[
            # Worn by the picked swatch, which also grows and rises.
            obj("Ring", rect(0, 0, SWATCH + 36, SWATCH + 36), [image(RING_SPRITE, PICKED_RING, raycast=False)],
                active=False),
        ]))
    return out


def _rgba(colour):
    """A page file's "#rgb" or "#rrggbb" as "#RRGGBBFF"."""
    hex_digits = colour.lstrip("#")
    if len(hex_digits) == 3:
        hex_digits = "".join(d * 2 for d in hex_digits)
    return "#" + hex_digits.upper() + "FF"


def region_rect(assets_dir, page, region):
    """Where a region's picture lies on the page: its cut at its offset, as fractions of the page (drawn at
    any size); the whole page for a picture of the page's size (no offset)."""
    if "offset" not in region:
        return stretch()
    (x, y), (w, h), (pw, ph) = region["offset"], png_size(assets_dir, region["sprite"]), page["size"]
    return {"anchorMin": [round(x / pw, 6), round(1 - (y + h) / ph, 6)],
            "anchorMax": [round((x + w) / pw, 6), round(1 - y / ph, 6)], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def colouring_template(path, entry, page, assets_dir):
    # The middle between the two edge columns; the same offset from the centre on any width.
    px, py = (LEFT_COLUMN - RIGHT_COLUMN) / 2, 0
    regions = []
    for k, region in enumerate(page["regions"]):
        name = "Region_%02d" % (k + 1)
        img = image(region["sprite"])
        img["alphaHitTest"] = True
        trigger = {"type": "EventTrigger",
                   "onPointerDown": [call("", COMPONENT, "OnPressImg", _ref("Picture/Regions/" + name))]}
        regions.append(obj(name, region_rect(assets_dir, page, region), [img, trigger]))

    activity = {
        "type": COMPONENT,
        "curColor": [1, 1, 1, 1],
        "titleSoundDelay": 1,
        "titleSound": entry["titleSound"] or None,
        "regionsParent": _ref("Picture/Regions", "Transform"),
        "backgroundRegion": _ref("Sheet"),
        "flash": _ref("Flash"),
        "cameraSound": entry["cameraSound"],
        "templatePath": path,
        # What the levels need: each region's own colour (a small one starts painted with it at level 1),
        # the names a request may ask for, and the palette's colours with their spoken names.
        "regionColours": [_rgba(r.get("colour", "#ffffff")) for r in page["regions"]],
        "regionNames": entry.get("regionNames", []),
        "regionNameSounds": entry.get("regionNameSounds", []),
        "paletteColours": [colour + "FF" for colour in entry["palette"]],
        "paletteSounds": entry["paletteSounds"],
        "requestSound": entry.get("requestSound"),
    }
    sheet = (PAGE_SHOWN + 2 * SHEET_MARGIN, PAGE_SHOWN + 2 * SHEET_MARGIN)
    eraser_ring = image(RING_SPRITE, RING_COLOUR, raycast=False)
    eraser_ring.update({"imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0})
    hold = {"type": "HoldToConfirm", "holdSeconds": HOLD_SECONDS, "ring": _ref("EraserBtn/Ring"),
            "onConfirmed": [call("", COMPONENT, "ResetScreen")]}
    return obj(name_of(path), {}, components=components(activity, entry, FRAME.reprompt(entry)), children=[
        obj("Background", stretch(), [image(color=BACKGROUND_COLOUR)]),
        # The page's background: under the regions, a region of its own.
        obj("Sheet", rect(px, py, *sheet), [image(color="#FFFFFFFF"), {
            "type": "EventTrigger", "onPointerDown": [call("", COMPONENT, "OnPressImg", _ref("Sheet"))]}]),
        obj("Picture", rect(px, py, PAGE_SHOWN, PAGE_SHOWN), children=[
            obj("Regions", stretch(), children=regions),
            obj("Outline", stretch(), [image(page["outline"], raycast=False)]),
        ]),
        obj("Palette", stretch(), children=swatches(entry)),
        *FRAME.buttons(),
        obj("CameraBtn", rect(EDGE, -CAMERA_Y, TOOL, TOOL, anchor=(0, 1)),
            [image("UI/camera"), _press("OnPress_TakeScreenshot")]),
        obj("EraserBtn", rect(EDGE, -ERASER_Y, TOOL, TOOL, anchor=(0, 1)), [image("UI/eraser"), hold], children=[
            obj("Ring", rect(0, 0, RING_SIZE, RING_SIZE), [eraser_ring]),
        ]),
        obj("Flash", stretch(), [image(color="#FFFFFFD9", raycast=False)], active=False),
    ])


def _check_layout(path, entry):
    rows = min(len(entry["palette"]), SWATCH_ROWS)
    columns = (len(entry["palette"]) + SWATCH_ROWS - 1) // SWATCH_ROWS
    grown = SWATCH * 1.1
    if min(SWATCH_STEP) < grown or SWATCH < MIN_TARGET:
        raise ValueError("%s: swatches too small or too close" % path)
    if PALETTE_TOP + (rows - 1) * SWATCH_STEP[1] + grown / 2 > 1080 - 20 or PALETTE_TOP - grown / 2 < EDGE + TOOL / 2:
        raise ValueError("%s: the palette does not fit between the say-again button and the bottom" % path)
    if columns > 2:
        raise ValueError("%s: %d colours need more than two columns" % (path, len(entry["palette"])))
    if LEFT_COLUMN + PAGE_SHOWN + 2 * SHEET_MARGIN + RIGHT_COLUMN > NARROWEST:
        raise ValueError("%s: the page and its columns do not fit a 4:3 screen" % path)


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
        _check_layout(path, entry)
        write(out_dir, path, colouring_template(path, entry, page, assets_dir))
