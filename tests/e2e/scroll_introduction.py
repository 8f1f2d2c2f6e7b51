#!/usr/bin/env python3
"""The alphabet strip from the first start: each picture pressed in turn, where the strip has brought it,
walks the child along, each name said in order, to the last picture; then the strip ends with one sticker
and next, which leaves it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import CATALOGUE, Run, clip_seconds, first_start  # noqa: E402

PATH = "Activities/Scroll_alphabet"
run = Run.from_args("scroll introduction")
items = CATALOGUE["activities"][PATH]["items"]
ITEM = "Scroll_alphabet(Clone)/Scroll/Viewport/Content/Item_%02d"
steps = first_start(PATH) + ["wait 1"]
for k, item in enumerate(items):
    steps += ["click " + ITEM % k, "wait %.2f" % (clip_seconds(item["sound"]) + 0.8)]
    if k == 1:
        steps.append("screenshot strip.png")
steps += ["wait 1", "screenshot end.png", "expect Scroll_alphabet(Clone)/NextBtn active", "wait 3",
          "click Scroll_alphabet(Clone)/NextBtn", "wait 1", "expect Scroll_alphabet(Clone) gone", "quit"]
run.script(steps, "strip")
said = [v for v in run.voices() if v in {i["sound"] for i in items}]
if said != [i["sound"] for i in items]:
    run.fail("the names should be said once each, in order; said: %s" % said)
if sum(run.record()["rewardVal"]) != 1:
    run.fail("a strip that was walked to its end gives one sticker, it gave %s" % sum(run.record()["rewardVal"]))
print("scroll introduction: ok")
