"""Colouring's part of the catalogue: one activity per page with its page file (Colouring/<id>/page), and
the sub-menus of pages: the first eight, then the others from the fewest regions to the most, the
simple ones (SIMPLE_REGIONS or fewer) in one sub-menu and the detailed ones in another."""

KIND = "Colour"
PLACE = (2, 20)  # main-menu row, then order within the row
SUBJECT = "art"
FREE = {"colouring", "colouring_easy"}
SHELVES = [("colouring", "Colouring", "Colouring"), ("colouring_easy", "Easy Colouring", "Easy colouring"),
           ("colouring_more", "More Colouring", "More colouring")]


def build(c):
    S = c.S
    palette = ["#%02x%02x%02x" % rgb for _name, rgb in S.PALETTE]
    palette_voices = [c.word(name) for name, _rgb in S.PALETTE]
    shelves = {sid: [] for sid, _t, _s in SHELVES}
    pages = list(zip(S.COLOURING, c.colouring_pages))
    for k, ((pid, caption, _code, title), page) in enumerate(pages):
        page_path = "Colouring/%s/page" % pid
        c.files[page_path] = {"id": pid, "caption": caption, "size": [c.colouring.PAGE_PX, c.colouring.PAGE_PX],
                              "regions": page["regions"], "outline": page["outline"]}
        c.activities["Activities/Colour_" + pid] = {
            "kind": KIND, "caption": caption, "titleSound": c.v("Titles", title),
            "hintSound": c.line(S.COLOURING_HINT), "page": page_path, "palette": palette,
            "paletteSounds": palette_voices, "cameraSound": "Audio/Sfx/camera"}
        if k < S.FIRST_COLOURING_PAGES:
            shelves["colouring"].append((k, 0, pid, caption))
        else:
            n = len(page["regions"])
            shelves["colouring_easy" if n <= S.SIMPLE_REGIONS else "colouring_more"].append((k, n, pid, caption))
    entries = []
    for sid, title, said in SHELVES:
        ordered = sorted(shelves[sid], key=lambda p: (p[1], p[0]))
        c.sub_menus["SubMenus/" + sid] = c.sub_menu(
            title, c.v("Titles", said), "UI/Buttons/" + sid, [p[3] for p in ordered], [c.word(p[3]) for p in ordered],
            ["UI/Buttons/colour_" + p[2] for p in ordered], ["Colour_" + p[2] for p in ordered], "colouring")
        entries.append(c.entry(sid, title, free=sid in FREE, subMenu="SubMenus/" + sid))
    return entries
