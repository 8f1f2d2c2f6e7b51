"""Colouring's part of the catalogue: one activity per page with its page file (Colouring/<id>/page), the
sub-menu of pages and its main-menu entry."""

import re

KIND = "Colour"
PLACE = (2, 20)  # main-menu row, then order within the row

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
    names, voices, sprites, templates = [], [], [], []
    palette = ["#%02x%02x%02x" % rgb for _name, rgb in S.PALETTE]
    palette_voices = [c.word(name) for name, _rgb in S.PALETTE]
    for (pid, caption, _code, title), page in zip(S.COLOURING, c.colouring_pages):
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
        names.append(caption)
        voices.append(c.word(caption))
        sprites.append("UI/Buttons/colour_" + pid)
        templates.append("Colour_" + pid)
    c.sub_menus["SubMenus/colouring"] = c.sub_menu("Colouring", c.v("Titles", "Colouring"), "UI/Buttons/colouring",
                                                   names, voices, sprites, templates, "colouring")
    return [c.entry("colouring", "Colouring", free=True, subMenu="SubMenus/colouring")]
