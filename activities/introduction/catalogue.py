"""The picture introductions' part of the catalogue: one activity and one main-menu entry per set of
INTRO_SETS, and the shelves of further books, each a sub-menu of books."""

KIND = "Intro"
PLACE = (1, 10)  # main-menu row, then order within the row
SUBJECT = "world"
FREE = {"animals", "fruits", "colours", "animal_books", "things_books"}
ART = {"colours", "shapes", "music"}


def _book(c, path, title, pages):
    c.activities[path] = {
        "kind": KIND, "caption": title,
        "pages": [{"caption": name, "mainImg": img, "titleSound": c.word(name), "mainImgPressSound": c.line(text)}
                  for img, name, text in pages],
        "setRandomMainSpriteColor": [False] * len(pages),
        "hintSound": c.line("Tap the picture!"), "questionSound": c.line("Which one is the")}


def build(c):
    S = c.S
    entries = []
    for sid, title, items in S.INTRO_SETS:
        folder = "Pictures/%s/" % sid.capitalize()
        _book(c, "Activities/Intro_" + sid, title, [(folder + iid, name, text) for iid, name, _src, text in items])
    for sid, title, _items in S.INTRO_SETS:
        entries.append(c.entry("intro_" + sid, title, free=sid in FREE, activity="Activities/Intro_" + sid,
                               subject="art" if sid in ART else None))
    for shelf, shelf_title, _icon, subject, books in S.BOOK_SHELVES:
        names, voices, sprites, templates = [], [], [], []
        for bid, title, _cell, items in books:
            _book(c, "Activities/Intro_" + bid, title,
                  [(S.thing_picture(iid), name, text) for iid, name, _src, text in items])
            names.append(title)
            voices.append(c.word(title))
            sprites.append("UI/Buttons/book_" + bid)
            templates.append("Intro_" + bid)
        c.sub_menus["SubMenus/" + shelf] = c.sub_menu(shelf_title, c.v("Titles", shelf_title), "UI/Buttons/" + shelf,
                                                      names, voices, sprites, templates, "intro")
        entries.append(c.entry(shelf, shelf_title, free=shelf in FREE, subMenu="SubMenus/" + shelf, subject=subject))
    return entries
