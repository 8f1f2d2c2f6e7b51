"""The missing-item quizzes' part of the catalogue: one activity and one main-menu entry per sequence."""

KIND = "Missing"
PLACE = (0, 20)  # main-menu row, then order within the row
FREE = {"letters"}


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
        c.activities["Activities/Missing_" + qid] = {
            "kind": KIND, "caption": title, "titleSound": c.v("Titles", said),
            "hintSound": c.line("Drag the right picture into the empty box."), "successSound": "",
            "content": [p for p, _c in items], "buttonSounds": [s for _p, s in items], "options": 3}
    for qid, title, _said, _items in quizzes:
        entries.append(c.entry("missing_" + qid, title, free=qid in FREE, activity="Activities/Missing_" + qid))
    return entries
