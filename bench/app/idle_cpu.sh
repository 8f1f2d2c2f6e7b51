#!/usr/bin/env bash
# Processor time of the app in a real window under Xvfb (1280x800), summed over all threads: while a
# mouse drags the screen back and forth for 10 s (with the frames drawn a second), then on the still
# screen for 10 s with the pointer off the window.
#   bench/app/idle_cpu.sh [build/tamsolo-academy] [scene] [app flags...]
#   TAMSOLO_BENCH_DISPLAY=:NN picks the display (default :94); TAMSOLO_BENCH_DATA a data folder to start on.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/tamsolo-academy}
scene=${2:-}
shift $(($# < 2 ? $# : 2))
display=${TAMSOLO_BENCH_DISPLAY:-:94}
Xvfb $display -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
data=${TAMSOLO_BENCH_DATA:-}
[ -n "$data" ] || { data=$(mktemp -d); own=$data; }
trap 'kill $xvfb 2>/dev/null || true; rm -rf "${own:-}"' EXIT
sleep 1
export DISPLAY=$display
xdotool mousemove 640 790
TAMSOLO_TIMING=1 "$app" --data-dir "$data" ${scene:+--scene "$scene"} "$@" >"$data/out.txt" 2>&1 &
pid=$!
sleep 4
cpu() { cat /proc/$pid/task/*/schedstat | awk '{s += $1} END {print s}'; }
# Drag: press in the middle of the window and sweep sideways at 60 moves a second.
xdotool mousemove 640 400 mousedown 1
a=$(cpu)
t0=$(date +%s.%N)
python3 - <<'PY'
import math, subprocess, time
start = time.time()
moves = []
while time.time() - start < 10:
    x = 640 + 300 * math.sin((time.time() - start) * 2)
    subprocess.run(["xdotool", "mousemove", str(int(x)), "400"])
    time.sleep(1 / 60)
PY
b=$(cpu)
t1=$(date +%s.%N)
xdotool mouseup 1 mousemove 640 790
sleep 3
c=$(cpu)
sleep 10
d=$(cpu)
kill $pid
wait $pid 2>/dev/null || true
python3 -c "print('drag: %.1f %% of one core; still %s screen: %.3f %% of one core over 10 s' % (($b - $a) / 1e9 / ($t1 - $t0) * 100, '${scene:-main}', ($d - $c) / 1e9 / 10 * 100))"
