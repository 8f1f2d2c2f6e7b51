#!/usr/bin/env bash
# The window always shows the truth: unmapped and mapped again, or covered by another window and
# uncovered (on a display that keeps no hidden pixels), the frame after shows the menu, not black.
# Needs Xvfb, xdotool, xmessage and ImageMagick (scripts/setup.sh); exits 77 (skipped) without them.
set -euo pipefail
app=$1
save=$2
name="window expose"
source "$(dirname "$0")/window_lib.bash"

start_display 1280x800
returning_player "$data"

# The pointer stays outside the window, so no crossing of it redraws the screen by the way.
xdotool mousemove 1270 790
open_window "$data" 960x600
sleep 4  # the main scene is up and the screen is still: the loop sleeps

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
