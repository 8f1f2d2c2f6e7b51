"""Kills a scripted session with SIGKILL at random moments, again and again, on one data folder.

After each kill the save file must read, and no sticker, unlock or opened activity that an earlier
look at the file showed may be gone: whatever reached the disk before the kill stays there. The
sessions only earn (they trace letters), so every count may only grow.

    kill_loop.py APP SAVE [KILLS] [SEED]     prints "kill loop: N/N kills survived ..."
"""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

APP, SAVE = sys.argv[1], sys.argv[2]
KILLS = int(sys.argv[3]) if len(sys.argv) > 3 else 50
SEED = int(sys.argv[4]) if len(sys.argv) > 4 else 1
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
MENU_CELL = "MainMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"


def trace(letter):
    points = json.load(open(os.path.join(ROOT, "assets", "Content", "Tracing", "upper_%s.json" % letter)))
    steps = ["wait 1.5"]
    for stroke in points["strokes"]:
        coords = " ".join("%g %g" % (x, y) for x, y in stroke)
        steps += ["drag %s %g" % (coords, max(0.6, 0.08 * len(stroke))), "wait 0.2"]
    return steps + ["wait 2"]


def session(letter):
    """Opens the big letters, traces one, goes back to the menu and quits."""
    i = ord(letter) - ord("A")
    steps = ["wait 1.5", "click " + MENU_CELL % (0, 0), "wait 1", "click " + SUB_CELL % (i % 9, i // 9)]
    steps += trace(letter)
    steps += ["click Trace_upper_%s(Clone)/BackBtn" % letter, "wait 0.5",
              "click Trace_upper_%s(Clone)/BackBtn" % chr(ord(letter) + 1), "wait 1"]
    return steps + ["click SubMenu/TopBar/Back", "wait 1", "quit"]


def dump(data):
    r = subprocess.run([SAVE, "dump", os.path.join(data, "file")], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        return None, r.stderr.strip()
    return json.loads(r.stdout), ""


def start(data, script):
    return subprocess.Popen([APP, "--headless", "--seed", "7", "--data-dir", data, "--script", script],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def losses(before, after):
    lost = []
    for k, (a, b) in enumerate(zip(before["rewardVal"], after["rewardVal"])):
        if b < a:
            lost.append("sticker kind %d: %d -> %d" % (k, a, b))
    for field in ("unlockedActivity", "activityOpened"):
        for k, (a, b) in enumerate(zip(before[field], after[field])):
            if a and not b:
                lost.append("%s[%d] lost" % (field, k))
    if before["firstRun"] is False and after["firstRun"] is True:
        lost.append("the first start came back")
    return lost


def main():
    rng = random.Random(SEED)
    data = tempfile.mkdtemp(prefix="tamsolo-kill-")
    try:
        first = os.path.join(data, "first.txt")
        with open(first, "w") as f:
            f.write("\n".join(["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5",
                               "click " + MENU_CELL % (0, 0), "wait 1",
                               "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5",
                               "click SubMenu/TopBar/Back", "wait 1", "quit"]) + "\n")
        if subprocess.run([APP, "--headless", "--seed", "7", "--data-dir", data, "--script", first],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            sys.exit("kill loop: the first start failed")
        scripts = []
        for letter in "ABCDEF":
            scripts.append(os.path.join(data, "session-%s.txt" % letter))
            with open(scripts[-1], "w") as f:
                f.write("\n".join(session(letter)) + "\n")
        script = scripts[0]
        # How long a whole session takes here, so that kills fall anywhere in it.
        t0 = time.monotonic()
        whole = subprocess.run([APP, "--headless", "--seed", "7", "--data-dir", data, "--script", script],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if whole.returncode != 0:
            sys.exit("kill loop: a whole session failed:\n" + whole.stdout[-2000:])
        length = time.monotonic() - t0
        last, error = dump(data)
        if last is None:
            sys.exit("kill loop: no readable record after a whole session: " + error)
        survived = 0
        for n in range(1, KILLS + 1):
            p = start(data, scripts[n % len(scripts)])
            time.sleep(rng.uniform(0, length))
            p.kill()
            p.wait()
            now, error = dump(data)
            if now is None:
                print("kill %d: the record does not read: %s" % (n, error))
                continue
            lost = losses(last, now)
            if lost:
                print("kill %d: %s" % (n, "; ".join(lost)))
                continue
            survived += 1
            last = now
        stale = [f for f in os.listdir(data) if ".tmp-" in f or ".damaged-" in f]
        print("kill loop: %d/%d kills survived (sessions of %.1f s, %d stickers at the end%s)" % (
            survived, KILLS, length, sum(last["rewardVal"]),
            ", left behind: " + " ".join(stale) if stale else ""))
        sys.exit(0 if survived == KILLS else 1)
    finally:
        shutil.rmtree(data, ignore_errors=True)


main()
