"""Sends SIGHUP and SIGTERM to the running headless program (see quit_signals.sh)."""

import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import trace_and_unlock as t  # noqa: E402


def fail(message):
    sys.exit("quit signals: " + message)


def main():
    for sig in (signal.SIGHUP, signal.SIGTERM):
        data = tempfile.mkdtemp()
        try:
            # The music switch is written when the app quits.
            steps = ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5", "expect MainMenu active",
                     "click MainMenu/TopBar/Music", "wait 0.2"]
            app = t.start_until_shot(data, steps, 3, "the press", fail)
            app.send_signal(sig)
            try:
                status = app.wait(timeout=20)
            except subprocess.TimeoutExpired:
                app.kill()
                fail("%s: the program did not end" % sig.name)
            if status != 0:
                fail("%s: ended with status %d, wanted 0" % (sig.name, status))
            if t.record(data)["gameMusic"] is not False:
                fail("%s: the music switched off just before is not saved" % sig.name)
            with open(os.path.join(data, "log.txt")) as log:
                if "quitting on " + sig.name not in log.read():
                    fail("%s: no line says why the app quit" % sig.name)
        finally:
            subprocess.run(["rm", "-rf", data])
    print("quit signals: ok")


main()
