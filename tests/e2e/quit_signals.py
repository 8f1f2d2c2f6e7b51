#!/usr/bin/env python3
"""A hang-up or a terminate signal ends the app the ordinary way: status 0, and a change made just before
is in the save file."""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import Run  # noqa: E402


def main():
    for sig in (signal.SIGHUP, signal.SIGTERM):
        session = Run.from_args("quit signals")  # a data folder of its own for each signal
        # The music switch is written when the app quits.
        steps = ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5", "expect MainMenu active",
                 "click MainMenu/TopBar/Music", "wait 0.2"]
        app = session.start_until_shot(steps, 3, "the press")
        app.send_signal(sig)
        try:
            status = app.wait(timeout=20)
        except subprocess.TimeoutExpired:
            app.kill()
            session.fail("%s: the program did not end" % sig.name)
        if status != 0:
            session.fail("%s: ended with status %d, wanted 0" % (sig.name, status))
        if session.record()["gameMusic"] is not False:
            session.fail("%s: the music switched off just before is not saved" % sig.name)
        with open(os.path.join(session.data, "log.txt")) as log:
            if "quitting on " + sig.name not in log.read():
                session.fail("%s: no line says why the app quit" % sig.name)
    print("quit signals: ok")


main()
