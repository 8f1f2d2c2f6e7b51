#!/usr/bin/env bash
# Live resize: a window resized from 4:3 to 21:9 (and to a landscape phone's 19.5:9) and back shows, in
# the frames after, the main menu laid out for its new size: the same picture as a start at that size,
# and at 4:3 again the same picture as before.
# Needs Xvfb, xdotool, xmessage and ImageMagick (scripts/setup.sh); exits 77 (skipped) without them.
set -euo pipefail
app=$1
save=$2
name="window resize"
source "$(dirname "$0")/window_lib.bash"

start_display 2560x1440
returning_player "$data"
# Each start at its own size gets a copy of the same folder (one app per folder).
for size in 1680x720 2340x1080; do
    mkdir "$data/$size"
    cp "$data/file" "$data/$size/"
done
xdotool mousemove 2550 1430  # away from every window

# size_is SHOT WxH
size_is() {
    local got
    got=$(size_of "$1")
    [ "$got" = "$2" ] || { echo "window resize: $1 is $got, not $2"; exit 1; }
}

# What a start at each size shows, with the same seed, once the menu is still.
for size in 1680x720 2340x1080; do
    open_window "$data/$size" "$size" --seed 7
    sleep 4
    settle "fresh-$size"
    size_is "fresh-$size" "$size"
    close_window
done

open_window "$data" 1024x768 --seed 7
sleep 4
settle before
size_is before 1024x768
shows_menu before

resize() {
    local w=${1%x*} h=${1#*x}
    # At the top left, so the whole window lies on the screen and its shots hold all of it.
    xdotool windowmove --sync "$win" 0 0 2>/dev/null || xdotool windowmove "$win" 0 0
    xdotool windowsize --sync "$win" "$w" "$h" 2>/dev/null || xdotool windowsize "$win" "$w" "$h"
}

resize 1680x720
shot_like fresh-1680x720 wide
size_is wide 1680x720
matches fresh-1680x720 wide

resize 1024x768
shot_like before back
size_is back 1024x768
matches before back

resize 2340x1080
shot_like fresh-2340x1080 phone
size_is phone 2340x1080
matches fresh-2340x1080 phone

resize 1024x768
shot_like before back-again
matches before back-again
