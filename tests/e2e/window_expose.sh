#!/usr/bin/env bash
# The window always shows the truth: unmapped and mapped again, or covered by another window and
# uncovered (on a display that keeps no hidden pixels), the frame after shows the menu, not black.
# Needs Xvfb, xdotool, xmessage and ImageMagick (scripts/setup.sh); exits 77 (skipped) without them.
set -euo pipefail
app=$1
save=$2
for tool in Xvfb xdotool xmessage import compare convert; do
    command -v "$tool" >/dev/null || { echo "window expose: no $tool; skipped"; exit 77; }
done
data=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

# A display of its own, away from :0 (which a start without DISPLAY may fall back to). -bs: no backing
# store, so a covered window loses its pixels as on a plain X server.
display=
for n in $(seq 71 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -bs >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
    xvfb_pid=
done
[ -n "$display" ] || { echo "window expose: no free display for Xvfb"; exit 1; }
export DISPLAY=$display
export SDL_VIDEODRIVER=x11

# A returning player, so the main menu opens without the consent.
"$app" --headless --frames 3 --data-dir "$data" >/dev/null 2>&1
"$save" dump "$data/file" | python3 -c 'import json,sys; r=json.load(sys.stdin); r["firstRun"]=False; print(json.dumps(r))' >"$data/record.json"
"$save" write "$data/record.json" "$data/file"

# The pointer stays outside the window, so no crossing of it redraws the screen by the way.
xdotool mousemove 1270 790
"$app" --windowed 960x600 --data-dir "$data" >"$data/app.out" 2>&1 &
app_pid=$!
win=$(xdotool search --sync --onlyvisible --name "Tamsolo" | head -n1)
sleep 4  # the main scene is up and the screen is still: the loop sleeps

shot() { import -window "$win" "$data/$1.png"; }
mean() { convert "$data/$1.png" -format '%[fx:mean]' info:; }
# Normalised root-mean-square difference between two shots (0 = the same).
diff_to() { compare -metric RMSE "$data/$1.png" "$data/$2.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'; }
check() {
    local name=$1
    shot "$name"
    python3 - "$name" "$(mean "$name")" "$(diff_to before "$name")" <<'PY'
import sys
name, mean, diff = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
if mean < 0.2 or diff > 0.05:
    sys.exit("window expose: after %s the window shows mean %.3f, %.3f away from the menu" % (name, mean, diff))
print("window expose: after %s the menu is back (difference %.4f)" % (name, diff))
PY
}

shot before
python3 -c "import sys; m=float(sys.argv[1]); sys.exit(0 if m > 0.2 else 'window expose: the menu never showed (mean %.3f)' % m)" "$(mean before)"

xdotool windowunmap --sync "$win"
sleep 1
xdotool windowmap --sync "$win"
sleep 0.7
check mapped

xmessage -geometry 800x500+40+40 "cover" >/dev/null 2>&1 &
cover=$!
sleep 1.5
kill "$cover"
sleep 0.7
check uncovered
