#!/usr/bin/env bash
# Start-up timing of the app in a real window under Xvfb: from exec to the first frame drawn, from exec
# to the main scene's first frame on a normal start (the 1 s start delay included), and the peak memory
# (VmHWM) once the main scene is up. Runs the app five times and prints each run and the medians.
#   bench/app/startup.sh [build/tamsolo-academy] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/tamsolo-academy}
runs=${2:-5}
display=:93
Xvfb $display -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
data=$(mktemp -d)
# A first start leaves a save file; the runs measured are normal starts.
DISPLAY=$display TAMSOLO_TIMING=1 "$app" --data-dir "$data" --frames 30 >/dev/null 2>&1 || true
python3 - "$root" "$app" "$data" "$display" "$runs" <<'PY'
import os, re, statistics, subprocess, sys, time
root, app, data, display, runs = sys.argv[1:6]
# Mark the first start as done, as closing the consent would.
subprocess.run([os.path.join(os.path.dirname(app), "tamsolo-save"), "dump", os.path.join(data, "file")],
               check=True, stdout=open(os.path.join(data, "d.json"), "w"))
import json
record = json.load(open(os.path.join(data, "d.json")))
record["firstRun"] = False
json.dump(record, open(os.path.join(data, "d.json"), "w"))
subprocess.run([os.path.join(os.path.dirname(app), "tamsolo-save"), "write", os.path.join(data, "d.json"),
                os.path.join(data, "file")], check=True)
env = dict(os.environ, DISPLAY=display, TAMSOLO_TIMING="1")
first, settled, memory = [], [], []
for _ in range(int(runs)):
    start = time.time() * 1000
    p = subprocess.Popen([app, "--data-dir", data], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True)
    f = s = m = None
    deadline = time.time() + 20
    for line in p.stdout:
        if (g := re.search(r"timing: first frame drawn at (\d+)", line)):
            f = int(g.group(1)) - start
        if (g := re.search(r"timing: main scene settled at (\d+) peak memory (\d+) KiB", line)):
            s, m = int(g.group(1)) - start, int(g.group(2)) / 1024
            break
        if time.time() > deadline:
            break
    p.terminate()
    p.wait()
    first.append(f); settled.append(s); memory.append(m)
    print("run: first frame %s ms, main scene settled %s ms, peak %s MiB" % (
        "%.0f" % f if f is not None else "-", "%.0f" % s if s is not None else "-",
        "%.1f" % m if m is not None else "-"))
def med(v):
    v = [x for x in v if x is not None]
    return statistics.median(v) if v else float("nan")
print("median: first frame %.0f ms, main scene settled %.0f ms, peak memory %.1f MiB" % (
    med(first), med(settled), med(memory)))
PY
