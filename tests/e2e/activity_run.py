"""What the end-to-end scripts share: the session's data folder, running the built program on a script,
reading and writing the save file, the audio log, and the way into an activity from the main menu. A script
is run as `script APP SAVE` (the built program and tamsolo-save)."""

import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
CATALOGUE = json.load(open(os.path.join(ASSETS, "Content", "catalogue.json")))
MENU_CELL = "MainMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
# The configuration paces full-screen ads: none in a session's first three minutes, and each session
# here is shorter, so no ad stands before the activity; it only needs its first frames.
SETTLE = ["wait 0.5"]


def _clean_up(data):
    if os.environ.get("TAMSOLO_KEEP_E2E"):
        print("kept " + data)
    else:
        shutil.rmtree(data, ignore_errors=True)


class Run:
    def __init__(self, name, app, save, data):
        self.name, self.app, self.save, self.data = name, app, save, data

    @classmethod
    def from_args(cls, name):
        """The session of a script run as `script APP SAVE`, in a data folder of its own that goes at exit
        (kept, and named, when TAMSOLO_KEEP_E2E is set)."""
        if len(sys.argv) < 3:
            sys.exit("usage: %s APP SAVE" % sys.argv[0])
        data = tempfile.mkdtemp(prefix="tamsolo-e2e-")
        atexit.register(_clean_up, data)
        return cls(name, sys.argv[1], sys.argv[2], data)

    def fail(self, message):
        sys.exit("%s: %s" % (self.name, message))

    def write_steps(self, steps, label):
        path = os.path.join(self.data, label + ".txt")
        with open(path, "w") as f:
            f.write("\n".join(steps) + "\n")
        return path

    def command(self, path, seed=7, options=()):
        return [self.app, "--headless", *options, "--seed", str(seed), "--data-dir", self.data, "--script", path]

    def script(self, steps, label, seed=7, options=()):
        """Runs the program on `steps` to its end; a failed step or a template fault fails the script."""
        path = self.write_steps(steps, label)
        r = subprocess.run(self.command(path, seed, options), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           text=True)
        if r.returncode != 0:
            self.fail("%s: the program stopped with %d:\n%s" % (label, r.returncode, r.stdout[-3000:]))
        errors = [l for l in r.stdout.splitlines() if "implementation error" in l]
        if errors:
            self.fail("%s: template faults:\n%s" % (label, "\n".join(errors)))

    def start_until_shot(self, steps, seed, what):
        """Starts a session of `steps` that takes screenshot "shot.png" and then waits; returns the running
        program once the shot is there. The wait is long in game time: a still headless frame takes a few
        microseconds, so ten minutes of them can be over before the caller has seen the shot."""
        path = self.write_steps(steps + ["screenshot shot.png", "wait 100000"], "steps")
        app = subprocess.Popen(self.command(path, seed), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        give_up = time.time() + 120
        while not os.path.exists(os.path.join(self.data, "shot.png")):
            if app.poll() is not None:
                self.fail("the program ended (%d) before %s" % (app.returncode, what))
            if time.time() > give_up:
                app.kill()
                self.fail("no %s within two minutes" % what)
            time.sleep(0.01)
        return app

    def record(self):
        r = subprocess.run([self.save, "dump", os.path.join(self.data, "file")], stdout=subprocess.PIPE, text=True,
                           check=True)
        return json.loads(r.stdout)

    def write_record(self, rec):
        path = os.path.join(self.data, "record.json")
        with open(path, "w") as f:
            json.dump(rec, f)
        subprocess.run([self.save, "write", path, os.path.join(self.data, "file")], check=True)

    def voices(self):
        """The clips started on the voice-over channel, in order."""
        said = []
        with open(os.path.join(self.data, "audio.log")) as f:
            for line in f:
                w = line.split()
                if len(w) >= 3 and w[1] == "App/Voice":
                    said.append(w[2])
        return said


MENU_COLUMN_W = 280  # the main menu's columns, on the 1920-wide design


def slide_to_column(column):
    """Drags the main menu along, slowly so that it does not fling on, until `column` is near the middle
    of the screen (a menu whose end is closer stops at its end)."""
    steps, left = ["wait 0.5"], max(0, (column + 0.5) * MENU_COLUMN_W - 960)
    while left > 0:
        d = min(left, 1400)
        steps += ["drag 1700 540 %d 540 %d 540 2" % (1700 - d / 2, 1700 - d), "wait 1"]
        left -= d
    return steps


def first_start(activity, along=False):
    """From the first start (consent closed) into the menu entry that opens `activity`; `along`: the menu
    is dragged along first, for a cell beyond the first screen."""
    for r, row in enumerate(CATALOGUE["mainMenu"]["rows"]):
        for c, entry in enumerate(row):
            if entry.get("activity") == activity:
                if not entry.get("unlocked"):
                    raise SystemExit("%s is locked at the first start" % activity)
                drag = slide_to_column(c) if along else []
                return ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5"] + drag + \
                    ["click " + MENU_CELL % (c, r)] + SETTLE
    raise SystemExit("%s is not on the main menu" % activity)


def first_level_options(activity):
    """How many options the quiz `activity` shows a child who starts at the first level."""
    with open(os.path.join(ASSETS, activity + ".json")) as f:
        tree = json.load(f)
    quiz = next(c for c in tree["components"] if c.get("type") == "MissingItemRandomActivity")
    return quiz["levelOptions"][0]


def first_level_option_points(activity):
    """Where the options of the quiz `activity` stand at the first level (canvas pixels from the top left):
    a row centred under the gap, 420 apart."""
    count = first_level_options(activity)
    return [(960 + (k - (count - 1) / 2) * 420, 830) for k in range(count)]


def clip_seconds(clip):
    for ext in (".ogg", ".wav"):
        path = os.path.join(ASSETS, clip + ext)
        if os.path.exists(path):
            out = subprocess.run(["soxi", "-D", path], stdout=subprocess.PIPE, text=True, check=True).stdout
            return float(out)
    raise SystemExit("no clip " + clip)
