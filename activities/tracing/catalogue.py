"""Tracing's part of the catalogue: one activity per letter, digit and shape, chained in order within its
sub-menu, with its points file (Content/Tracing/<id>), and the four sub-menu entries of the main menu."""

KIND = "Trace"
PLACE = (0, 10)  # main-menu row, then order within the row

FAMILIES = [("upper", "trace_upper", "Big Letters", "Big letters", "ABC", "ay, bee, see"),
            ("lower", "trace_lower", "Small Letters", "Small letters", "abc", "ay, bee, see"),
            ("digit", "trace_digits", "Numbers", "Numbers", "123", "one, two, three"),
            ("shape", "trace_shapes", "Shapes", "Shapes", "Trace Shapes", None)]
FREE = {"trace_upper", "trace_lower", "trace_digits"}
SUBJECT = "letters"
SUBJECTS = {"trace_digits": "numbers", "trace_shapes": "art"}


def _title(S, family, label):
    if family == "upper":
        return "Trace the big letter %s" % label, "Trace the big letter %s." % S.LETTER_SAY[label.upper()]
    if family == "lower":
        return "Trace the small letter %s" % label, "Trace the small letter %s." % S.LETTER_SAY[label.upper()]
    if family == "digit":
        return "Trace the number %s" % label, "Trace the number %s." % S.NUMBER_WORDS[int(label)]
    return "Trace the %s" % S.SHAPE_NAMES[label].lower(), None


def build(c):
    S, strokes = c.S, c.strokes
    table = strokes.glyph_table()
    entries = []
    for family, sub_id, title, title_said, menu_title, menu_said in FAMILIES:
        ids = [gid for gid, (fam, _l, _s) in table.items() if fam == family]
        names, sprites, templates, btn_voices = [], [], [], []
        for k, gid in enumerate(ids):
            _fam, label, st = table[gid]
            text, say = _title(S, family, label)
            lay = strokes.layout(st, strokes.unit_px(family, st))
            pts = [strokes.sample_stroke(s) for s in lay]
            starts, flat = [], []
            for p in pts:
                starts.append(len(flat))
                flat.extend(p)
            r1 = lambda p: [round(p[0], 1), round(p[1], 1)]  # noqa: E731
            c.files["Content/Tracing/" + gid] = {
                "id": gid, "label": label, "family": family, "canvas": [1920, 1080],
                "picture": "Pictures/Tracing/" + gid, "pictureRect": list(c.tracing_rects[gid]),
                "spacing": list(strokes.SPACING), "strokeStarts": starts,
                "strokes": [[r1(q) for q in p] for p in pts], "points": [r1(q) for q in flat]}
            template = "Trace_" + gid
            nxt = ("Activities/Trace_" + ids[k + 1]) if k + 1 < len(ids) else None
            caption = label if family != "shape" else S.SHAPE_NAMES[label]
            c.activities["Activities/" + template] = {
                "kind": KIND, "caption": caption,
                "titleSound": c.v("Titles", text, say), "successSound": "",
                "finalLetter": "Pictures/Tracing/" + gid, "points": "Content/Tracing/" + gid,
                "nextActivity": nxt}
            names.append(caption)
            sprites.append("UI/Buttons/" + gid)
            templates.append(template)
            if family in ("upper", "lower"):
                btn_voices.append(c.letter_clip[label.upper()])
            elif family == "digit":
                btn_voices.append(c.number_clip[int(label)])
            else:
                btn_voices.append(c.word(caption))
        c.sub_menus["SubMenus/" + sub_id] = c.sub_menu(title, c.v("Titles", title_said), "UI/Buttons/" + sub_id,
                                                       names, btn_voices, sprites, templates, "trace")
        entries.append(c.entry(sub_id, menu_title, menu_said, free=sub_id in FREE, subMenu="SubMenus/" + sub_id,
                               subject=SUBJECTS.get(sub_id)))
    return entries
