#!/usr/bin/env python3
"""A child's road: close the consent, open the big letters, trace "A" by dragging through its points, get
a sticker, see it counted on the menu, and later spend stickers on a locked activity; the save file
holds the counts and the unlock once a sub-menu has been closed."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import CATALOGUE, MENU_CELL, ROOT, Run  # noqa: E402

SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
VISIBLE_COLUMNS = 6  # fully on a 1280x720 screen without scrolling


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
    session = Run.from_args("trace and unlock")
    # First start: consent, big letters, trace A, a sticker.
    # The first sub-menu of tracing opens with its tip, which the child closes.
    session.script(["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5"] + open_big_letters() +
        ["expect Tutorial_Msg(Clone) active", "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5",
         "click " + SUB_CELL % (0, 0)] + trace("A") + ["expect RewardEffect(Clone) exists",
                                                      "screenshot traced.png"] + leave_to_menu("A") +
        ["screenshot menu.png", "quit"], "first")
    rec = session.record()
    counts = rec["rewardVal"]
    if sum(counts) != 1:
        session.fail("one traced letter should give one sticker, the file holds %s" % counts)
    kind = counts.index(1)
    # The menu shows the count the file holds.
    session.script(["wait 1.5", "expect MainMenu/TopBar/Stickers/Sticker%d/Count text 1" % kind, "quit"], "counts")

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
        session.script(steps, "letter-" + letter)
        traced += 1
        rec = session.record()
        counts = rec["rewardVal"]
        if sum(counts) != traced:
            session.fail("after %d traced letters the file holds %s stickers" % (traced, counts))
        choice = affordable(counts, rec["unlockedActivity"])
    if choice is None:
        session.fail("no locked activity became affordable with %s" % counts)
    activity, row, column, need = choice

    # Spend them: the unlock popup, then a sub-menu opened and closed (a save point).
    session.script(["wait 1.5", "click " + MENU_CELL % (column, row), "wait 1",
               "expect Popup-UnlockActivity(Clone) active", "screenshot unlock.png",
               "click Popup-UnlockActivity(Clone)/Panel/Unlock", "wait 1.5"] + open_big_letters() +
        ["click SubMenu/TopBar/Back", "wait 1", "screenshot unlocked.png", "quit"], "unlock")
    after = session.record()
    if not after["unlockedActivity"][activity]:
        session.fail("activity %d should be unlocked in the file" % activity)
    for k, n in need.items():
        if after["rewardVal"][k] != counts[k] - n:
            session.fail("sticker kind %d: %d - %d should be left, the file holds %d" % (
                k, counts[k], n, after["rewardVal"][k]))
    print("trace and unlock: ok (activity %d unlocked after %d letters)" % (activity, traced))


if __name__ == "__main__":
    main()
