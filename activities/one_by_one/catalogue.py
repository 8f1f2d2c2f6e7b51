"""The one-by-one reveals' part of the catalogue: one activity per reveal; the first four are main-menu
entries, the others stand in one sub-menu of stories."""

KIND = "Reveal"
PLACE = (2, 30)  # main-menu row, then order within the row
SUBJECT = "world"
FREE = {"rainbow"}


def _reveal(c, rid, caption, start, items, end, layout):
    folder = "Pictures/%s/" % rid.capitalize()
    c.activities["Activities/Reveal_" + rid] = {
        "kind": KIND, "caption": caption, "startSound": c.line(start), "endSound": c.line(end),
        "hintSound": c.line("Press play to start!"), "orderSound": c.line("Put them in the order they came!"),
        "layout": layout,
        "disableObjectColor": [0.25, 0.25, 0.3, 0.35],
        "objects": [{"caption": text, "img": folder + iid, "sound": c.line(text)} for iid, text, _src in items]}


def build(c):
    for rid, caption, start, items, end in c.S.REVEALS:
        _reveal(c, rid, caption, start, items, end, "stack" if rid == "rainbow" else "row")
    entries = [c.entry("reveal_" + rid, caption, free=rid in FREE, activity="Activities/Reveal_" + rid,
                       subject="art" if rid == "rainbow" else None) for rid, caption, *_r in c.S.REVEALS]
    names, voices, sprites, templates = [], [], [], []
    for rid, caption, _subject, start, items, end in c.S.MORE_REVEALS:
        _reveal(c, rid, caption, start, items, end, "row")
        names.append(caption)
        voices.append(c.word(caption))
        sprites.append("UI/Buttons/reveal_" + rid)
        templates.append("Reveal_" + rid)
    c.sub_menus["SubMenus/stories"] = c.sub_menu("How It Happens", c.v("Titles", "How it happens"),
                                                 "UI/Buttons/stories", names, voices, sprites, templates, "reveal")
    # In the middle row, with the books: the rows stay even, and every column costs the menu its cells.
    entries.append(c.entry("stories", "How It Happens", free="stories" in FREE, subMenu="SubMenus/stories", row=1))
    return entries
