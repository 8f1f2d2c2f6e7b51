#!/usr/bin/env python3
"""Two children on one device keep their progress apart: after a first start, the family's folder holds
child one (as the move of today's folder leaves it) and child two; child one picks the lion and traces "A",
child two picks the penguin and answers the missing-letter quiz. Each save file, dumped with the save
tool, holds its own child's sticker only, and the picker said each animal's word."""

import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import CATALOGUE, MENU_CELL, SETTLE, Run  # noqa: E402
from trace_and_unlock import SUB_CELL, open_big_letters, trace  # noqa: E402

PICKER = "ChildPicker(Clone)/Row/Child%d/Avatar"


def dump(run, child):
    path = os.path.join(run.data, "children", str(child), "file")
    return json.loads(subprocess.run([run.save, "dump", path], stdout=subprocess.PIPE, text=True, check=True).stdout)


def menu_cell(activity):
    for r, row in enumerate(CATALOGUE["mainMenu"]["rows"]):
        for c, entry in enumerate(row):
            if entry.get("activity") == activity:
                return MENU_CELL % (c, r)
    raise SystemExit("%s is not on the main menu" % activity)


def main():
    run = Run.from_args("two children")
    run.script(["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5", "quit"], "first")
    for child in (1, 2):
        folder = os.path.join(run.data, "children", str(child))
        os.makedirs(folder)
        shutil.copy(os.path.join(run.data, "file"), folder)
    with open(os.path.join(run.data, "children.json"), "w") as f:
        json.dump({"current": 1, "children": [{"id": 1, "name": "Ada", "animal": "lion"},
                                              {"id": 2, "name": "Bo", "animal": "penguin"}]}, f)

    # Child one: the lion, then the big letters' tip, then "A".
    run.script(["wait 1.5", "expect ChildPicker(Clone) active", "screenshot picker.png", "click " + PICKER % 0,
                "wait 1.5", "expect ChildPicker(Clone) gone"] + open_big_letters() +
               ["expect Tutorial_Msg(Clone) active", "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5",
                "click " + SUB_CELL % (0, 0)] + trace("A") + ["expect RewardEffect(Clone) exists", "quit"], "one")
    one = dump(run, 1)
    if sum(one["rewardVal"]) != 1:
        run.fail("child one traced one letter; its file holds %s" % one["rewardVal"])

    # Child two: the penguin, then the quiz, every option tried in turn.
    entry = CATALOGUE["activities"]["Activities/Missing_letters"]
    gap = (960, 370)
    steps = ["wait 1.5", "click " + PICKER % 1, "wait 1.5", "expect ChildPicker(Clone) gone",
             "click " + menu_cell("Activities/Missing_letters")] + SETTLE + ["wait 2"]
    for k in range(entry["options"]):
        x, y = 960 + (k - 1) * 420, 830
        steps += ["drag %d %d %d %d %d %d 0.6" % (x, y, (x + gap[0]) / 2, (y + gap[1]) / 2, gap[0], gap[1]),
                  "wait 1.5"]
    steps += ["expect Missing_letters(Clone)/NextBtn active", "click Missing_letters(Clone)/BackBtn", "wait 1",
              "quit"]
    run.script(steps, "two")
    two = dump(run, 2)
    if sum(two["rewardVal"]) != 1:
        run.fail("child two answered one quiz; its file holds %s" % two["rewardVal"])
    again = dump(run, 1)
    if again != one:
        run.fail("child two's session changed child one's file:\n%s\n%s" % (one, again))
    if json.load(open(os.path.join(run.data, "children.json")))["current"] != 2:
        run.fail("the current child is not remembered")
    said = run.voices()
    for animal in ("lion", "penguin"):
        if "Audio/Voice/Words/" + animal not in said:
            run.fail("the picker did not say the %s's word" % animal)
    print("two children: ok (child one %s, child two %s)" % (one["rewardVal"], two["rewardVal"]))


if __name__ == "__main__":
    main()
