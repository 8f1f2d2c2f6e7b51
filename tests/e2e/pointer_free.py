"""What the sessions without a pointer share (keys_only.py, switch_scan.py): the quiz's answer stands in any
option, so a whole session is played once for each option, each from a first start in a data folder of its
own, and exactly one of them may earn the quiz's sticker."""

import json
import os

from activity_run import CATALOGUE, Run, first_level_options

ROWS = CATALOGUE["mainMenu"]["rows"]
QUIZ_COLUMN = next(c for c, e in enumerate(ROWS[0]) if e.get("activity") == "Activities/Missing_letters")
OPTIONS = first_level_options("Activities/Missing_letters")  # a first start plays the first level
POINTER_STEPS = ("click", "tap", "drag", "steer")


def play_every_option(run, session, allowed, settings=None):
    """Plays `session(option)` for each option of the quiz; each session traces "A" (one sticker) and
    answers the quiz with that option. `allowed(step)` says whether a step may stand in the script. Returns
    the sessions' runs, and fails unless exactly one option earned the quiz's sticker."""
    runs, quiz_stickers = [], []
    for option in range(OPTIONS):
        data = os.path.join(run.data, "option%d" % option)
        os.makedirs(data)
        if settings:
            with open(os.path.join(data, "settings.json"), "w") as f:
                json.dump(settings, f)
        one = Run(run.name, run.app, run.save, data)
        steps = session(option)
        bad = [s for s in steps if not allowed(s)]
        if bad:
            run.fail("the script holds steps it may not: %s" % bad)
        one.script(steps, "session")
        stickers = sum(one.record()["rewardVal"])
        if stickers not in (1, 2):
            one.fail("option %d: the traced A gives one sticker and the quiz at most one more; the file holds %d"
                     % (option, stickers))
        quiz_stickers.append(stickers - 1)
        runs.append(one)
    if quiz_stickers.count(1) != 1:
        run.fail("exactly one option should answer the quiz; stickers per option %s" % quiz_stickers)
    return runs, quiz_stickers.index(1)
