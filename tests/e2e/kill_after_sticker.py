"""Kills the headless program right after a sticker (see kill_after_sticker.sh)."""

import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import trace_and_unlock as t  # noqa: E402


def fail(message):
    sys.exit("kill after sticker: " + message)


def main():
    data = tempfile.mkdtemp()
    try:
        steps = (["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5"] + t.open_big_letters() +
                 ["click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5", "click " + t.SUB_CELL % (0, 0)] +
                 t.trace("A") + ["expect RewardEffect(Clone) exists"])
        app = t.start_until_shot(data, steps, 7, "the reward", fail)
        app.send_signal(signal.SIGKILL)
        app.wait()

        rec = t.record(data)
        if sum(rec["rewardVal"]) != 1:
            fail("the killed app's file should hold the sticker, it holds %s" % rec["rewardVal"])
        if rec["firstRun"] is not False:
            fail("the killed app's file should hold the first run as over")
        kind = rec["rewardVal"].index(1)

        # The next start is a normal one: no consent, the count on the menu; then quit by the dialog.
        t.run(data, ["wait 0.5", "expect Consent(Clone) gone", "wait 1.5", "expect MainMenu active",
                     "expect MainMenu/TopBar/Stickers/Sticker%d/Count text 1" % kind,
                     "click MainMenu/TopBar/Music", "key Escape", "wait 0.5", "expect QuitMenu(Clone) active",
                     "click QuitMenu(Clone)/Panel/Yes/Button", "wait 5", "expect MainMenu gone"], "again")
        rec = t.record(data)
        if rec["gameMusic"] is not False:
            fail("the music switched off just before quitting should be saved")
        print("kill after sticker: ok")
    finally:
        subprocess.run(["rm", "-rf", data])


main()
