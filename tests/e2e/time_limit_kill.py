#!/usr/bin/env python3
"""The day's time survives a killed app: with a ten-minute limit and a day that started 90 s short of
it, the owl warns, the app is killed with kill -9 half a minute later, and the next start goes on from the
time on disk (at least the half minute) to the rest screen, without warning again. The report of tamsolo-save shows the day."""

import datetime
import json
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import Run  # noqa: E402

WARNING = "Audio/Voice/Popups/five_more_minutes_of_play_today"
GOODBYE = "Audio/Voice/Popups/time_to_rest_now_see_you_tomorrow"


def today():
    return datetime.datetime.now().strftime("%Y-%m-%d")


def main():
    # A day that turns in the middle would start the count again.
    now = datetime.datetime.now()
    if now.hour == 23 and now.minute >= 55:
        time.sleep((60 - now.minute) * 60 - now.second + 5)
    session = Run.from_args("time limit kill")
    session.script(["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5", "expect MainMenu active"], "first")
    settings_path = os.path.join(session.data, "settings.json")
    settings = json.load(open(settings_path)) if os.path.exists(settings_path) else {}
    settings["DailyLimitMinutes"] = 10
    json.dump(settings, open(settings_path, "w"))
    history_path = os.path.join(session.data, "history.json")
    history = json.load(open(history_path))
    history["days"] = {today(): {"stickers": 2, "seconds": 600 - 90}}
    json.dump(history, open(history_path, "w"))

    app = session.start_until_shot(["wait 35"], 7, "half a minute of play")
    app.send_signal(signal.SIGKILL)
    app.wait()
    day = json.load(open(history_path))["days"][today()]
    if not day.get("warned"):
        session.fail("the warning five minutes before the end should be on disk: %s" % day)
    # Headless frames run faster than the clock, so the play may have gone on to the limit before the kill.
    if not 600 - 90 + 25 <= day["seconds"] <= 600:
        session.fail("at least half a minute of play should have reached the disk before the kill: %s" % day)

    os.remove(os.path.join(session.data, "audio.log"))
    session.script(["wait 70", "expect Rest(Clone) exists", "wait 5"], "again")
    said = session.voices()
    if WARNING in said:
        session.fail("the warning was given again after the restart: %s" % said)
    if GOODBYE not in said:
        session.fail("the rest screen should say goodbye: %s" % said)

    r = subprocess.run([session.save, "report", os.path.join(session.data, "file")], stdout=subprocess.PIPE,
                       text=True, check=True)
    if "2 stickers in four weeks." not in r.stdout or ' title="%s: 10 min"' % today() not in r.stdout:
        session.fail("the report should show today's stickers and ten minutes of play")
    print("time limit kill: ok")


main()
