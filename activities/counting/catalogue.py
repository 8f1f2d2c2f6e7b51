"""The counting games' part of the catalogue: one activity and one main-menu entry per thing to count."""

KIND = "Count"
PLACE = (0, 30)  # main-menu row, then order within the row
FREE = {"apples"}
MOST = 20  # the highest count of the hardest level

# (id, picture, singular, plural, the menu cell's picture)
THINGS = [
    ("apples", "Pictures/Fruits/apple", "apple", "apples", "tw:1f34e"),
    ("ducks", "Pictures/Farm/duck", "duck", "ducks", "tw:1f986"),
    ("cars", "Pictures/Vehicles/car", "car", "cars", "tw:1f697"),
    ("stars", "Pictures/Shapes/star", "star", "stars", "tw:2b50"),
    ("balloons", "Pictures/KidsWorld/balloon", "balloon", "balloons", "tw:1f388"),
    ("frogs", "Pictures/KidsWorld/frog", "frog", "frogs", "tw:1f438"),
]
CELLS = {"count_" + t[0]: t[4] for t in THINGS}


def build(c):
    entries = []
    for tid, picture, one, many, _cell in THINGS:
        title = "Count the %s" % many.capitalize()
        c.activities["Activities/Count_" + tid] = {
            "kind": KIND, "caption": title, "item": picture,
            "titleSound": c.v("Titles", "Count the %s!" % many),
            "hintSound": c.line("Tap each %s to count it." % one),
            "questionSound": c.line("How many %s?" % many), "successSound": "",
            "numbers": ["Pictures/Numbers/%d" % n for n in range(1, MOST + 1)],
            "numberSounds": [c.number_clip[n] for n in range(1, MOST + 1)]}
        entries.append(c.entry("count_" + tid, title, free=tid in FREE,
                               activity="Activities/Count_" + tid))
    return entries
