"""The picture introductions' part of the catalogue: one activity and one main-menu entry per set."""

KIND = "Intro"
PLACE = (1, 10)  # main-menu row, then order within the row
FREE = {"animals", "fruits", "colours"}


def build(c):
    entries = []
    for sid, title, items in c.S.INTRO_SETS:
        folder = "Pictures/%s/" % sid.capitalize()
        c.activities["Activities/Intro_" + sid] = {
            "kind": KIND, "caption": title,
            "pages": [{"caption": name, "mainImg": folder + iid, "titleSound": c.word(name),
                       "mainImgPressSound": c.line(text)} for iid, name, _src, text in items],
            "setRandomMainSpriteColor": [False] * len(items),
            "hintSound": c.line("Tap the picture!"), "questionSound": c.line("Which one is the")}
    for sid, title, _items in c.S.INTRO_SETS:
        entries.append(c.entry("intro_" + sid, title, free=sid in FREE, activity="Activities/Intro_" + sid))
    return entries
