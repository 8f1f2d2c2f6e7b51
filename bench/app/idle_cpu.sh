#!/usr/bin/env bash
# Processor time of a still screen in a real window under Xvfb, over 10 s, summed over all threads.
#   bench/app/idle_cpu.sh [build/tamsolo-academy] [scene]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/tamsolo-academy}
scene=${2:-Gallery}
display=:94
Xvfb $display -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY=$display "$app" --data-dir "$data" --scene "$scene" >/dev/null 2>&1 &
pid=$!
sleep 3
cpu() { cat /proc/$pid/task/*/schedstat | awk '{s += $1} END {print s}'; }
a=$(cpu)
sleep 10
b=$(cpu)
kill $pid
python3 -c "print('still %s screen: %.3f %% of one core over 10 s' % ('$scene', ($b - $a) / 1e9 / 10 * 100))"
