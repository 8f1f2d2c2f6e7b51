"""Scroll introduction: one strip of picture buttons per catalogue entry of kind Scroll.

A strip: the pictures on cards in a row that the child drags along, each with its name written under it
for the grown-up reading along. It starts at its left end with pictures across the whole screen (a narrow
margin at each end), and ends with the last picture at the right edge. A press says the picture's name;
then the strip slides on by one item; after the last item's name, praise, a sticker and the next button
(bottom right). Back and say-again buttons in the top corners; the "can you find …?" panel of the higher
levels, hidden until asked.
"""

from activity_frame import (CANVAS_W, CORNER_BUTTON, MIN_TARGET, QUESTION, Frame, background, components, name_of,
                            question_panel)
from ui import button, call, image, obj, rect, spoken, text, write

KINDS = ("Scroll",)
COMPONENT = "ScrollIntroductionActivity"
FRAME = Frame(COMPONENT)

ITEM = 700  # one item's width along the strip: the slide step
ITEM_H = 760
CARD = 560
PICTURE = 460
PAD = 40  # a margin at each end of the strip
STRIP_Y = -30

assert PICTURE >= MIN_TARGET and CORNER_BUTTON >= MIN_TARGET


def _left(x, y, w, h):
    return rect(x, y, w, h, anchor=(0, 0.5))


def item(k, entry_item):
    path = "Scroll/Viewport/Content/Item_%02d" % k
    return obj("Item_%02d" % k, _left(PAD + k * ITEM + ITEM / 2, 0, ITEM, ITEM_H), [
        image(color="#FFFFFF00"),
        button([call("", COMPONENT, "OnPress_Img", {"ref": path, "component": "Transform"})]),
    ], children=[
        obj("Card", rect(0, 60, CARD, CARD), [image("UI/card", raycast=False)]),
        # Said by the strip as the item comes and by the item's press, which a touch on it is.
        obj("Caption", rect(0, -300, ITEM - 40, 110),
            [text(entry_item["caption"], size=64), spoken(entry_item["caption"], entry_item["sound"], on_show=False)]),
        # The picture is the item's last child: the press pulses it.
        obj("Picture", rect(0, 60, PICTURE, PICTURE), [image(entry_item["img"], preserve_aspect=True,
                                                             raycast=False)]),
    ])


def scroll_template(path, entry):
    items = entry["items"]
    if not items:
        raise ValueError("%s: has nothing to show" % path)
    strip = {
        "type": COMPONENT,
        "bgImage": {"ref": "Background", "component": "Image"},
        "scrollContent": {"ref": "Scroll/Viewport/Content", "component": "Transform"},
        "extraElementsInScrollContent": 1,
        "autoScrollOffset": ITEM,
        "titleSoundDelay": 1,
        "onPressTweenDuration": 1,
        "titleSound": entry["titleSound"],
        "buttonSounds": [i["sound"] for i in items],
        "itemNames": [i["name"] for i in items],
        "question": {"ref": QUESTION, "component": "PictureQuestion"},
        **FRAME.refs(),
    }
    width = 2 * PAD + len(items) * ITEM
    content = {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "anchoredPosition": [0, 0],
               "sizeDelta": [width, 0]}
    return obj(name_of(path), {}, components=components(strip, entry, FRAME.reprompt(entry)), children=[
        background(),
        obj("Scroll", rect(0, STRIP_Y, CANVAS_W, ITEM_H), [
            image(color="#FFFFFF00"),
            {"type": "ScrollRect", "content": {"ref": "Scroll/Viewport/Content"},
             "viewport": {"ref": "Scroll/Viewport"}, "horizontal": True, "vertical": False,
             "movementType": "Elastic"},
        ], children=[
            obj("Viewport", rect(0, 0, CANVAS_W, ITEM_H), [image(color="#FFFFFF01"), {"type": "Mask"}], children=[
                obj("Content", content, children=[obj("Start", _left(PAD / 2, 0, PAD, ITEM_H))]
                    + [item(k, i) for k, i in enumerate(items)]),
            ]),
        ]),
        FRAME.title_button(),
        # Over the strip and its say-again button, under the back button: a child can always leave.
        question_panel(entry.get("questionSound"), hide=("Scroll", "TitleBtn")),
        FRAME.back_button(),
        FRAME.next_button(),
    ])


def generate(catalogue, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    for path, entry in sorted(catalogue["activities"].items()):
        if entry["kind"] in KINDS:
            write(out_dir, path, scroll_template(path, entry))
