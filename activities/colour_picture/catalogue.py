"""Colouring's part of the catalogue: one activity per page with its page file (Colouring/<id>/page), the
sub-menu of pages and its main-menu entry."""

KIND = "Colour"
PLACE = (2, 20)  # main-menu row, then order within the row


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
            "paletteSounds": palette_voices, "cameraSound": "Audio/Sfx/camera"}
        names.append(caption)
        voices.append(c.word(caption))
        sprites.append("UI/Buttons/colour_" + pid)
        templates.append("Colour_" + pid)
    c.sub_menus["SubMenus/colouring"] = c.sub_menu("Colouring", c.v("Titles", "Colouring"), "UI/Buttons/colouring",
                                                   names, voices, sprites, templates, "colouring")
    return [c.entry("colouring", "Colouring", free=True, subMenu="SubMenus/colouring")]
