"""Sort into two baskets: one template per catalogue entry of kind Sort.

A sorting screen: a random background; the picture to sort on a card at the top, which says its name when
pressed; two big baskets below, each with the picture that signs it and a row of places where what was
sorted into it is shown small; the back and say-again buttons in the top corners and the next button,
which starts a new round once everything is sorted.
"""

from activity_frame import CORNER_BUTTON, MIN_TARGET, Frame, background, clip_or_none, components, name_of, press
from ui import image, obj, rect, write

KINDS = ("Sort",)
COMPONENT = "SortingActivity"
FRAME = Frame(COMPONENT, next="RestartActivity")  # next starts a new round

CARD = 320
ITEM = 280
ITEM_Y = 220
BASKET = (330, 270)
BASKET_X = 400
BASKET_Y = -190
BASKET_COLOURS = ("#FFE3E3FF", "#E3F2FFFF")
SIGN = 140
PLACES = 4  # what the hardest level sorts into one basket
PLACE = 62
SIGN_Y = 45
PLACES_Y = -75

assert ITEM >= MIN_TARGET and min(BASKET) >= MIN_TARGET and CORNER_BUTTON >= MIN_TARGET


def basket(g, sign):
    path = "Baskets/Basket_%d" % g
    places = [obj("Place_%d" % k, rect(round((k - (PLACES - 1) / 2) * (PLACE + 12), 2), PLACES_Y, PLACE, PLACE),
                  [image(preserve_aspect=True, raycast=False)], active=False) for k in range(PLACES)]
    return obj("Basket_%d" % g, rect((2 * g - 1) * BASKET_X, BASKET_Y, *BASKET),
               [image("UI/panel", BASKET_COLOURS[g]),
                press(COMPONENT, "OnPress_Basket", {"ref": path, "component": "Transform"})],
               children=[obj("Sign", rect(0, SIGN_Y, SIGN, SIGN), [image(sign, preserve_aspect=True, raycast=False)]),
                         *places])


def sort_template(path, entry):
    content, groups = entry["content"], entry["groupOf"]
    if len(groups) != len(content) or len(entry["names"]) != len(content):
        raise ValueError("%s: every picture needs its basket and its spoken name" % path)
    if len(entry["signs"]) != 2 or len(entry["basketNames"]) != 2:
        raise ValueError("%s: needs two baskets, each with its sign and its spoken name" % path)
    if any(groups.count(g) < PLACES for g in (0, 1)):
        raise ValueError("%s: each basket needs %d pictures to sort" % (path, PLACES))
    activity = {
        "type": COMPONENT,
        "bgImage": {"ref": "Background", "component": "Image"},
        **FRAME.refs(),
        "item": {"ref": "Item/Picture", "component": "Image"},
        "baskets": [{"ref": "Baskets/Basket_%d" % g, "component": "Image"} for g in (0, 1)],
        "places": [{"ref": "Baskets/Basket_%d/Place_%d" % (g, k), "component": "Image"}
                   for g in (0, 1) for k in range(PLACES)],
        "content": content,
        "groupOf": groups,
        "names": entry["names"],
        "basketNames": entry["basketNames"],
        "titleSoundDelay": 1,
        "successSoundDelay": 1,
        "titleSound": clip_or_none(entry["titleSound"]),
        "successSound": clip_or_none(entry["successSound"]),
    }
    return obj(name_of(path), {}, components=components(activity, entry, FRAME.reprompt(entry)), children=[
        background(),
        obj("Item", rect(0, ITEM_Y, CARD, CARD), [image("UI/card", raycast=False)], children=[
            obj("Picture", rect(0, 0, ITEM, ITEM), [image(preserve_aspect=True), press(COMPONENT, "OnPress_Item")]),
        ]),
        obj("Baskets", rect(0, 0, 1920, 1080), children=[basket(g, entry["signs"][g]) for g in (0, 1)]),
        *FRAME.buttons(),
    ])


def generate(catalogue, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    for path, entry in sorted(catalogue["activities"].items()):
        if entry["kind"] in KINDS:
            write(out_dir, path, sort_template(path, entry))
