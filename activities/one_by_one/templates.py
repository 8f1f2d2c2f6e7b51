"""Narrated reveals: one template per catalogue entry of kind Reveal. Same catalogue, same bytes.

A reveal screen: the pictures side by side, at most four to a row and scaled down together only where a
row would not fit a 4:3 screen ("row"), or all at one place, drawn in order ("stack": the rainbow's
bands), dimmed until their turn; the play button under them (it starts
the reveal, and replays it once it is over), the back button top left and the next button bottom right,
hidden until the end line has been said; the panel of pictures to put in order (higher levels), hidden
until asked. OneByOneAnimation sits on the play button.
"""

import os

from activity_frame import CANVAS_W, CORNER_BUTTON, QUESTION_SHADE, SORTING_ORDER, Frame, clip_or_none, name_of, offset
from paint import png_size
from ui import button, call, canvas, image, obj, rect, stretch, text, write

KINDS = ("Reveal",)

COMPONENT = "OneByOneAnimation"
# No say-again button; the idle re-prompt pulses the play button.
FRAME = Frame(COMPONENT, title=None, hint="PlayBtn")
BACKGROUND_COLOUR = "#EAF4FFFF"
PICTURES_Y = 450  # canvas y of the pictures' centre
NARROWEST = 1440  # canvas units across a 4:3 screen: every picture must show there
ROW_MARGIN = 40   # at least this much free at either side of a row
ROW_GAP_MAX = 90
ROW_GAP_MIN = 20
ROW_LENGTH = 4    # pictures in a row at most; more go on further rows
ROW_SPACING = 40  # between rows
PLAY_SIZE = 200
PLAY_Y = 930


def placements(layout, sizes):
    """Canvas centre and drawn size (x, y, w, h) of each picture, in order: left to right, row by row."""
    if layout == "stack":
        return [(CANVAS_W / 2, PICTURES_Y, w, h) for w, h in sizes]
    if layout != "row":
        raise ValueError("unknown layout %r" % layout)
    rows = [sizes[i:i + ROW_LENGTH] for i in range(0, len(sizes), ROW_LENGTH)]
    room = NARROWEST - 2 * ROW_MARGIN
    # One scale for all, so that the pictures of a reveal keep their sizes to each other.
    scale = min([1.0] + [(room - ROW_GAP_MIN * (len(r) - 1)) / sum(w for w, _h in r) for r in rows])
    heights = [max(h for _w, h in r) * scale for r in rows]
    y = PICTURES_Y - (sum(heights) + ROW_SPACING * (len(rows) - 1)) / 2
    out = []
    for r, height in zip(rows, heights):
        widths = sum(w for w, _h in r) * scale
        gap = min(ROW_GAP_MAX, (room - widths) / (len(r) - 1)) if len(r) > 1 else 0
        x = (CANVAS_W - widths - gap * (len(r) - 1)) / 2
        for w, h in r:
            out.append((x + w * scale / 2, y + height / 2, round(w * scale, 2), round(h * scale, 2)))
            x += w * scale + gap
        y += height + ROW_SPACING
    if out:
        top = min(cy - h / 2 for _x, cy, _w, h in out)
        bottom = max(cy + h / 2 for _x, cy, _w, h in out)
        if top < 40 or bottom > PLAY_Y - PLAY_SIZE / 2 - 20:
            raise ValueError("the pictures do not fit between the top and the play button")
    return out


ORDER = "Order"
ORDER_PLACES = 3
ORDER_CARD = 340     # a slot's or card's frame; the picture inside is smaller
ORDER_PICTURE = 260
ORDER_STEP = 420     # between neighbouring frames
SLOTS_Y, CARDS_Y = 300, 650  # canvas y of the rows' centres: the cards clear of the play button


def order_panel(entry):
    """"Put them in order" (PictureOrder), hidden until asked: numbered slots above, the mixed-up pictures
    on cards under them, each card taking a tap or a drag; a shade takes every press meant for the screen
    under it, and its say-again button sits in the top right corner."""
    def frame(name, y, components, children):
        return obj(name, rect(*offset(CANVAS_W / 2, y), ORDER_CARD, ORDER_CARD), components, children=children)

    def picture(active=True):
        return obj("Picture", rect(0, 0, ORDER_PICTURE, ORDER_PICTURE),
                   [image(preserve_aspect=True, raycast=False)], active=active)

    slots = [frame("Slot_%d" % k, SLOTS_Y, [image("UI/card", "#FFFFFFB0", raycast=False)], [
        obj("Number", rect(0, 0, ORDER_PICTURE, ORDER_PICTURE), [text(str(k + 1), size=160, color="#B8C4D6FF")]),
        picture(active=False)]) for k in range(ORDER_PLACES)]
    cards = [frame("Card_%d" % k, CARDS_Y, [
        image("UI/card"), button([call(ORDER, "PictureOrder", "OnPress_Card", k)]),
        {"type": "EventTrigger", "onBeginDrag": [call(ORDER, "PictureOrder", "OnBeginDrag_Card", k)],
         "onEndDrag": [call(ORDER, "PictureOrder", "OnEndDrag_Card")]}], [picture()]) for k in range(ORDER_PLACES)]
    order = {"type": "PictureOrder", "prompt": clip_or_none(entry.get("orderSound")),
             "slots": [{"ref": "%s/Slots/Slot_%d/Picture" % (ORDER, k), "component": "Image"} for k in range(ORDER_PLACES)],
             "cards": [{"ref": "%s/Cards/Card_%d/Picture" % (ORDER, k), "component": "Image"} for k in range(ORDER_PLACES)],
             "dropDistance": ORDER_CARD * 0.65, "step": ORDER_STEP}
    return obj(ORDER, stretch(), [image(color=QUESTION_SHADE), order], children=[
        obj("Slots", stretch(), children=slots),
        obj("Cards", stretch(), children=cards),
        obj("SayAgain", rect(-110, -110, CORNER_BUTTON, CORNER_BUTTON, anchor=(1, 1)),
            [image("UI/speaker"), button([call(ORDER, "PictureOrder", "SayRequest")])]),
    ], active=False)


def _on_play_button(method):
    """A press calling `method` of the reveal, which sits on the play button."""
    return button([call("PlayBtn", COMPONENT, method)])


def reveal_template(path, entry, sizes):
    pictures = []
    for k, (item, (cx, cy, w, h)) in enumerate(zip(entry["objects"], placements(entry["layout"], sizes))):
        pictures.append(obj("Object_%02d" % (k + 1), rect(*offset(cx, cy), w, h), [image(item["img"], raycast=False)]))
    reveal = {
        "type": COMPONENT,
        "objectsParent": {"ref": "Objects", "component": "Transform"},
        "disableObjectColor": entry["disableObjectColor"],
        "startSound": entry["startSound"] or None,
        "endSound": entry["endSound"] or None,
        "objectsSound": [item["sound"] for item in entry["objects"]],
        "afterStartSoundDelay": 0.5,
        "objectsInbetweenSoundDelay": 0.5,
        "beforeEndSoundDelay": 0.5,
        "order": {"ref": ORDER, "component": "PictureOrder"},
        **FRAME.refs(),
    }
    # The shared corner buttons, calling the reveal on the play button instead of the root.
    back = FRAME.back_button()
    back["components"][1] = _on_play_button("EndActivity")
    nxt = FRAME.next_button()
    nxt["components"][1] = _on_play_button("CompleteActivity")
    # Says "press play" again while the play button can still be pressed.
    root = [canvas(SORTING_ORDER), FRAME.reprompt(entry)]
    if entry.get("nextActivity"):
        root.append({"type": "NextActivityHandler", "nextActivity": entry["nextActivity"]})
    return obj(name_of(path), {}, components=root, children=[
        obj("Background", stretch(), [image(color=BACKGROUND_COLOUR)]),
        obj("Objects", stretch(), children=pictures),
        obj("PlayBtn", rect(*offset(CANVAS_W / 2, PLAY_Y), PLAY_SIZE, PLAY_SIZE),
            [image("UI/play"), _on_play_button("StartAnimation"), reveal]),
        # Over the pictures and the play button, under the back button: a child can always leave.
        order_panel(entry),
        back,
        nxt,
    ])


def generate(catalogue, assets_dir, out_dir=None):
    """Reads the pictures' sizes under `assets_dir` and writes there, or under `out_dir` when given."""
    out_dir = out_dir or assets_dir
    for path, entry in catalogue["activities"].items():
        if entry["kind"] not in KINDS:
            continue
        sizes = [png_size(assets_dir, item["img"]) for item in entry["objects"]]
        try:
            write(out_dir, path, reveal_template(path, entry, sizes))
        except ValueError as e:
            raise ValueError("%s: %s" % (path, e)) from None
