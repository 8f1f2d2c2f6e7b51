#!/usr/bin/env python3
"""A sticker survives a killed app: kill -9 the moment the reward shows, start again, and the file and
the menu hold the sticker with the first run over (no consent again). Then quit through the quit
dialog: the window closes with status 0 and the record is saved."""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import trace_and_unlock as t  # noqa: E402
from activity_run import Run  # noqa: E402


def main():
    session = Run.from_args("kill after sticker")
    steps = (["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5"] + t.open_big_letters() +
             ["click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5", "click " + t.SUB_CELL % (0, 0)] +
             t.trace("A") + ["expect RewardEffect(Clone) exists"])
    app = session.start_until_shot(steps, 7, "the reward")
    app.send_signal(signal.SIGKILL)
    app.wait()

    rec = session.record()
    if sum(rec["rewardVal"]) != 1:
        session.fail("the killed app's file should hold the sticker, it holds %s" % rec["rewardVal"])
    if rec["firstRun"] is not False:
        session.fail("the killed app's file should hold the first run as over")
    kind = rec["rewardVal"].index(1)

    # The next start is a normal one: no consent, the count on the menu; then quit by the dialog.
    session.script(["wait 0.5", "expect Consent(Clone) gone", "wait 1.5", "expect MainMenu active",
                    "expect MainMenu/TopBar/Stickers/Sticker%d/Count text 1" % kind,
                    "click MainMenu/TopBar/Music", "key Escape", "wait 0.5", "expect QuitMenu(Clone) active",
                    "click QuitMenu(Clone)/Panel/Yes/Button", "wait 5", "expect MainMenu gone"], "again")
    rec = session.record()
    if rec["gameMusic"] is not False:
        session.fail("the music switched off just before quitting should be saved")
    print("kill after sticker: ok")


main()
