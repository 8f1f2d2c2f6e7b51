#!/usr/bin/env python3
"""Tracing at the top level, held there by a grown-up: big letter "A" shows only where each stroke begins;
the child follows the letter's strokes, earns three stars (shown on the finish and kept) and a sticker;
the save file holds the sticker and the settings the stars and the held level."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import MENU_CELL, ROOT, Run  # noqa: E402

SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
SCREEN = "Trace_upper_A(Clone)"

run = Run.from_args("trace top level")
with open(os.path.join(run.data, "settings.json"), "w") as f:
    json.dump({"LevelHeld_Trace": 3}, f)

points = json.load(open(os.path.join(ROOT, "assets", "Content", "Tracing", "upper_A.json")))
steps = ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5", "click " + MENU_CELL % (0, 0), "wait 1",
         "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5", "click " + SUB_CELL % (0, 0), "wait 1.5",
         "screenshot start.png"]
for stroke in points["strokes"]:
    coords = " ".join("%g %g" % (x, y) for x, y in stroke)
    steps += ["drag %s %g" % (coords, max(0.6, 0.08 * len(stroke))), "wait 0.2"]
steps += ["expect %s/Stars active" % SCREEN, "wait 1", "expect RewardEffect(Clone) exists", "screenshot stars.png",
          "click %s/BackBtn" % SCREEN, "wait 1", "click Trace_upper_B(Clone)/BackBtn", "wait 1",
          "click SubMenu/TopBar/Back", "wait 1", "quit"]
run.script(steps, "trace")

stickers = sum(run.record()["rewardVal"])
if stickers != 1:
    run.fail("the traced letter should give one sticker; the file holds %d" % stickers)
with open(os.path.join(run.data, "settings.json")) as f:
    settings = json.load(f)
if settings.get("Stars_Trace_upper_A") != 3:
    run.fail("a letter traced along its strokes earns three stars; the settings hold %s" %
             settings.get("Stars_Trace_upper_A"))
if settings.get("LevelHeld_Trace") != 3:
    run.fail("the held level was lost: %s" % settings.get("LevelHeld_Trace"))
print("trace top level: ok")
