"""Drives the built program through scripted sessions (see trace_and_unlock.sh)."""

import json
import os
import subprocess
import sys
import tempfile
import time

APP, SAVE = sys.argv[1], sys.argv[2]
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CATALOGUE = json.load(open(os.path.join(ROOT, "assets", "Content", "catalogue.json")))
SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
MENU_CELL = "MainMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
VISIBLE_COLUMNS = 6  # fully on a 1280x720 screen without scrolling


def fail(message):
    sys.exit("trace and unlock: " + message)


def run(data, steps, name):
    path = os.path.join(data, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(steps) + "\n")
    r = subprocess.run([APP, "--headless", "--seed", "7", "--data-dir", data, "--script", path],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        fail("%s: the program stopped with %d:\n%s" % (name, r.returncode, r.stdout[-3000:]))


def start_until_shot(data, steps, seed, what, fail):
    """Starts a headless session of `steps` that takes screenshot "shot.png" and then waits; returns the
    running program once the shot is there. The wait is long in game time: a still headless frame takes a
    few microseconds, so ten minutes of them can be over before the caller has seen the shot."""
    script = os.path.join(data, "steps.txt")
    with open(script, "w") as f:
        f.write("\n".join(steps + ["screenshot shot.png", "wait 100000"]) + "\n")
    app = subprocess.Popen([APP, "--headless", "--seed", str(seed), "--data-dir", data, "--script", script],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    give_up = time.time() + 120
    while not os.path.exists(os.path.join(data, "shot.png")):
        if app.poll() is not None:
            fail("the program ended (%d) before %s" % (app.returncode, what))
        if time.time() > give_up:
            app.kill()
            fail("no %s within two minutes" % what)
        time.sleep(0.01)
    return app


def record(data):
    r = subprocess.run([SAVE, "dump", os.path.join(data, "file")], stdout=subprocess.PIPE, text=True, check=True)
    return json.loads(r.stdout)


# The configuration paces full-screen ads: none in a session's first three minutes, and each session
# here is shorter, so no ad stands before an activity.
CLOSE_AD = []


def trace(letter):
    points = json.load(open(os.path.join(ROOT, "assets", "Content", "Tracing", "upper_%s.json" % letter)))
    steps = CLOSE_AD + ["wait 1.5"]  # the title is spoken first
    for stroke in points["strokes"]:
        coords = " ".join("%g %g" % (x, y) for x, y in stroke)
        steps.append("drag %s %g" % (coords, max(0.6, 0.08 * len(stroke))))
        steps.append("wait 0.2")
    steps += ["wait 2"]  # praise, then the sticker
    return steps


def open_big_letters():
    return ["click " + MENU_CELL % (0, 0), "wait 1"]


def leave_to_menu(letter):
    # After a success the back button goes on to the next letter; back from that one,
    # then back from the sub-menu: the record is saved on the way.
    following = chr(ord(letter) + 1)
    return (["click Trace_upper_%s(Clone)/BackBtn" % letter, "wait 0.5"] + CLOSE_AD +
            ["click Trace_upper_%s(Clone)/BackBtn" % following, "wait 1", "click SubMenu/TopBar/Back", "wait 1"])


def affordable(counts, unlocked):
    for r, row in enumerate(CATALOGUE["mainMenu"]["rows"]):
        for c, button in enumerate(row[:VISIBLE_COLUMNS]):
            k = button["activityNumber"]
            if unlocked[k] or button.get("subMenu") is None and button.get("startActivity") is None and \
                    button["id"] == "kids_world":
                continue
            cost = CATALOGUE["requiredResources"][k]
            need = {}
            need[cost["resource1TypeVal"]] = need.get(cost["resource1TypeVal"], 0) + cost["required1Quantity"]
            need[cost["resource2TypeVal"]] = need.get(cost["resource2TypeVal"], 0) + cost["required2Quantity"]
            if all(counts[kind] >= n for kind, n in need.items()):
                return k, r, c, need
    return None


def main():
    data = tempfile.mkdtemp()
    try:
        # First start: consent, big letters, trace A, a sticker.
        # The first sub-menu of tracing opens with its tip, which the child closes.
        run(data, ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5"] + open_big_letters() +
            ["expect Tutorial_Msg(Clone) active", "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5",
             "click " + SUB_CELL % (0, 0)] + trace("A") + ["expect RewardEffect(Clone) exists",
                                                          "screenshot traced.png"] + leave_to_menu("A") +
            ["screenshot menu.png", "quit"], "first")
        rec = record(data)
        counts = rec["rewardVal"]
        if sum(counts) != 1:
            fail("one traced letter should give one sticker, the file holds %s" % counts)
        kind = counts.index(1)
        # The menu shows the count the file holds.
        run(data, ["wait 1.5", "expect MainMenu/TopBar/Stickers/Sticker%d/Count text 1" % kind, "quit"], "counts")

        # More letters on later days, until some locked activity on the first screen is affordable.
        letters = "BCDEFJKLMN"  # the big letters' first two rows as far as the screen shows them
        traced = 1
        choice = affordable(counts, rec["unlockedActivity"])
        for letter in letters:
            if choice is not None:
                break
            i = ord(letter) - ord("A")
            steps = ["wait 1.5"] + open_big_letters() + ["click " + SUB_CELL % (i % 9, i // 9)] + trace(letter)
            steps += leave_to_menu(letter) + ["quit"]
            run(data, steps, "letter-" + letter)
            traced += 1
            rec = record(data)
            counts = rec["rewardVal"]
            if sum(counts) != traced:
                fail("after %d traced letters the file holds %s stickers" % (traced, counts))
            choice = affordable(counts, rec["unlockedActivity"])
        if choice is None:
            fail("no locked activity became affordable with %s" % counts)
        activity, row, column, need = choice

        # Spend them: the unlock popup, then a sub-menu opened and closed (a save point).
        run(data, ["wait 1.5", "click " + MENU_CELL % (column, row), "wait 1",
                   "expect Popup-UnlockActivity(Clone) active", "screenshot unlock.png",
                   "click Popup-UnlockActivity(Clone)/Panel/Unlock", "wait 1.5"] + open_big_letters() +
            ["click SubMenu/TopBar/Back", "wait 1", "screenshot unlocked.png", "quit"], "unlock")
        after = record(data)
        if not after["unlockedActivity"][activity]:
            fail("activity %d should be unlocked in the file" % activity)
        for k, n in need.items():
            if after["rewardVal"][k] != counts[k] - n:
                fail("sticker kind %d: %d - %d should be left, the file holds %d" % (
                    k, counts[k], n, after["rewardVal"][k]))
        print("trace and unlock: ok (activity %d unlocked after %d letters)" % (activity, traced))
    finally:
        if os.environ.get("TAMSOLO_KEEP_E2E"):
            print("kept " + data)
        else:
            subprocess.run(["rm", "-rf", data])


if __name__ == "__main__":
    main()
