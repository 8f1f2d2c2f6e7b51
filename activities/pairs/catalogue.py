"""The pairs games' part of the catalogue: one activity and one main-menu entry per picture set."""

KIND = "Pairs"
PLACE = (2, 40)  # main-menu row, then order within the row
FREE = {"animals"}
LEAST = 6  # pictures a set needs: the hardest level deals six pairs

# (id, title, the picture introduction's set it draws on, the menu cell's picture)
SETS = [
    ("animals", "Animal Pairs", "animals", "tw:1f418"),
    ("fruits", "Fruit Pairs", "fruits", "tw:1f352"),
    ("vehicles", "Vehicle Pairs", "vehicles", "tw:1f682"),
    ("shapes", "Shape Pairs", "shapes", "own:shape_heart"),
    ("colours", "Colour Pairs", "colours", "tw:1f3a8"),
]
CELLS = {"pairs_" + s[0]: s[3] for s in SETS}


def build(c):
    sets = {sid: items for sid, _title, items in c.S.INTRO_SETS}
    entries = []
    for pid, title, sid, _cell in SETS:
        items = sets[sid]
        if len(items) < LEAST:
            raise ValueError("pairs %s: the set %s has %d pictures, %d are needed" % (pid, sid, len(items), LEAST))
        folder = "Pictures/%s/" % sid.capitalize()
        c.activities["Activities/Pairs_" + pid] = {
            "kind": KIND, "caption": title,
            "titleSound": c.v("Titles", "Find the %s!" % title.lower()),
            "hintSound": c.line("Tap two cards to turn them over."), "successSound": "",
            "content": [folder + iid for iid, _name, _src, _text in items],
            "names": [c.word(name) for _iid, name, _src, _text in items]}
        entries.append(c.entry("pairs_" + pid, title, free=pid in FREE,
                               activity="Activities/Pairs_" + pid))
    return entries
