"""Makes the save and settings paths' system calls fail, one call at a time, and checks the files after.

For each of openat, read, write, fsync and rename, a scripted session is traced once to find the calls
that touch the data folder; then the session is run again for each such call and each of EIO, ENOSPC,
EMFILE and EACCES, with strace making just that call fail. After every run the save file must read and
hold at least what it held before (no sticker, unlock or opened activity lost), and settings.json must
still be a JSON object if it was one.

    inject.py APP SAVE [CALLS_PER_SYSCALL]     prints "fault injection: N/N injections left the files whole"
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

APP, SAVE = sys.argv[1], sys.argv[2]
PER_SYSCALL = int(sys.argv[3]) if len(sys.argv) > 3 else 8
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
SYSCALLS = ["openat", "read", "write", "fsync", "rename"]
ERRNOS = ["EIO", "ENOSPC", "EMFILE", "EACCES"]


def session_steps():
    points = json.load(open(os.path.join(ROOT, "assets", "Content", "Tracing", "upper_A.json")))
    steps = ["wait 1.5", "click MainMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0", "wait 1",
             "click SubMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0", "wait 1.5"]
    for stroke in points["strokes"]:
        steps += ["drag %s %g" % (" ".join("%g %g" % (x, y) for x, y in stroke), max(0.6, 0.08 * len(stroke))),
                  "wait 0.2"]
    steps += ["wait 2", "click Trace_upper_A(Clone)/BackBtn", "wait 0.5", "click Trace_upper_B(Clone)/BackBtn",
              "wait 1", "click SubMenu/TopBar/Back", "wait 1", "quit"]
    return steps


def app_command(data, script):
    return [APP, "--headless", "--seed", "7", "--data-dir", data, "--script", script]


def dump(data):
    r = subprocess.run([SAVE, "dump", os.path.join(data, "file")], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True)
    return json.loads(r.stdout) if r.returncode == 0 else None


def settings(data):
    path = os.path.join(data, "settings.json")
    if not os.path.exists(path):
        return None
    try:
        value = json.load(open(path))
        return value if isinstance(value, dict) else "not an object"
    except ValueError:
        return "not JSON"


def worse(before, after):
    if after is None:
        return "the save file does not read"
    for k, (a, b) in enumerate(zip(before["rewardVal"], after["rewardVal"])):
        if b < a:
            return "sticker kind %d: %d -> %d" % (k, a, b)
    for field in ("unlockedActivity", "activityOpened"):
        if any(a and not b for a, b in zip(before[field], after[field])):
            return field + " lost"
    if before["firstRun"] is False and after["firstRun"] is True:
        return "the first start came back"
    return None


def data_calls(base, script, syscall):
    """Indices (1-based, in the main thread) of the calls of `syscall` that touch the data folder."""
    work = tempfile.mkdtemp(prefix="tamsolo-trace-")
    shutil.rmtree(work)
    shutil.copytree(base, work)
    log = os.path.join(work, "strace.log")
    subprocess.run(["strace", "-f", "-qq", "-y", "-e", "trace=" + syscall, "-o", log] +
                   app_command(work, script), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    main_pid, count, hits = None, 0, []
    for line in open(log):
        m = re.match(r"(\d+)\s+(\w+)\(", line)
        if not m or m.group(2) != syscall:
            continue
        main_pid = main_pid or m.group(1)
        if m.group(1) != main_pid:
            continue
        count += 1
        if work in line and "strace.log" not in line and ".txt" not in line:
            hits.append(count)
    shutil.rmtree(work, ignore_errors=True)
    return hits


def spread(items, n):
    if len(items) <= n:
        return items
    return [items[round(i * (len(items) - 1) / (n - 1))] for i in range(n)]


def main():
    base = tempfile.mkdtemp(prefix="tamsolo-inject-")
    try:
        script = os.path.join(base, "session.txt")
        with open(script, "w") as f:
            f.write("\n".join(session_steps()) + "\n")
        first = os.path.join(base, "first.txt")
        with open(first, "w") as f:
            f.write("\n".join(["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5",
                               "click MainMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0", "wait 1",
                               "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5",
                               "click SubMenu/TopBar/Back", "wait 1", "quit"]) + "\n")
        for s in (first, script):  # a returning child with one sticker
            subprocess.run(app_command(base, s), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        os.remove(os.path.join(base, "log.txt"))
        shutil.move(script, script + ".keep")
        shutil.move(first, first + ".keep")
        script += ".keep"
        before, before_settings = dump(base), settings(base)
        if before is None or sum(before["rewardVal"]) < 1:
            sys.exit("fault injection: the set-up session earned nothing")
        tried = ok = seen = 0
        for syscall in SYSCALLS:
            calls = spread(data_calls(base, script, syscall), PER_SYSCALL)
            for n in calls:
                for errno in ERRNOS:
                    work = tempfile.mkdtemp(prefix="tamsolo-inject-run-")
                    shutil.rmtree(work)
                    shutil.copytree(base, work)
                    r = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + syscall,
                                        "-e", "inject=%s:error=%s:when=%d" % (syscall, errno, n)] +
                                       app_command(work, script), stdout=subprocess.PIPE,
                                       stderr=subprocess.STDOUT, text=True, timeout=120)
                    tried += 1
                    # The app's own word that a call on its files failed: the injection hit.
                    seen += any(work in line and ("cannot" in line or "could not" in line or "not saved" in line)
                                for line in r.stdout.splitlines())
                    problem = worse(before, dump(work))
                    after_settings = settings(work)
                    if problem is None and isinstance(before_settings, dict) and not isinstance(after_settings, dict):
                        problem = "settings.json: %s" % after_settings
                    if problem:
                        print("%s #%d %s: %s (exit %d)" % (syscall, n, errno, problem, r.returncode))
                    else:
                        ok += 1
                    shutil.rmtree(work, ignore_errors=True)
            print("%s: %d calls on the data folder's files tried" % (syscall, len(calls)))
        print("fault injection: %d/%d injections left the files whole (%d reported by the app)" % (ok, tried, seen))
        sys.exit(0 if ok == tried else 1)
    finally:
        shutil.rmtree(base, ignore_errors=True)


main()
