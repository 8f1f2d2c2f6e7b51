#!/usr/bin/env python3
"""Count the apples from the first start: every apple is tapped (each says its number), the three numbers
show, and each is pressed in turn; the right one earns one sticker, the wrong ones a fail line and the
count again, and the save file holds the sticker. How many apples stand there is the game's own draw, so
the run is tried with 1, 2, ... taps under one seed until the numbers show after the last tap and no tap
misses."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "e2e"))
from activity_run import CATALOGUE, Run, first_start  # noqa: E402

ACTIVITY = "Activities/Count_apples"
ROOT = "Count_apples(Clone)"
SEED = 5
run = Run.from_args("counting")
entry = CATALOGUE["activities"][ACTIVITY]


def play(taps):
    steps = first_start(ACTIVITY, along=True) + ["wait 1.5"]
    for k in range(taps):
        steps += ["click %s/Items/Item_%d" % (ROOT, k), "wait 0.8"]
    steps += ["expect %s/Choices active" % ROOT, "screenshot counted.png"]
    for k in range(3):
        steps += ["click %s/Choices/Choice_%d" % (ROOT, k), "wait %d" % (2 + taps)]
    steps += ["expect %s/NextBtn active" % ROOT, "screenshot solved.png", "click %s/BackBtn" % ROOT, "wait 1",
              "expect %s gone" % ROOT, "quit"]
    # Each try is a first start: nothing of the one before is kept.
    for name in os.listdir(run.data):
        full = os.path.join(run.data, name)
        shutil.rmtree(full) if os.path.isdir(full) else os.remove(full)
    path = run.write_steps(steps, "taps%d" % taps)
    return subprocess.run(run.command(path, SEED), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


for taps in range(1, 6):  # the first level counts to five
    r = play(taps)
    if r.returncode == 0:
        break
    # Too few taps: the numbers do not show; too many: a tap on an apple that is not there.
    if "Choices" not in r.stdout and "Item_%d" % (taps - 1) not in r.stdout:
        run.fail("an unexpected stop:\n" + r.stdout[-3000:])
else:
    run.fail("no count of one to five apples was played to its sticker")
if any("implementation error" in line for line in r.stdout.splitlines()):
    run.fail("template faults:\n" + r.stdout[-3000:])
stickers = sum(run.record()["rewardVal"])
if stickers != 1:
    run.fail("one right number should give one sticker; the file holds %d" % stickers)
said = run.voices()
numbers = entry["numberSounds"]
if not all(numbers[k] in said for k in range(taps)):
    run.fail("not every tap said its number: %s" % said)
if entry["questionSound"] not in said:
    run.fail("the question was not asked")
print("counting: ok with %d apples" % taps)
