"""Picture introduction: one picture book per catalogue entry of kind Intro.

A page: the picture on a card in the middle, its name written under it for the grown-up reading along;
the book's own background picture; the back and say-again buttons in the top corners; the next button
(hidden until the picture was pressed and its line said) and, from the second page on, a button back to
the page before; the "which one is …?" panel of the higher levels, hidden until asked.
"""

from activity_frame import (CORNER_BUTTON, MIN_TARGET, NEXT_BUTTON, QUESTION, Frame, background, components, name_of,
                            press, question_panel)
from ui import image, obj, rect, said, stretch, text, write

KINDS = ("Intro",)
COMPONENT = "SimpleIntroduction"
FRAME = Frame(COMPONENT, next="GoNext")  # next turns the page; after the last one it completes

CARD = 660
PICTURE = 540
PICTURE_Y = 60
CAPTION_Y = -360
BACKGROUNDS = 8  # Assets/Images/bg_01 … bg_08: each book keeps one

assert PICTURE >= MIN_TARGET and CORNER_BUTTON >= MIN_TARGET


def page(k, entry_page):
    return obj("Page_%02d" % k, stretch(), children=[
        obj("Card", rect(0, PICTURE_Y, CARD, CARD), [image("UI/card", raycast=False)]),
        obj("Main", rect(0, PICTURE_Y, PICTURE, PICTURE),
            [image(entry_page["mainImg"], preserve_aspect=True), press(COMPONENT, "OnPress_MainImg")]),
        # The book says the page's name as it turns to it.
        obj("Caption", rect(0, CAPTION_Y, 1200, 120),
            said(entry_page["caption"], entry_page["titleSound"], size=80, on_show=False)),
    ])


def intro_template(path, entry, background_number):
    pages = entry["pages"]
    if not pages or len(entry["setRandomMainSpriteColor"]) != len(pages):
        raise ValueError("%s: needs pages and one setRandomMainSpriteColor flag per page" % path)
    book = {
        "type": COMPONENT,
        "setRandomMainSpriteColor": entry["setRandomMainSpriteColor"],
        **FRAME.refs(),
        "prevBtn": {"ref": "PrevBtn"},
        "pagesParent": {"ref": "Pages"},
        "question": {"ref": QUESTION, "component": "PictureQuestion"},
        "titleSoundDelay": 1,
        "onPressTweenDuration": 1,
        "pages": [{"mainImg": {"ref": "Pages/Page_%02d/Main" % k, "component": "Image"},
                   "titleSound": p["titleSound"], "mainImgPressSound": p["mainImgPressSound"]}
                  for k, p in enumerate(pages)],
    }
    prev = rect(130, 130, NEXT_BUTTON, NEXT_BUTTON, anchor=(0, 0))
    prev["scale"] = [-1, 1, 1]  # the next arrow, pointing back
    return obj(name_of(path), {}, components=components(book, entry, FRAME.reprompt(entry)), children=[
        background("Assets/Images/bg_%02d" % background_number),
        obj("Pages", stretch(), children=[page(k, p) for k, p in enumerate(pages)]),
        FRAME.title_button(),
        # Over the page and its say-again button, under the back button: a child can always leave.
        question_panel(entry.get("questionSound"), hide=("Pages", "TitleBtn")),
        FRAME.back_button(),
        obj("PrevBtn", prev, [image("UI/next"), press(COMPONENT, "GoBack")], active=False),
        FRAME.next_button(),
    ])


def generate(catalogue, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    books = sorted(path for path, entry in catalogue["activities"].items() if entry["kind"] in KINDS)
    for number, path in enumerate(books):
        write(out_dir, path, intro_template(path, catalogue["activities"][path], number % BACKGROUNDS + 1))
