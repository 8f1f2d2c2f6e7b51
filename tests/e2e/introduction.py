#!/usr/bin/env python3
"""The animals picture book from the first start: every page's picture pressed and its line said, a
sticker a page, next through to the end, where the book closes; the save file holds a sticker a page."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import CATALOGUE, Run, clip_seconds, first_start  # noqa: E402

run = Run.from_args("introduction")
pages = CATALOGUE["activities"]["Activities/Intro_animals"]["pages"]
steps = first_start("Activities/Intro_animals")
for k, page in enumerate(pages):
    main = "Intro_animals(Clone)/Pages/Page_%02d/Main" % k
    # The title, then the picture; the sticker popup covers the picture for a while after each page.
    steps += ["wait %.2f" % (1 + clip_seconds(page["titleSound"])), "expect %s active" % main, "click " + main,
              "wait %.2f" % (clip_seconds(page["mainImgPressSound"]) + 0.3), "expect Intro_animals(Clone)/NextBtn active"]
    if k == 0:
        steps.append("screenshot page.png")
    steps += ["click Intro_animals(Clone)/NextBtn", "wait 3.2"]
steps += ["expect Intro_animals(Clone) gone", "quit"]
run.script(steps, "book")
stickers = sum(run.record()["rewardVal"])
if stickers != len(pages):
    run.fail("%d pages should give %d stickers; the file holds %d" % (len(pages), len(pages), stickers))
said = run.voices()
for page in pages:
    if page["mainImgPressSound"] not in said:
        run.fail("%s was never said" % page["mainImgPressSound"])
print("introduction: ok")
