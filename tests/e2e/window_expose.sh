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

# check NAME: once the window has drawn again, it shows the menu as before.
check() {
    shot_like before "$1"
    matches before "$1"
}

settle before
shows_menu before

xdotool windowunmap --sync "$win"
sleep 1
xdotool windowmap --sync "$win"
check mapped

xmessage -geometry 800x500+40+40 "cover" >/dev/null 2>&1 &
cover=$!
sleep 1.5
kill "$cover"
check uncovered

# A windowed run keeps the audio log too, written as each sound starts.
grep -q " App/Music Audio/Music/menu main " "$data/audio.log" ||
    { echo "$name: the windowed run's audio log lacks the menu music" >&2; exit 1; }
