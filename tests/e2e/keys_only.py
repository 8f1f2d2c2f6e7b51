#!/usr/bin/env python3
"""A whole session with keys alone, no pointer event at all: the consent, the main menu, the big letters'
sub-menu, "A" traced with Return held to its sticker, back, the missing-letter quiz answered with the arrows
and Return to its sticker, back, and the quit dialog's Stop. The focus says where it is: each cell's name is
heard as the focus lands on it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import MENU_CELL, Run  # noqa: E402
from pointer_free import POINTER_STEPS, QUIZ_COLUMN, ROWS, play_every_option  # noqa: E402


def session(option):
    steps = ["wait 0.5", "key Tab", "expect Consent(Clone)/Panel/Close focused", "key Return",
             "waitfor MainMenu active 3", "wait 1.5",
             "expect %s focused" % (MENU_CELL % (0, 0)),
             "key Return", "wait 1.5",                     # the big letters, whose tip shows first
             "key Return", "wait 1.5",                     # the tip's arrow closes it
             "key Return", "wait 1.5",                     # "A"
             "expect Trace_upper_A(Clone) active",
             "hold Return 25", "wait 2",
             "expect Trace_upper_A(Clone)/NextBtn active",
             "key Escape", "wait 1.5",                     # back to the sub-menu
             "key Escape", "wait 1.5",                     # back to the main menu, on the cell it left
             "expect %s focused" % (MENU_CELL % (0, 0))]
    steps += ["key RightArrow"] * QUIZ_COLUMN + ["expect %s focused" % (MENU_CELL % (QUIZ_COLUMN, 0)),
                                                 "key Return", "wait 1.5", "expect Missing_letters(Clone) active"]
    steps += ["key RightArrow"] * option + ["key Return", "wait 2", "screenshot quiz.png",
                                             "key Escape", "wait 1.5", "waitfor MainMenu active 3",
                                             "key Escape", "wait 1", "waitfor QuitMenu(Clone) active 3",
                                             "key RightArrow", "key Return", "wait 3",
                                             "screenshot still_running.png"]
    return steps


run = Run.from_args("keys only")
runs, answer = play_every_option(run, session, lambda s: s.split()[0] not in POINTER_STEPS)
for option, one in enumerate(runs):
    if os.path.exists(os.path.join(one.data, "still_running.png")):
        run.fail("option %d: Stop in the quit dialog did not end the app" % option)
    said = one.voices()
    for clip in (ROWS[0][0]["titleVoice"], ROWS[0][QUIZ_COLUMN]["titleVoice"]):
        if clip not in said:
            run.fail("option %d: the focus on a cell did not say %s" % (option, clip))
print("keys only: ok (the answer stood in option %d)" % answer)
