"""Count them: one template per catalogue entry of kind Count.

A counting screen: a random background; the things to count in rows in the middle (the activity lays out
as many as it asks for and hides the rest), each a big button that shows its number once counted; below,
a light tray with the three numbers to choose from, shown once every thing is counted; the back and
say-again buttons in the top corners and the next button, which asks a new question once the child has
picked the right number.
"""

from activity_frame import CORNER_BUTTON, MIN_TARGET, Frame, background, clip_or_none, components, name_of, press
from ui import image, obj, rect, stretch, text, write

KINDS = ("Count",)
COMPONENT = "CountingActivity"
FRAME = Frame(COMPONENT, next="RestartActivity")  # next asks a new question

SLOTS = 20  # the most the hardest level asks for
# A thing to count and a number to pick: 120 pixels even where the canvas is drawn smallest (1024x768,
# a 1920-unit-wide canvas on 1024 pixels).
ITEM = 225
CHOICE = 225
CHOICE_X = 300
CHOICE_Y = -405
TRAY = (1000, 240)
TRAY_COLOUR = "#FFFFFFB0"
MARK_COLOUR = "#D62828FF"

assert ITEM >= MIN_TARGET and CHOICE >= MIN_TARGET and CORNER_BUTTON >= MIN_TARGET


def item(k, picture):
    path = "Items/Item_%d" % k
    return obj("Item_%d" % k, rect(0, 0, ITEM, ITEM),
               [image(picture, preserve_aspect=True),
                press(COMPONENT, "OnPress_Item", {"ref": path, "component": "Transform"})],
               children=[obj("Mark", rect(0, 0, ITEM, ITEM), [text("", 110, MARK_COLOUR)])], active=False)


def choice(k):
    path = "Choices/Choice_%d" % k
    return obj("Choice_%d" % k, rect((k - 1) * CHOICE_X, CHOICE_Y, CHOICE, CHOICE),
               [image(preserve_aspect=True),
                press(COMPONENT, "OnPress_Choice", {"ref": path, "component": "Transform"})])


def count_template(path, entry):
    if len(entry["numbers"]) != SLOTS or len(entry["numberSounds"]) != SLOTS:
        raise ValueError("%s: needs the pictures and the spoken names of the numbers 1 to %d" % (path, SLOTS))
    activity = {
        "type": COMPONENT,
        "bgImage": {"ref": "Background", "component": "Image"},
        **FRAME.refs(),
        "items": [{"ref": "Items/Item_%d" % k, "component": "Image"} for k in range(SLOTS)],
        "marks": [{"ref": "Items/Item_%d/Mark" % k, "component": "Text"} for k in range(SLOTS)],
        "choicesPanel": {"ref": "Choices"},
        "choices": [{"ref": "Choices/Choice_%d" % k, "component": "Image"} for k in range(3)],
        "numbers": entry["numbers"],
        "numberSounds": entry["numberSounds"],
        "titleSoundDelay": 1,
        "successSoundDelay": 1,
        "titleSound": clip_or_none(entry["titleSound"]),
        "hintSound": clip_or_none(entry["hintSound"]),
        "questionSound": clip_or_none(entry["questionSound"]),
        "successSound": clip_or_none(entry["successSound"]),
    }
    return obj(name_of(path), {}, components=components(activity, entry, FRAME.reprompt(entry)), children=[
        background(),
        obj("Items", stretch(), children=[item(k, entry["item"]) for k in range(SLOTS)]),
        obj("Choices", stretch(), children=[
            obj("Tray", rect(0, CHOICE_Y, *TRAY), [image("UI/panel", TRAY_COLOUR, raycast=False)]),
            *[choice(k) for k in range(3)],
        ], active=False),
        *FRAME.buttons(),
    ])


def generate(catalogue, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    for path, entry in sorted(catalogue["activities"].items()):
        if entry["kind"] in KINDS:
            write(out_dir, path, count_template(path, entry))
