#!/usr/bin/env bash
# The same whole session as keys_only.sh with one switch alone: switch access set to one switch stepping
# every second (as the grown-ups screen stores it), and Space the only key. The script waits until the
# focus has stepped onto what it wants and presses the switch; the scan steps onto the figure being traced,
# where the switch starts the pen, which stops by itself at the figure's end. As in keys_only.sh, each option of the quiz is tried in a
# session of its own, and exactly one earns the quiz's sticker.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 - "$here" "$data" "$@" <<'PY'
import json, os, sys
sys.path.insert(0, sys.argv[1])
from activity_run import CATALOGUE, MENU_CELL, Run

rows = CATALOGUE["mainMenu"]["rows"]
column = next(c for c, e in enumerate(rows[0]) if e.get("activity") == "Activities/Missing_letters")
options = CATALOGUE["activities"]["Activities/Missing_letters"]["options"]
OPTION = "Missing_letters(Clone)/Options/Option_%d"
SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0"


def press(path, seconds=30):
    """Waits until the scan is on `path`, then presses the switch."""
    return ["waitfor %s focused %d" % (path, seconds), "key Space", "wait 0.3"]


def session(option):
    steps = press("Consent(Clone)/Panel/Close") + ["waitfor MainMenu active 3", "wait 0.5"]
    steps += press(MENU_CELL % (0, 0)) + ["wait 1"]             # the big letters, whose tip shows first
    steps += press("Tutorial_Msg(Clone)/Panel/Next") + ["wait 1"]
    steps += press(SUB_CELL) + ["wait 1.5", "expect Trace_upper_A(Clone) active"]
    # The scan steps onto the figure too: the switch there starts the pen, which draws to the end.
    steps += press("Trace_upper_A(Clone)/Letter") + ["waitfor Trace_upper_A(Clone)/NextBtn active 60"]
    # Back once the figure is done goes on to the next letter, as the next button would; back from that
    # one leaves for the sub-menu.
    steps += press("Trace_upper_A(Clone)/BackBtn") + ["wait 1.5", "expect Trace_upper_B(Clone) active"]
    steps += press("Trace_upper_B(Clone)/BackBtn") + ["wait 1.5"]
    steps += press("SubMenu/TopBar/Back") + ["wait 1.5"]
    steps += press(MENU_CELL % (column, 0)) + ["wait 1.5", "expect Missing_letters(Clone) active"]
    steps += press(OPTION % option) + ["wait 2", "screenshot quiz.png"]
    steps += press("Missing_letters(Clone)/BackBtn") + ["waitfor MainMenu active 3"]
    return steps


quiz_stickers = []
for option in range(options):
    data = os.path.join(sys.argv[2], "option%d" % option)
    os.makedirs(data)
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"SwitchAccess": 1, "SwitchAccessSeconds": 1}, f)
    run = Run("switch scan", sys.argv[3], sys.argv[4], data)
    steps = session(option) + ["quit"]
    assert all(s.split()[0] in ("wait", "waitfor", "expect", "screenshot", "quit") or s == "key Space"
               for s in steps), "a step other than the switch slipped in"
    run.script(steps, "scan")
    stickers = sum(run.record()["rewardVal"])
    if stickers not in (1, 2):
        run.fail("option %d: the traced A gives one sticker and the quiz at most one more; the file holds %d"
                 % (option, stickers))
    quiz_stickers.append(stickers - 1)
if quiz_stickers.count(1) != 1:
    sys.exit("switch scan: exactly one option should answer the quiz; stickers per option %s" % quiz_stickers)
print("switch scan: ok (the answer stood in option %d)" % quiz_stickers.index(1))
PY
