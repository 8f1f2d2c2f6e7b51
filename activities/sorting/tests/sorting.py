#!/usr/bin/env python3
"""Fruit or vehicle from the first start (four pictures): the two baskets are pressed in turn, first,
second, first ...; each press either sorts the picture shown or says a fail line, so every two presses
sort at least one, and the sticker comes once all four are in their baskets."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "e2e"))
from activity_run import CATALOGUE, Run, first_start  # noqa: E402

ACTIVITY = "Activities/Sort_fruits_vehicles"
ROOT = "Sort_fruits_vehicles(Clone)"
run = Run.from_args("sorting")
entry = CATALOGUE["activities"][ACTIVITY]

steps = first_start(ACTIVITY, along=True) + ["wait 4", "screenshot first.png"]
for press in range(8):
    steps += ["click %s/Baskets/Basket_%d" % (ROOT, press % 2), "wait 1.2"]
steps += ["expect %s/NextBtn active" % ROOT, "expect %s/Item/Picture inactive" % ROOT, "screenshot sorted.png",
          "click %s/BackBtn" % ROOT, "wait 1", "expect %s gone" % ROOT, "quit"]
run.script(steps, "sorting")
stickers = sum(run.record()["rewardVal"])
if stickers != 1:
    run.fail("sorting every picture should give one sticker; the file holds %d" % stickers)
said = run.voices()
named = [v for v in said if v in set(entry["names"])]
if len(named) < 4:
    run.fail("each of the four pictures should be named: %s" % named)
if entry["titleSound"] not in said:
    run.fail("the title was not said")
print("sorting: ok")
