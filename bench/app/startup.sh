#!/usr/bin/env bash
# Start-up and memory of the app in a real window under Xvfb (1280x800). Over normal starts (not the first):
# exec to the final window mapped (and how many windows were mapped), to the first frame drawn, to the main
# scene settled (the 1 s start delay included), and the peak memory (VmHWM) once settled; each run and the
# medians. Then the peak memory of first starts (no save file, no renderer found yet); a tap on a sub-menu
# cell until the sub-menu's top bar is drawn; a scripted run in the window against its waits; the memory of
# ten activities opened and left (bench/app/ten_activities.py); and bench/app/idle_cpu.sh for the
# processor time of a drag and of a still screen. Wall-clock and processor figures are noisy on a loaded
# machine; memory figures are not.
#   bench/app/startup.sh [build/tamsolo-academy] [runs] [app flags...]
#   TAMSOLO_BENCH_DISPLAY=:NN picks the display (default :93).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/tamsolo-academy}
runs=${2:-7}
shift $(($# < 2 ? $# : 2))
display=${TAMSOLO_BENCH_DISPLAY:-:93}
Xvfb $display -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
# A first start leaves a save file; the runs measured are normal starts.
DISPLAY=$display TAMSOLO_TIMING=1 "$app" --data-dir "$data" --frames 30 "$@" >/dev/null 2>&1 || true
python3 - "$root" "$app" "$data" "$display" "$runs" "$@" <<'PY'
import json, os, re, shutil, statistics, subprocess, sys, tempfile, threading, time
root, app, data, display, runs = sys.argv[1:6]
flags = sys.argv[6:]
save = os.path.join(os.path.dirname(app), "tamsolo-save")
dump = os.path.join(data, "d.json")
# Mark the first start as done, as closing the consent would.
subprocess.run([save, "dump", os.path.join(data, "file")], check=True, stdout=open(dump, "w"))
record = json.load(open(dump))
record["firstRun"] = False
json.dump(record, open(dump, "w"))
subprocess.run([save, "write", dump, os.path.join(data, "file")], check=True)
env = dict(os.environ, DISPLAY=display, TAMSOLO_TIMING="1")
def start(folder, flags, after=None, until_first=False):
    """One start in a window: (final window mapped, windows mapped, first frame, main scene settled, peak
    MiB), and whatever `after(process)` gives once the main scene has settled (or the first frame is drawn)."""
    watcher = subprocess.Popen([sys.executable, os.path.join(root, "bench/app/x_maps.py")], env=env,
                               stdout=subprocess.PIPE, text=True)
    watcher.stdout.readline()  # ready
    start = time.time() * 1000
    p = subprocess.Popen([app, "--data-dir", folder, *flags], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    f = s = m = extra = None
    # A start that never settles (a first start waits on its consent) is given up on at the deadline.
    timer = threading.Timer(30, p.terminate)
    timer.start()
    for line in p.stdout:
        if line.startswith("window:") and not shown:
            shown.append(line)
            print(line.strip())
        if (g := re.search(r"timing: first frame drawn at (\d+)", line)):
            f = int(g.group(1)) - start
        if (g := re.search(r"timing: main scene settled at (\d+) peak memory (\d+) KiB", line)):
            s, m = int(g.group(1)) - start, int(g.group(2)) / 1024
            break
        if until_first and f is not None:
            break
    timer.cancel()
    if after and (s is not None or (until_first and f is not None)):
        extra = after(p)
    p.terminate()
    p.communicate()
    watcher.terminate()
    maps = [int(l.split()[1]) - start for l in watcher.communicate()[0].splitlines() if l.startswith("map")]
    return (maps[-1] if maps else None, len(maps), f, s, m), extra


shown = []
fmt = lambda v, f="%.0f": f % v if v is not None else "-"
cols = {"window": [], "maps": [], "first": [], "settled": [], "peak": []}
for _ in range(int(runs)):
    figures, _ = start(data, flags)
    for k, v in zip(cols, figures):
        cols[k].append(v)
    w, maps, f, s, m = figures
    print("run: final window mapped %s ms (%d mapped), first frame %s ms, main scene settled %s ms, peak %s MiB"
          % (fmt(w), maps, fmt(f), fmt(s), fmt(m, "%.1f")))
def med(v):
    v = [x for x in v if x is not None]
    return statistics.median(v) if v else float("nan")
print("median: final window mapped %.0f ms (%g windows mapped), first frame %.0f ms, main scene settled %.0f ms, "
      "peak memory %.1f MiB" % (med(cols["window"]), med(cols["maps"]), med(cols["first"]), med(cols["settled"]),
                                med(cols["peak"])))

# A first start: no save file and no renderer found yet; its peak 5 s after the first frame (the consent is up).
def peak_later(p):
    time.sleep(5)
    for line in open("/proc/%d/status" % p.pid):
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024


first = []
for _ in range(min(int(runs), 3)):
    fresh = tempfile.mkdtemp()
    first.append(start(fresh, flags, peak_later, until_first=True)[1])
    shutil.rmtree(fresh)
print("first start: peak memory %.1f MiB (median of %d: %s)" % (med(first), len(first), ", ".join(fmt(v, "%.1f") for v in first)))


# Tap on the first main-menu cell (a sub-menu) to its top bar drawn, seen in the screen's pixels.
def tap(p):
    time.sleep(1)
    subprocess.run(["xdotool", "mousemove", "120", "320"], env=env, check=True)
    time.sleep(0.3)
    out = subprocess.run([sys.executable, os.path.join(root, "bench/app/x_change.py"), "260", "100", "260", "70"],
                         env=env, stdout=subprocess.PIPE, text=True).stdout.split()
    return float(out[1]) if len(out) > 1 and out[1] != "-" else None


taps = []
for _ in range(min(int(runs), 5)):
    folder = tempfile.mkdtemp()
    shutil.rmtree(folder)
    shutil.copytree(data, folder)
    taps.append(start(folder, flags, tap)[1])
    shutil.rmtree(folder)
print("tap on a sub-menu cell -> sub-menu drawn: %.0f ms (median of %d: %s)"
      % (med(taps), len(taps), ", ".join(fmt(v) for v in taps)))

# A scripted run in the window against its waits.
script = os.path.join(data, "waits.txt")
open(script, "w").write("waitfor MainMenu active\nwait 3\nquit\n")
t = time.time()
subprocess.run([app, "--data-dir", data, "--script", script, *flags], env=env, stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL)
took = time.time() - t
print("scripted run in a window: %.1f s for 3 s of waits (%.1f times)" % (took, took / 3))
PY
kill $xvfb 2>/dev/null && wait $xvfb 2>/dev/null || true
python3 "$root/bench/app/ten_activities.py" "$app"
TAMSOLO_BENCH_DATA=$data "$root/bench/app/idle_cpu.sh" "$app" "" "$@"
