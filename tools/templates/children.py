"""The children's screens: the picker a child meets at the start when the family has more than one child
(big animal avatars, each saying its animal's word, with the typed name under it for the grown-up), and
the grown-ups' "Children" dialog (add, rename, change the animal, remove), opened behind the gate.

Paths in references and calls are from the template's root.
"""

from dialogs import close_button, labelled, panel
from menus import GROWN_UP_TINT, INK, PANEL, check_sprites, picture_button, ref, shade
from ui import call, canvas, image, obj, rect, stretch, text, write

SLOTS = 4
FIRST_ANIMAL = "Pictures/Animals/lion"


def picker():
    """Four avatar slots in a row; the screen shows as many as there are children, centred."""
    p = lambda slot: [call("", "ChildPickerListner", "OnPress_Child", slot)]  # noqa: E731
    slots = []
    for i in range(SLOTS):
        slots.append(obj("Child%d" % i, rect(-570 + 380 * i, -20, 340, 440), children=[
            picture_button("Avatar", rect(0, 40, 320, 320), FIRST_ANIMAL, p(i), focus_first=(i == 0)),
            obj("Name", rect(0, -175, 370, 80), [text("", 40, INK)]),
        ]))
    return obj("ChildPicker", components=[canvas(700), {
        "type": "ChildPickerListner",
        "slots": [ref("Row/Child%d" % i) for i in range(SLOTS)],
        "avatars": [{"ref": "Row/Child%d/Avatar" % i, "component": "Image"} for i in range(SLOTS)],
        "names": [{"ref": "Row/Child%d/Name" % i, "component": "Text"} for i in range(SLOTS)]}], children=[
        obj("Background", stretch(), [image("Assets/Images/bg_03")]),
        obj("Owl", rect(0, 290, 200, 200), [image("UI/Characters/owl", raycast=False, preserve_aspect=True)]),
        obj("Row", rect(0, -40, 1560, 460), children=slots),
    ])


def child_button():
    """The main menu's way back to the picker: the current child's animal at the top bar's left."""
    return obj("Child", rect(85, 0, 150, 170, anchor=(0, 0.5)), [{
        "type": "ChildButtonListner", "button": ref("Avatar"),
        "avatar": {"ref": "Avatar", "component": "Image"}}], children=[
        picture_button("Avatar", rect(0, 0, 130, 130), FIRST_ANIMAL,
                       [call("", "ChildButtonListner", "OnPress_Picker")]),
    ])


def children_dialog():
    c = lambda m, arg=None: [call("", "ChildrenEventListner", m, arg)]  # noqa: E731
    rows = []
    for i in range(SLOTS):
        rows.append(obj("Row%d" % i, rect(0, 250 - 150 * i, 1160, 140), [image("UI/panel", "#FFFFFFAA", raycast=False)],
                        children=[
            picture_button("Animal", rect(90, 0, 120, 120, anchor=(0, 0.5)), FIRST_ANIMAL, c("OnPress_Animal", i)),
            obj("Name", rect(180, 0, 480, 80, anchor=(0, 0.5), pivot=(0, 0.5)), [text("", 48, INK, "MiddleLeft")]),
            labelled("Rename", 300, 0, "UI/name", "Rename", c("OnPress_Rename", i), size=80, label_width=160),
            labelled("Remove", 470, 0, "UI/close", "Remove", c("OnPress_Remove", i), size=80, label_width=160),
        ]))
    name_field = obj("Field", rect(0, 40, 900, 120), [
        image("UI/panel", "#FFFFFFFF"),
        {"type": "InputField", "textComponent": {"ref": "Entry/Panel/Field/Label", "component": "Text"},
         "placeholder": {"ref": "Entry/Panel/Field/Placeholder", "component": "Text"}}], children=[
        obj("Placeholder", stretch(30, 0, 30, 0), [text("Type the child's name", 48, "#9AA0A8FF", "MiddleLeft")]),
        obj("Label", stretch(30, 0, 30, 0), [text("", 56, INK, "MiddleLeft")]),
    ])
    # The name entry and the question before a removal take the list's place while they are open.
    entry = obj("Entry", stretch(), active=False, children=[shade(), panel(1320, 620, [
        obj("Title", rect(0, 210, 1000, 100), [text("The child's name", 64, INK)]),
        name_field,
        labelled("Save", 0, -190, "UI/next", "Save", c("OnPress_SaveName"), size=140),
        close_button("ChildrenEventListner", "OnPress_CloseEntry"),
    ], y=105)])
    sure = obj("Sure", stretch(), active=False, children=[shade(), panel(1320, 620, [
        obj("Title", rect(0, 200, 1200, 100), [text("", 56, INK)]),
        obj("Message", rect(0, 70, 1200, 120),
            [text("The child's stickers and games are kept on this device, but no longer shown.", 40, INK)]),
        labelled("No", -220, -170, "UI/close", "No, keep", c("OnPress_KeepChild"), size=140),
        labelled("Yes", 220, -170, "UI/next", "Yes, remove", c("OnPress_RemoveChild"), size=140),
    ], y=105)])
    return obj("Children", components=[canvas(400), {
        "type": "ChildrenEventListner",
        "rows": [ref("Panel/Rows/Row%d" % i) for i in range(SLOTS)],
        "animals": [{"ref": "Panel/Rows/Row%d/Animal" % i, "component": "Image"} for i in range(SLOTS)],
        "names": [{"ref": "Panel/Rows/Row%d/Name" % i, "component": "Text"} for i in range(SLOTS)],
        "removeBtns": [ref("Panel/Rows/Row%d/Remove" % i) for i in range(SLOTS)],
        "addBtn": ref("Panel/Add"),
        "list": ref("Panel"),
        "entry": ref("Entry"),
        "field": {"ref": "Entry/Panel/Field", "component": "InputField"},
        "sure": ref("Sure"),
        "sureTxt": {"ref": "Sure/Panel/Title", "component": "Text"}}], children=[
        obj("Background", stretch(), [image(color="#2E2A4DE6")]),
        obj("Panel", rect(0, -55, 1320, 940), [image("UI/panel", GROWN_UP_TINT)], children=[
            obj("Title", rect(0, -70, 1000, 100, anchor=(0.5, 1)), [text("Children", 68, INK)]),
            obj("Rows", rect(0, 0, 1160, 640), children=rows),
            labelled("Add", 0, -350, "UI/grown_ups", "Add a child", c("OnPress_Add"), size=100, label_width=300),
            close_button("ChildrenEventListner", "OnPress_Close"),
        ]),
        entry,
        sure,
    ])


def generate(cat, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    files = [
        ("Menues/ChildPicker", picker()),
        ("Menues/ChildButton", child_button()),
        ("Menues/Children", children_dialog()),
    ]
    for path, data in files:
        check_sprites(assets_dir, data, out_dir)
        write(out_dir, path, data)
