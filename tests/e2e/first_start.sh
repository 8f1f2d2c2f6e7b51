#!/usr/bin/env bash
# A first start: the consent shows, closing it loads the main scene with the menu music on the music
# channel, and the save file holds the default record with the first run over. The greeting and the
# consent's line are said one after the other, read from the log of what was heard.
set -euo pipefail
app=$1
save=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$app" --headless --seed 1 --data-dir "$data" --script "$here/first_start.txt"

"$save" dump "$data/file" > "$data/dump.json"
python3 - "$data/dump.json" "$data/audio.log" "$here/../../assets/Content/catalogue.json" "$here/../../assets" <<'PY'
import json, struct, sys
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
def seconds(clip):
    # An Ogg Vorbis file's length: the last page's granule position over the identification header's rate.
    data = open(sys.argv[4] + "/" + clip + ".ogg", "rb").read()
    rate = struct.unpack_from("<I", data, data.index(b"\x01vorbis") + 12)[0]
    return struct.unpack_from("<q", data, data.rindex(b"OggS") + 6)[0] / rate
greeting = "Audio/Voice/Lines/hello_welcome_to_tamsolo_academy_let_s_play_and"
gate = "Audio/Voice/Popups/ask_a_grown_up_to_help"
heard = [l.split() for l in open(sys.argv[2])]
spoken = [(float(w[0]), w[2]) for w in heard if w[2].startswith("Audio/Voice/")]
check(not any(w[2] == greeting and w[3] == "shot" for w in heard), "the greeting is said on the voice channel")
check([c for _, c in spoken[:2]] == [greeting, gate], "the greeting, then the consent's line: %s" % spoken)
check(spoken[1][0] >= spoken[0][0] + seconds(greeting) - 0.05, "the consent's line waits for the greeting's end")
check(all(w[1] == "App/Voice" for w in heard if w[2] in (greeting, gate)), "both on the voice channel")
print("first start: ok")
PY
