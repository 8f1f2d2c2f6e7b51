"""The sorting games' part of the catalogue: one activity and one main-menu entry per pair of baskets."""

KIND = "Sort"
PLACE = (1, 40)  # main-menu row, then order within the row
FREE = {"fruits_vehicles"}
LEAST = 4  # pictures a basket needs: the hardest level sorts four into each

RED = [("Fruits/apple", "Apple"), ("Fruits/strawberry", "Strawberry"), ("Fruits/cherries", "Cherries"),
       ("Vegetables/tomato", "Tomato"), ("Vehicles/car", "Car"), ("Vehicles/fire_engine", "Fire engine")]
YELLOW = [("Fruits/banana", "Banana"), ("Fruits/lemon", "Lemon"), ("Fruits/pineapple", "Pineapple"),
          ("Vegetables/corn", "Corn"), ("Shapes/star", "Star")]
CELLS = {"sort_fruits_vehicles": "tw:1f9fa", "sort_farm_wild": "tw:1f404", "sort_red_yellow": "tw:1f34b"}


def _intro(S, sid):
    """A picture introduction's set as (picture, name) pairs."""
    items = next(items for s, _t, items in S.INTRO_SETS if s == sid)
    return [("%s/%s" % (sid.capitalize(), iid), name) for iid, name, _src, _text in items]


def build(c):
    S = c.S
    farm = [("Farm/" + iid, name) for iid, name, _src, _text in S.FARM]
    # (id, title, said title, the two baskets: (name, sign, pictures)); a kind's sign is its first picture
    sorts = [
        ("fruits_vehicles", "Fruit or Vehicle", "Fruit or vehicle? Put each in its basket!",
         (("Fruits",) + _split(_intro(S, "fruits"))), (("Vehicles",) + _split(_intro(S, "vehicles")))),
        ("farm_wild", "Farm or Wild", "Farm animal or wild animal? Put each in its basket!",
         (("Farm Animals",) + _split(farm)), (("Wild Animals",) + _split(_intro(S, "animals")))),
        ("red_yellow", "Red or Yellow", "Red or yellow? Put each in its basket!",
         ("Red", "Colours/red", RED), ("Yellow", "Colours/yellow", YELLOW)),
    ]
    entries = []
    for sid, title, said, *baskets in sorts:
        content, group, names = [], [], []
        for g, (_name, _sign, pictures) in enumerate(baskets):
            if len(pictures) < LEAST:
                raise ValueError("sort %s: a basket has %d pictures, %d are needed" % (sid, len(pictures), LEAST))
            for picture, name in pictures:
                content.append("Pictures/" + picture)
                group.append(g)
                names.append(c.word(name))
        c.activities["Activities/Sort_" + sid] = {
            "kind": KIND, "caption": title, "titleSound": c.v("Titles", said),
            "hintSound": c.line("Tap the basket it goes in."), "successSound": "",
            "content": content, "groupOf": group, "names": names,
            "signs": ["Pictures/" + sign for _n, sign, _p in baskets],
            "basketNames": [c.word(name) for name, _s, _p in baskets]}
        entries.append(c.entry("sort_" + sid, title, free=sid in FREE, activity="Activities/Sort_" + sid))
    return entries


def _split(pictures):
    """(the sign, the pictures to sort) of a kind: its first picture signs the basket."""
    return pictures[0][0], pictures[1:]
