#!/usr/bin/env python3
"""The same whole session as keys_only.py with one switch alone: switch access set to one switch stepping
every second (as the grown-ups screen stores it), and Space the only key. The script waits until the focus
has stepped onto what it wants and presses the switch; the scan steps onto the figure being traced, where
the switch starts the pen, which stops by itself at the figure's end."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import MENU_CELL, Run  # noqa: E402
from pointer_free import QUIZ_COLUMN, play_every_option  # noqa: E402

OPTION = "Missing_letters(Clone)/Options/Option_%d"
SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0"


def press(path, seconds=30):
    """Waits until the scan is on `path`, then presses the switch."""
    return ["waitfor %s focused %d" % (path, seconds), "key Space", "wait 0.3"]


def session(option):
    steps = press("Consent(Clone)/Panel/Close") + ["waitfor MainMenu active 3", "wait 0.5"]
    steps += press(MENU_CELL % (0, 0)) + ["wait 1"]             # the big letters, whose tip shows first
    steps += press("Tutorial_Msg(Clone)/Panel/Next") + ["wait 1"]
    steps += press(SUB_CELL) + ["wait 1.5", "expect Trace_upper_A(Clone) active"]
    steps += press("Trace_upper_A(Clone)/Letter") + ["waitfor Trace_upper_A(Clone)/NextBtn active 60"]
    # Back once the figure is done goes on to the next letter, as the next button would; back from that
    # one leaves for the sub-menu.
    steps += press("Trace_upper_A(Clone)/BackBtn") + ["wait 1.5", "expect Trace_upper_B(Clone) active"]
    steps += press("Trace_upper_B(Clone)/BackBtn") + ["wait 1.5"]
    steps += press("SubMenu/TopBar/Back") + ["wait 1.5"]
    steps += press(MENU_CELL % (QUIZ_COLUMN, 0)) + ["wait 1.5", "expect Missing_letters(Clone) active"]
    steps += press(OPTION % option) + ["wait 2", "screenshot quiz.png"]
    steps += press("Missing_letters(Clone)/BackBtn") + ["waitfor MainMenu active 3", "quit"]
    return steps


def only_the_switch(step):
    return step.split()[0] in ("wait", "waitfor", "expect", "screenshot", "quit") or step == "key Space"


run = Run.from_args("switch scan")
_, answer = play_every_option(run, session, only_the_switch, {"SwitchAccess": 1, "SwitchAccessSeconds": 1})
print("switch scan: ok (the answer stood in option %d)" % answer)
