"""Find the pairs: one template per catalogue entry of kind Pairs.

A table of cards face down on a random background (the activity deals as many as the kind's level asks
for and hides the rest); a card is a big button whose face, a picture on a white card, shows while it is
turned; the back and say-again buttons in the top corners and the next button, which deals again once
every pair is found.
"""

from activity_frame import CORNER_BUTTON, MIN_TARGET, Frame, background, clip_or_none, components, name_of, press
from ui import image, obj, rect, stretch, write

KINDS = ("Pairs",)
COMPONENT = "PairsActivity"
FRAME = Frame(COMPONENT, next="RestartActivity")  # next deals again

SLOTS = 12  # the hardest level's cards
CARD = 230
FACE = 190
BACK_COLOUR = "#5DA9E9FF"

assert FACE >= MIN_TARGET and CORNER_BUTTON >= MIN_TARGET


def card(k):
    path = "Cards/Card_%d" % k
    return obj("Card_%d" % k, rect(0, 0, CARD, CARD),
               [image("UI/card", BACK_COLOUR), press(COMPONENT, "OnPress_Card", {"ref": path, "component": "Transform"})],
               children=[obj("Face", rect(0, 0, FACE, FACE), [image(preserve_aspect=True, raycast=False)],
                             active=False)], active=False)


def pairs_template(path, entry):
    if len(entry["content"]) < SLOTS // 2 or len(entry["names"]) != len(entry["content"]):
        raise ValueError("%s: needs %d pictures, each with its spoken name" % (path, SLOTS // 2))
    if len(set(entry["content"])) != len(entry["content"]):
        raise ValueError("%s: a picture stands twice in the set" % path)
    activity = {
        "type": COMPONENT,
        "bgImage": {"ref": "Background", "component": "Image"},
        **FRAME.refs(),
        "cards": [{"ref": "Cards/Card_%d" % k, "component": "Image"} for k in range(SLOTS)],
        "faces": [{"ref": "Cards/Card_%d/Face" % k, "component": "Image"} for k in range(SLOTS)],
        "content": entry["content"],
        "names": entry["names"],
        "titleSoundDelay": 1,
        "successSoundDelay": 1,
        "titleSound": clip_or_none(entry["titleSound"]),
        "successSound": clip_or_none(entry["successSound"]),
    }
    return obj(name_of(path), {}, components=components(activity, entry, FRAME.reprompt(entry)), children=[
        background(),
        obj("Cards", stretch(), children=[card(k) for k in range(SLOTS)]),
        *FRAME.buttons(),
    ])


def generate(catalogue, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    for path, entry in sorted(catalogue["activities"].items()):
        if entry["kind"] in KINDS:
            write(out_dir, path, pairs_template(path, entry))
