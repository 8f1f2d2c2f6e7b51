#!/usr/bin/env bash
# A first start: the consent shows, closing it loads the main scene with the menu music on the music
# channel, and the save file holds the default record with the first run over.
set -euo pipefail
app=$1
save=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$app" --headless --seed 1 --data-dir "$data" --script "$here/first_start.txt"

"$save" dump "$data/file" > "$data/dump.json"
python3 - "$data/dump.json" "$data/audio.log" "$here/../../assets/Content/catalogue.json" <<'PY'
import json, sys
record = json.load(open(sys.argv[1]))
catalogue = json.load(open(sys.argv[3]))
def check(ok, what):
    if not ok:
        sys.exit("first start: " + what)
check(record["firstRun"] is False, "the closed consent ends the first run on disk (firstRun false)")
check(record["unlockedActivity"] == catalogue["unlockedActivity"], "the activities unlocked at first")
check(record["activityOpened"] == [False] * catalogue["activityCount"], "no activity opened yet")
check(record["rewardVal"] == [0, 0, 0, 0, 0], "no stickers yet")
check(record["playerName"] is None, "no name")
music = [l.split() for l in open(sys.argv[2]) if " App/Music " in l]
check(any(w[2] == "Audio/Music/menu" and w[3] == "main" for w in music), "the menu music on the music channel")
print("first start: ok")
PY
