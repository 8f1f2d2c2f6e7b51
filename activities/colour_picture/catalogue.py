"""Colouring's part of the catalogue: one activity per page with its page file (Colouring/<id>/page), and
the sub-menus of pages: the first eight, then the others from the fewest regions to the most, the
simple ones (SIMPLE_REGIONS or fewer) in one sub-menu and the detailed ones in another."""

import re

KIND = "Colour"
PLACE = (2, 20)  # main-menu row, then order within the row
SUBJECT = "art"
FREE = {"colouring", "colouring_easy"}
SHELVES = [("colouring", "Colouring", "Colouring"), ("colouring_easy", "Easy Colouring", "Easy colouring"),
           ("colouring_more", "More Colouring", "More colouring")]

# What a child can be asked to colour on a page, by the number of the region's picture (region_NN, from 1,
# so that a region added to a page, such as its background, moves no name):
# only parts a child knows by name and can find; a page without an entry asks for nothing.
REGION_NAMES = {
    "butterfly": {1: "Wing", 2: "Wing", 3: "Wing", 4: "Wing", 7: "Body"},
    "castle": {2: "Wall", 3: "Tower", 4: "Tower", 8: "Roof", 9: "Roof", 10: "Roof", 11: "Door"},
    "fish": {1: "Fin", 4: "Tail"},
    "house": {1: "House", 2: "Roof", 3: "Chimney", 4: "Door", 5: "Window", 6: "Tree"},
    "parrot": {1: "Body", 2: "Beak", 3: "Wing", 5: "Beak"},
    "rocket": {1: "Window", 2: "Flame", 3: "Fin", 4: "Fin", 5: "Rocket", 6: "Flame"},
    "teddy": {1: "Ear", 2: "Ear", 3: "Tummy", 6: "Foot", 7: "Foot"},
    "tractor": {1: "Window", 5: "Wheel", 6: "Wheel"},
}


def _names(pid, regions):
    names = REGION_NAMES.get(pid, {})
    numbers = [int(m.group(1)) if m else None
               for m in (re.search(r"/region_(\d+)$", r["sprite"]) for r in regions)]
    if any(k not in numbers for k in names):
        raise ValueError("colouring page %s: a named region it does not have" % pid)
    return [names.get(n, "") for n in numbers]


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
            "paletteSounds": palette_voices, "cameraSound": "Audio/Sfx/camera",
            "regionNames": _names(pid, page["regions"]), "requestSound": c.line("Colour the")}
        c.activities["Activities/Colour_" + pid]["regionNameSounds"] = [
            c.word(n) if n else None for n in c.activities["Activities/Colour_" + pid]["regionNames"]]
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
