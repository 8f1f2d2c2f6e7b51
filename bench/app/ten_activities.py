#!/usr/bin/env python3
"""Memory of a session that opens ten activities from the main menu and returns to it: the resident set
(VmRSS) on the menu before and after, read from outside while the program is stopped just after a screenshot
there, and its peak (VmHWM) on the way, so that any build can be measured. The run is headless at the given
size on a new returning player's data folder.
    bench/app/ten_activities.py APP [WIDTHxHEIGHT]"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MENU_CELL = "MainMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
CATALOGUE = json.load(open(os.path.join(ROOT, "assets", "Content", "catalogue.json")))


def cell_of(key, name):
    for r, row in enumerate(CATALOGUE["mainMenu"]["rows"]):
        for c, entry in enumerate(row):
            if entry.get(key) == name:
                return MENU_CELL % (c, r)
    sys.exit("%s is not on the main menu" % name)


# Nothing interrupts the run: the cross-promotion popup and the review prompt are paced out of a
# session's first minutes, which the run stays inside.
def play(root):
    """An activity just opened: its first moments, then back."""
    return ["waitfor %s active" % root, "wait 1.5", "click %s/BackBtn" % root, "waitfor %s gone" % root, "wait 1"]


def activity(name):
    return ["click " + cell_of("activity", "Activities/" + name)] + play(name + "(Clone)")


def from_sub_menu(menu, column, tip):
    name = CATALOGUE["subMenus"][menu]["activity"][column]
    root = name + "(Clone)"
    steps = ["click " + cell_of("subMenu", menu), "waitfor SubMenu active", "wait 1"]
    close_tip = ["waitfor Tutorial_Msg(Clone) active", "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5"]
    # A kind of sub-menu shows its tip once: colouring's as it opens, tracing's on the first cell pressed.
    steps += close_tip if tip == "menu" else []
    cell = ["click " + SUB_CELL % (column, 0)]
    steps += (cell + close_tip if tip == "cell" else []) + cell + play(root) + ["click SubMenu/TopBar/Back",
                                                                 "waitfor SubMenu inactive"]
    return steps + ["wait 1"]


def main():
    app = sys.argv[1]
    size = sys.argv[2] if len(sys.argv) > 2 else "1280x800"
    work = tempfile.mkdtemp()
    try:
        # A returning player's folder of its own, so that the popups on the way come where they are awaited.
        folder = os.path.join(work, "data")
        subprocess.run([app, "--headless", "--frames", "3", "--data-dir", folder], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        save, dump = os.path.join(os.path.dirname(app), "tamsolo-save"), os.path.join(work, "record.json")
        record = json.loads(subprocess.run([save, "dump", os.path.join(folder, "file")], stdout=subprocess.PIPE,
                                           check=True).stdout)
        record["firstRun"] = False
        json.dump(record, open(dump, "w"))
        subprocess.run([save, "write", dump, os.path.join(folder, "file")], check=True, stdout=subprocess.DEVNULL)
        steps = ["waitfor MainMenu active", "wait 3", "screenshot before.png", "wait 3"]
        for name in ("Intro_animals", "Intro_fruits", "Intro_colours", "Missing_letters", "Reveal_rainbow"):
            steps += activity(name)
        steps += from_sub_menu("SubMenus/colouring", 0, "menu")
        steps += from_sub_menu("SubMenus/colouring", 1, None)
        steps += from_sub_menu("SubMenus/colouring", 2, None)
        steps += from_sub_menu("SubMenus/trace_upper", 0, "cell")
        steps += from_sub_menu("SubMenus/trace_lower", 0, None)
        steps += ["waitfor MainMenu active", "wait 3", "screenshot after.png", "wait 3", "quit"]
        script = os.path.join(work, "ten.txt")
        open(script, "w").write("\n".join(steps) + "\n")
        out = open(os.path.join(work, "out.txt"), "w")
        p = subprocess.Popen([app, "--headless", "--windowed", size, "--seed", "7", "--data-dir", folder,
                              "--script", script], stdout=out, stderr=subprocess.STDOUT)
        marks, peak = {}, [0]

        def status(key):
            try:
                for line in open("/proc/%d/status" % p.pid):
                    if line.startswith(key + ":"):
                        return line.split()[1]
            except OSError:
                pass
            return None

        # The run goes fast: at each screenshot the program is stopped while its figure is read.
        while p.poll() is None:
            hwm = status("VmHWM")
            peak[0] = int(hwm) / 1024 if hwm else peak[0]
            for mark in ("before", "after"):
                if mark not in marks and os.path.exists(os.path.join(folder, mark + ".png")):
                    os.kill(p.pid, signal.SIGSTOP)
                    while status("State") not in ("T", None):
                        time.sleep(0.001)
                    rss = status("VmRSS")
                    os.kill(p.pid, signal.SIGCONT)
                    if rss:
                        marks[mark] = int(rss) / 1024
            time.sleep(0.001)
        if p.returncode != 0 or len(marks) < 2:
            sys.exit("ten activities: the run stopped with %d before its end:\n%s"
                     % (p.returncode, open(os.path.join(work, "out.txt")).read()[-2000:]))
        before, after = marks["before"], marks["after"]
        print("ten activities: menu %.1f MiB, peak %.1f MiB (+%.1f), back at the menu %.1f MiB (+%.1f)"
              % (before, peak[0], peak[0] - before, after, after - before))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
