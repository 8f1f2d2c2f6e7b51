#!/usr/bin/env python3
"""Makes the README's screenshots under docs/screenshots/ from scripted headless runs of the built program:
the main menu, a letter half traced and the sticker for a traced letter. Same program, same pictures.

    scripts/screenshots.py [PROGRAM]     (default: build/tamsolo-academy; build it first)
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
APP = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "tamsolo-academy")
OUT = os.path.join(ROOT, "docs", "screenshots")
MENU_CELL = "MainMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"


def strokes(letter):
    with open(os.path.join(ROOT, "assets", "Content", "Tracing", "upper_%s.json" % letter)) as f:
        return json.load(f)["strokes"]


def drag(stroke):
    return "drag %s %g" % (" ".join("%g %g" % (x, y) for x, y in stroke), max(0.6, 0.08 * len(stroke)))


def main():
    if not os.access(APP, os.X_OK):
        sys.exit("screenshots: %s is not built (scripts/build.sh)" % APP)
    a = strokes("A")
    steps = ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5", "expect MainMenu active",
             "screenshot main-menu.png",
             "click " + MENU_CELL % (0, 0), "wait 1", "click " + SUB_CELL % (0, 0), "wait 1.5"]
    # The first stroke and half the second: the trail, the finger's ring and the dots still to reach.
    steps += [drag(a[0]), "wait 0.2", drag(a[1][:max(2, len(a[1]) // 2)]), "wait 0.3", "screenshot tracing.png"]
    for stroke in a[1:]:
        steps += [drag(stroke), "wait 0.2"]
    steps += ["wait 1", "expect RewardEffect(Clone) exists", "screenshot reward.png", "quit"]

    data = tempfile.mkdtemp(prefix="tamsolo-screenshots-")
    try:
        script = os.path.join(data, "steps.txt")
        with open(script, "w") as f:
            f.write("\n".join(steps) + "\n")
        # An address that answers nothing: the pictures never depend on the network.
        r = subprocess.run([APP, "--headless", "--seed", "7", "--windowed", "1280x720", "--data-dir", data,
                            "--config-url", "http://127.0.0.1:9/", "--script", script],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            sys.exit("screenshots: the program stopped with %d:\n%s" % (r.returncode, r.stdout[-3000:]))
        os.makedirs(OUT, exist_ok=True)
        for name in ("main-menu", "tracing", "reward"):
            shutil.copyfile(os.path.join(data, name + ".png"), os.path.join(OUT, name + ".png"))
            print("screenshots: docs/screenshots/%s.png" % name)
    finally:
        shutil.rmtree(data, ignore_errors=True)


main()
