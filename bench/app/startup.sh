#!/usr/bin/env bash
# Start-up of the app in a real window under Xvfb (1280x800), over normal starts (not the first): exec to the
# final window mapped (and how many windows were mapped), to the first frame drawn, to the main scene
# settled (the 1 s start delay included), and the peak memory (VmHWM) once settled; each run and the
# medians. Then bench/app/idle_cpu.sh for the processor time of a drag and of a still screen.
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
import json, os, re, statistics, subprocess, sys, time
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
cols = {"window": [], "maps": [], "first": [], "settled": [], "peak": []}
for _ in range(int(runs)):
    watcher = subprocess.Popen([sys.executable, os.path.join(root, "bench/app/x_maps.py")], env=env,
                               stdout=subprocess.PIPE, text=True)
    watcher.stdout.readline()  # ready
    start = time.time() * 1000
    p = subprocess.Popen([app, "--data-dir", data, *flags], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    f = s = m = None
    deadline = time.time() + 30
    for line in p.stdout:
        if line.startswith("window:") and not cols["window"]:
            print(line.strip())
        if (g := re.search(r"timing: first frame drawn at (\d+)", line)):
            f = int(g.group(1)) - start
        if (g := re.search(r"timing: main scene settled at (\d+) peak memory (\d+) KiB", line)):
            s, m = int(g.group(1)) - start, int(g.group(2)) / 1024
            break
        if time.time() > deadline:
            break
    p.terminate()
    p.wait()
    watcher.terminate()
    maps = [int(l.split()[1]) - start for l in watcher.communicate()[0].splitlines() if l.startswith("map")]
    w = maps[-1] if maps else None
    for k, v in zip(cols, (w, len(maps), f, s, m)):
        cols[k].append(v)
    fmt = lambda v, f="%.0f": f % v if v is not None else "-"
    print("run: final window mapped %s ms (%d mapped), first frame %s ms, main scene settled %s ms, peak %s MiB"
          % (fmt(w), len(maps), fmt(f), fmt(s), fmt(m, "%.1f")))
def med(v):
    v = [x for x in v if x is not None]
    return statistics.median(v) if v else float("nan")
print("median: final window mapped %.0f ms (%g windows mapped), first frame %.0f ms, main scene settled %.0f ms, "
      "peak memory %.1f MiB" % (med(cols["window"]), med(cols["maps"]), med(cols["first"]), med(cols["settled"]),
                                med(cols["peak"])))
PY
kill $xvfb 2>/dev/null && wait $xvfb 2>/dev/null || true
TAMSOLO_BENCH_DATA=$data "$root/bench/app/idle_cpu.sh" "$app" "" "$@"
