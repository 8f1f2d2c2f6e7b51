"""The missing-item quizzes' part of the catalogue: one activity per sequence; the first four and the
small letters are main-menu entries, the others stand in sub-menus of quizzes."""

KIND = "Missing"
PLACE = (0, 20)  # main-menu row, then order within the row
SUBJECT = "world"
FREE = {"letters", "small_letters", "number_quizzes"}
SUBJECTS = {"letters": "letters", "numbers": "numbers"}
MENU_CAPTIONS = {"small_letters": "Missing abc"}  # a cell's caption fits 260 units
HINT = "Drag the right picture into the empty box."


def _clip(c, source, name):
    """The name of a quiz card spoken: a number or letter by its shared clip, anything else by its name."""
    S = c.S
    kind, _sep, rest = source.partition(":")
    if kind == "num":
        n = int(rest)
        return c.number_clip[n] if n in c.number_clip else c.v("Numbers", S.TENS[n].capitalize())
    if kind == "low":
        return c.letter_clip[rest.upper()]
    return c.word(name)


def _quiz(c, qid, title, said, items):
    c.activities["Activities/Missing_" + qid] = {
        "kind": KIND, "caption": title, "titleSound": c.v("Titles", said), "hintSound": c.line(HINT),
        "successSound": "", "content": [p for p, _c in items], "buttonSounds": [s for _p, s in items], "options": 3}


def build(c):
    S = c.S
    quizzes = [
        ("letters", "Missing Letter", "Which letter is missing?",
         [("Pictures/Letters/" + ch, c.letter_clip[ch]) for ch in S.LETTERS]),
        ("numbers", "Missing Number", "Which number is missing?",
         [("Pictures/Numbers/%d" % n, c.number_clip[n]) for n in range(1, 21)]),
        ("sizes", "Small to Big", "Which size is missing? From small to big!",
         [("Pictures/Sizes/" + i, c.word(name)) for i, name, _s in S.SIZES]),
        ("day", "My Day", "Which part of the day is missing?",
         [("Pictures/Day/" + i, c.word(name)) for i, name, _s in S.DAY]),
    ]
    entries = []
    for qid, title, said, items in quizzes:
        _quiz(c, qid, title, said, items)
    for qid, title, _said, _items in quizzes:
        entries.append(c.entry("missing_" + qid, title, free=qid in FREE, activity="Activities/Missing_" + qid,
                               subject=SUBJECTS.get(qid)))
    for shelf, shelf_title, _icon, subject, shelf_quizzes in S.QUIZ_SHELVES:
        names, voices, sprites, templates = [], [], [], []
        for qid, title, said, _cell, items in shelf_quizzes:
            _quiz(c, qid, title, said, [(S.quiz_picture(src), _clip(c, src, name)) for src, name, _say in items])
            names.append(title)
            voices.append(c.word(title))
            sprites.append("UI/Buttons/quiz_" + qid)
            templates.append("Missing_" + qid)
        if shelf is None:
            for qid, title, *_r in shelf_quizzes:
                entries.append(c.entry("missing_" + qid, MENU_CAPTIONS.get(qid, title), title, free=qid in FREE,
                                       activity="Activities/Missing_" + qid, subject=subject))
            continue
        c.sub_menus["SubMenus/" + shelf] = c.sub_menu(shelf_title, c.v("Titles", shelf_title), "UI/Buttons/" + shelf,
                                                      names, voices, sprites, templates, "missing")
        entries.append(c.entry(shelf, shelf_title, free=shelf in FREE, subMenu="SubMenus/" + shelf, subject=subject))
    return entries
