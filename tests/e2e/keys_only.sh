#!/usr/bin/env bash
# A whole session with keys alone, no pointer event at all: the consent, the main menu, the big letters'
# sub-menu, "A" traced with Return held to its sticker, back, the missing-letter quiz answered with the
# arrows and Return to its sticker, back, and the quit dialog's Stop. The quiz's answer stands in any
# option, so the session is played once for each; exactly one of them earns the quiz's sticker. The
# focus says where it is: each cell's name is heard as the focus lands on it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 - "$here" "$data" "$@" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
from activity_run import CATALOGUE, MENU_CELL, Run

POINTER = ("click", "tap", "drag", "steer")
rows = CATALOGUE["mainMenu"]["rows"]
column = next(c for c, e in enumerate(rows[0]) if e.get("activity") == "Activities/Missing_letters")
options = CATALOGUE["activities"]["Activities/Missing_letters"]["options"]


def session(option):
    steps = ["wait 0.5", "key Tab", "expect Consent(Clone)/Panel/Close focused", "key Return",
             "waitfor MainMenu active 3", "wait 1.5",
             "expect %s focused" % (MENU_CELL % (0, 0)),
             "key Return", "wait 1.5",                     # the big letters, whose tip shows first
             "key Return", "wait 1.5",                     # the tip's arrow closes it
             "key Return", "wait 1.5",                     # "A"
             "expect Trace_upper_A(Clone) active",
             "hold Return 25", "wait 2",
             "expect Trace_upper_A(Clone)/NextBtn active",
             "key Escape", "wait 1.5",                     # back to the sub-menu
             "key Escape", "wait 1.5",                     # back to the main menu, on the cell it left
             "expect %s focused" % (MENU_CELL % (0, 0))]
    steps += ["key RightArrow"] * column + ["expect %s focused" % (MENU_CELL % (column, 0)), "key Return",
                                            "wait 1.5", "expect Missing_letters(Clone) active"]
    steps += ["key RightArrow"] * option + ["key Return", "wait 2", "screenshot quiz.png",
                                             "key Escape", "wait 1.5", "waitfor MainMenu active 3",
                                             "key Escape", "wait 1", "waitfor QuitMenu(Clone) active 3",
                                             "key RightArrow", "key Return", "wait 3",
                                             "screenshot still_running.png"]
    assert not any(s.split()[0] in POINTER for s in steps), "a pointer step slipped in"
    return steps


quiz_stickers = []
for option in range(options):
    data = os.path.join(sys.argv[2], "option%d" % option)
    os.makedirs(data)
    run = Run("keys only", sys.argv[3], sys.argv[4], data)
    run.script(session(option), "keys")
    stickers = sum(run.record()["rewardVal"])
    if stickers not in (1, 2):
        run.fail("option %d: the traced A gives one sticker and the quiz at most one more; the file holds %d"
                 % (option, stickers))
    quiz_stickers.append(stickers - 1)
    if os.path.exists(os.path.join(data, "still_running.png")):
        run.fail("option %d: Stop in the quit dialog did not end the app" % option)
    said = run.voices()
    for clip in (rows[0][0]["titleVoice"], rows[0][column]["titleVoice"]):
        if clip not in said:
            run.fail("option %d: the focus on a cell did not say %s" % (option, clip))
if quiz_stickers.count(1) != 1:
    sys.exit("keys only: exactly one option should answer the quiz; stickers per option %s" % quiz_stickers)
print("keys only: ok (the answer stood in option %d)" % quiz_stickers.index(1))
PY
