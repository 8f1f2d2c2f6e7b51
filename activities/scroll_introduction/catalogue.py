"""The scroll introductions' part of the catalogue: one activity and one main-menu entry per strip."""

KIND = "Scroll"
PLACE = (2, 10)  # main-menu row, then order within the row
SUBJECT = "world"
ROWS = {"opposites": 1}  # in the middle row, which keeps the rows even
FREE = {"alphabet", "colours", "opposites"}
SUBJECTS = {"alphabet": "letters", "animal_abc": "letters", "numbers": "numbers", "colours": "art",
            "shapes": "art"}


def build(c):
    S = c.S
    strips = [
        ("alphabet", "A for Apple", "ay, for apple", "Let's learn the alphabet! Tap a picture.",
         [("%s for %s" % (ch, S.ALPHABET_WORDS[ch][0]), "Pictures/Alphabet/" + ch,
           c.line("%s for %s" % (ch, S.ALPHABET_WORDS[ch][0]),
                  "%s, for %s." % (S.LETTER_SAY[ch], S.ALPHABET_WORDS[ch][0])))
          for ch in S.LETTERS]),
        ("numbers", "Count to 20", None, "Let's count to twenty! Tap a picture.",
         [("%d %s" % (n, S.COUNT_THINGS[n - 1][0 if n == 1 else 1]), "Pictures/Count/%d" % n,
           c.line("%s %s" % (S.NUMBER_WORDS[n].capitalize(), S.COUNT_THINGS[n - 1][0 if n == 1 else 1])))
          for n in range(1, 21)]),
        ("farm", "On the Farm", None, "Let's meet the farm animals! Tap a picture.",
         [(name, "Pictures/Farm/" + iid, c.line(text)) for iid, name, _src, text in S.FARM]),
        ("animal_abc", "Animal ABC", None, "An animal for every letter! Tap a picture.",
         [("%s for %s" % (ch, word), "Pictures/AnimalAbc/" + ch,
           c.line("%s for %s" % (ch, word), "%s, for %s." % (S.LETTER_SAY[ch], word)))
          for ch, word, _src in S.ANIMAL_ALPHABET]),
        ("opposites", "Opposites", None, "Let's learn opposites! Tap a picture.",
         [(word, S.thing_picture(S.opposite_id(word)), c.line(text)) for word, _src, text in S.OPPOSITES]),
        ("colours", "Colour Parade", None, "Let's name the colours! Tap a picture.",
         [(name, "Pictures/Colours/" + iid, c.word(name))
          for iid, name, _src, _text in dict((s[0], s[2]) for s in S.INTRO_SETS)["colours"]]),
        ("shapes", "Shape Parade", None, "Let's name the shapes! Tap a picture.",
         [(name, "Pictures/Shapes/" + iid, c.word(name))
          for iid, name, _src, _text in dict((s[0], s[2]) for s in S.INTRO_SETS)["shapes"]]),
    ]
    for sid, caption, _menu_said, said, items in strips:
        c.activities["Activities/Scroll_" + sid] = {
            "kind": KIND, "caption": caption, "titleSound": c.v("Titles", said),
            "items": [{"caption": t, "img": img, "sound": snd, "name": c.word(t)} for t, img, snd in items],
            "questionSound": c.line("Can you find")}
    return [c.entry("scroll_" + sid, caption, menu_said, free=sid in FREE, activity="Activities/Scroll_" + sid,
                    subject=SUBJECTS.get(sid), row=ROWS.get(sid)) for sid, caption, menu_said, _said, _items in strips]
