#!/usr/bin/env python3
"""Animal pairs from the first start (four cards): the cards are turned two by two in a fixed order that
finds both pairs wherever they lie (0 with 1, 2 and 3 until its partner shows, then the two left); a pair
stays open and is named, two different cards turn back, and the sticker comes once both pairs are open."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "e2e"))
from activity_run import CATALOGUE, Run, first_start  # noqa: E402

ACTIVITY = "Activities/Pairs_animals"
ROOT = "Pairs_animals(Clone)"
run = Run.from_args("pairs")
entry = CATALOGUE["activities"][ACTIVITY]

steps = first_start(ACTIVITY, along=True) + [
    "wait 1.5", "expect %s/Cards/Card_3 active" % ROOT, "expect %s/Cards/Card_4 inactive" % ROOT, "screenshot dealt.png"]
# A card already open ignores the press, so each turn below turns what is still face down.
for a, b in ((0, 1), (0, 2), (0, 3), (1, 2)):
    steps += ["click %s/Cards/Card_%d" % (ROOT, a), "wait 0.3", "click %s/Cards/Card_%d" % (ROOT, b), "wait 0.2",
              "screenshot turn_%d%d.png" % (a, b), "wait 1.5"]
steps += ["expect %s/NextBtn active" % ROOT, "screenshot solved.png", "click %s/NextBtn" % ROOT, "wait 0.5",
          "expect %s/NextBtn inactive" % ROOT, "click %s/BackBtn" % ROOT, "wait 1", "expect %s gone" % ROOT, "quit"]
run.script(steps, "pairs")
stickers = sum(run.record()["rewardVal"])
if stickers != 1:
    run.fail("finding every pair should give one sticker; the file holds %d" % stickers)
names = set(entry["names"])
named = [v for v in run.voices() if v in names]
if len(named) != 2:
    run.fail("each of the two pairs should be named once: %s" % named)
print("pairs: ok")
