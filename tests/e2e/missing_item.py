#!/usr/bin/env python3
"""The missing-letter quiz from the first start: every option is dragged into the gap in turn; the right
one is named and earns one sticker (the wrong ones only a fail line), the next button shows, and the
save file holds the sticker."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import CATALOGUE, Run, first_level_option_points, first_start  # noqa: E402

run = Run.from_args("missing item")
entry = CATALOGUE["activities"]["Activities/Missing_letters"]
GAP = (960, 370)  # canvas pixels from the top left
options = first_level_option_points("Activities/Missing_letters")  # a first start plays the first level
steps = first_start("Activities/Missing_letters") + ["wait 2", "screenshot question.png"]
for x, y in options:
    steps += ["drag %d %d %d %d %d %d 0.6" % (x, y, (x + GAP[0]) / 2, (y + GAP[1]) / 2, GAP[0], GAP[1]),
              "wait 1.5"]
steps += ["expect Missing_letters(Clone)/NextBtn active", "screenshot answered.png",
          "click Missing_letters(Clone)/NextBtn", "wait 0.5", "expect Missing_letters(Clone)/NextBtn inactive",
          "click Missing_letters(Clone)/BackBtn", "wait 1", "expect Missing_letters(Clone) gone", "quit"]
run.script(steps, "quiz")
stickers = sum(run.record()["rewardVal"])
if stickers != 1:
    run.fail("one right answer should give one sticker; the file holds %d" % stickers)
names = set(entry["buttonSounds"])
if not any(v in names for v in run.voices()):
    run.fail("the answer was not named")
print("missing item: ok")
