"""Missing-item quiz: one template per catalogue entry of kind Missing.

A quiz screen: a random background; at the top, the item before the gap, the gap and the item after it,
each on a card; below, a light tray with the options the child drags into the gap (pointer down picks an
option up, pointer up drops it); the back and say-again buttons in the top corners and the next button,
which asks a new question once the answer was found.
"""

from activity_frame import CORNER_BUTTON, MIN_TARGET, Frame, background, clip_or_none, components, name_of
from ui import call, image, obj, rect, write

KINDS = ("Missing",)
COMPONENT = "MissingItemRandomActivity"
FRAME = Frame(COMPONENT, next="RestartActivity")  # next asks a new question

CARD = 320  # the cards of the row and the gap
ITEM = 280  # a picture on its card, and an option
COLUMN = 420  # distance between the row's places, and between the options
ROW_Y = 170
OPTIONS_Y = -290
TRAY = (1380, 380)
TRAY_COLOUR = "#FFFFFFB0"
OPTIONS_SPAN = 1080  # the most between the outer options' centres, inside the tray

assert ITEM >= MIN_TARGET and CORNER_BUTTON >= MIN_TARGET
# An option merely touched where it rests must not count as a drop into the gap (300 units).
assert ROW_Y - OPTIONS_Y > 300
# Four options fit the tray.
assert OPTIONS_SPAN + ITEM <= TRAY[0]


def _option_x(k, count):
    return round((k - (count - 1) / 2) * COLUMN, 2)


def option(k, count):
    path = "Options/Option_%d" % k
    trigger = {"type": "EventTrigger",
               "onPointerDown": [call("", COMPONENT, "OnPress_Options", {"ref": path, "component": "Transform"})],
               "onPointerUp": [call("", COMPONENT, "OnRelease_Options")]}
    return obj("Option_%d" % k, rect(_option_x(k, count), OPTIONS_Y, ITEM, ITEM),
               [image(preserve_aspect=True), trigger])




def level_options(entry):
    """Options shown at each level: one fewer than the entry's count, its count, one more."""
    middle = entry["options"]
    return [max(2, middle - 1), middle, middle + 1]


def quiz_template(path, entry):
    levels = level_options(entry)
    count = max(levels)
    if entry["options"] < 2 or len(entry["content"]) < max(count + 1, 4):
        raise ValueError("%s: too few options or items for a question" % path)
    if len(entry["buttonSounds"]) != len(entry["content"]):
        raise ValueError("%s: every item needs its spoken name" % path)
    if len(set(entry["content"])) != len(entry["content"]):
        raise ValueError("%s: an item stands twice in the sequence" % path)
    quiz = {
        "type": COMPONENT,
        "bgImage": {"ref": "Background", "component": "Image"},
        **FRAME.refs(),
        "ansPos": {"ref": "Row/Gap", "component": "Transform"},
        "ansPos2": {"ref": "Row/Gap2", "component": "Transform"},
        "levelOptions": levels,
        "column": COLUMN,
        "optionsSpan": OPTIONS_SPAN,
        "firstItem": {"ref": "Row/First/Item", "component": "Image"},
        "secondItem": {"ref": "Row/Second/Item", "component": "Image"},
        "options": [{"ref": "Options/Option_%d" % k, "component": "Image"} for k in range(count)],
        "content": entry["content"],
        "titleSoundDelay": 1,
        "successSoundDelay": 1,
        "titleSound": clip_or_none(entry["titleSound"]),
        "buttonSounds": entry["buttonSounds"],
        "successSound": clip_or_none(entry["successSound"]),
    }

    def card(name, x, children=None, sprite="UI/card"):
        return obj(name, rect(x, ROW_Y, CARD, CARD), [image(sprite, raycast=False)], children=children)

    def item():
        return [obj("Item", rect(0, 0, ITEM, ITEM), [image(preserve_aspect=True, raycast=False)])]

    return obj(name_of(path), {}, components=components(quiz, entry, FRAME.reprompt(entry)), children=[
        background(),
        obj("Row", rect(0, 0, 1920, 1080), children=[
            card("First", -COLUMN, item()),
            card("Gap", 0, sprite="UI/gap"),
            # The top level's second gap; the screen places the row for the level it plays.
            obj("Gap2", rect(COLUMN / 2, ROW_Y, CARD, CARD), [image("UI/gap", raycast=False)], active=False),
            card("Second", COLUMN, item()),
        ]),
        obj("Tray", rect(0, OPTIONS_Y, *TRAY), [image("UI/panel", TRAY_COLOUR, raycast=False)]),
        # Last of the pictures, so that a carried option passes over the row and the gap.
        obj("Options", rect(0, 0, 1920, 1080), children=[option(k, count) for k in range(count)]),
        *FRAME.buttons(),
    ])


def generate(catalogue, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    for path, entry in sorted(catalogue["activities"].items()):
        if entry["kind"] in KINDS:
            write(out_dir, path, quiz_template(path, entry))
