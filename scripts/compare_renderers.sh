#!/usr/bin/env bash
# Shows the main menu in a real window under Xvfb once with --renderer gl and once with --renderer
# software, and compares the two screenshots; then a scripted run of each opens the big letters and the
# tracing of "A" and saves what each renderer drew there (a fixed step and seed, so both show the same
# moment), and compares those. Fails when, for either screen, the mean difference per channel passes the
# tolerance (default 2 of 255) or more than 3 % of the pixels differ by more than 32
# (the edges of scaled pictures are filtered a little differently).
#   scripts/compare_renderers.sh [build/tamsolo-academy] [display] [tolerance]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/build/tamsolo-academy}
display=${2:-:95}
tolerance=${3:-2}
Xvfb $display -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
xdotool mousemove 640 790
# A first start leaves a save file; mark it as past the first start so that the menu shows.
"$app" --data-dir "$work/data" --frames 30 >/dev/null 2>&1 || true
save=$(dirname "$app")/tamsolo-save
"$save" dump "$work/data/file" | python3 -c 'import json,sys; r=json.load(sys.stdin); r["firstRun"]=False; print(json.dumps(r))' >"$work/d.json"
"$save" write "$work/d.json" "$work/data/file"
for kind in gl software; do
    "$app" --data-dir "$work/data" --renderer $kind >"$work/$kind.log" 2>&1 &
    pid=$!
    sleep 5
    import -window root "$work/$kind.png"
    kill $pid
    wait $pid 2>/dev/null || true
    grep -m1 "window:" "$work/$kind.log"
done
cat >"$work/tracing.txt" <<'STEPS'
wait 1.5
click MainMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0
wait 1
click Tutorial_Msg(Clone)/Panel/Close
wait 0.5
click SubMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0
wait 2
screenshot tracing.png
STEPS
for kind in gl software; do
    # Each from the same start: the first sub-menu of a kind shows its tip once.
    rm -rf "$work/run" && cp -r "$work/data" "$work/run"
    "$app" --data-dir "$work/run" --renderer $kind --seed 7 --script "$work/tracing.txt" >"$work/$kind-tracing.log" 2>&1 ||
        { tail -5 "$work/$kind-tracing.log"; exit 1; }
    mv "$work/run/tracing.png" "$work/$kind-tracing.png"
done
[ -z "${TAMSOLO_KEEP:-}" ] || cp "$work"/*.png "$TAMSOLO_KEEP"/
python3 - "$work" "$tolerance" <<'PY'
import subprocess, sys
work, tolerance = sys.argv[1], float(sys.argv[2])
def pixels(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
ok = True
for screen, suffix in (("main menu", ""), ("tracing", "-tracing")):
    a, b = pixels("%s/gl%s.png" % (work, suffix)), pixels("%s/software%s.png" % (work, suffix))
    assert len(a) == len(b), "the %s screenshots differ in size" % screen
    diff = [abs(x - y) for x, y in zip(a, b)]
    mean = sum(diff) / len(diff)
    far = sum(1 for i in range(0, len(diff), 3) if max(diff[i:i + 3]) > 32) / (len(diff) / 3)
    print("%s: mean difference %.3f of 255 per channel, %.3f %% of pixels differ by more than 32"
          % (screen, mean, far * 100))
    ok = ok and mean <= tolerance and far <= 0.03
sys.exit(0 if ok else 1)
PY
