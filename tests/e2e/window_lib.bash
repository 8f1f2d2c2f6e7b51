# What the real-window tests share (sourced, not run): a display of their own under Xvfb, a returning
# player's data folder, the app's window and shots of it. The caller sets `app`, `save` and `name` and
# runs `set -euo pipefail`.

for tool in Xvfb xdotool xmessage import compare convert; do
    command -v "$tool" >/dev/null || { echo "$name: no $tool; skipped"; exit 77; }
done
data=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    local rc=$?
    # A failure says what became of the display, which would otherwise be lost with the folder.
    if [ "$rc" -ne 0 ] && [ -n "$xvfb_pid" ]; then
        if kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "$name: Xvfb on $DISPLAY still runs; its log:"
        else
            echo "$name: Xvfb on $DISPLAY has exited; its log:"
        fi
        tail -n 20 "$data/xvfb.log" 2>/dev/null || true
    fi
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

# start_display WIDTHxHEIGHT: a display of its own, away from :0 (which a start without DISPLAY may fall
# back to). -bs: no backing store, so a covered window loses its pixels as on a plain X server.
# Tests start side by side and may pick the same free number (the second server gives up), and a server
# elsewhere on the machine may hold a number's abstract socket with no file of it here: the display is
# ours only once every socket a client would reach is our server's and it answers with our screen; else
# the next number.
start_display() {
    local display= n owner
    for n in $(seq 71 99); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "$1x24" -nolisten tcp -bs >"$data/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 200); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            # The lock is another server's: ours will give up (after seconds of retries), so move on now.
            owner=$({ tr -d ' \n' <"/tmp/.X$n-lock"; } 2>/dev/null || true)
            [ -n "$owner" ] && [ "$owner" != "$xvfb_pid" ] && break
            if serves "$n" "$xvfb_pid"; then
                [ "$(DISPLAY=":$n" timeout 30 xdotool getdisplaygeometry 2>/dev/null)" = "${1/x/ }" ] && display=":$n"
                break
            fi
            sleep 0.1
        done
        [ -n "$display" ] && break
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    [ -n "$display" ] || { echo "$name: no free display for Xvfb"; tail -n 5 "$data/xvfb.log"; exit 1; }
    export DISPLAY=$display
    export SDL_VIDEODRIVER=x11
}

# serves N PID: every socket of display N that takes a connection (the abstract one first, as clients
# try it) is PID's, and at least one does.
serves() {
    python3 - "$1" "$2" <<'PY'
import socket, struct, sys
n, pid = sys.argv[1], int(sys.argv[2])
reached = False
for address in ("\0/tmp/.X11-unix/X" + n, "/tmp/.X11-unix/X" + n):
    s = socket.socket(socket.AF_UNIX)
    try:
        s.connect(address)
    except OSError:
        continue
    peer = struct.unpack("3i", s.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i")))[0]
    s.close()
    if peer != pid:
        sys.exit(1)
    reached = True
sys.exit(0 if reached else 1)
PY
}

# returning_player FOLDER: a data folder whose player has started before, so the main menu opens
# without the consent.
returning_player() {
    "$app" --headless --frames 3 --data-dir "$1" >/dev/null 2>&1
    "$save" dump "$1/file" | python3 -c 'import json,sys; r=json.load(sys.stdin); r["firstRun"]=False; print(json.dumps(r))' >"$1/record.json"
    "$save" write "$1/record.json" "$1/file"
}

# open_window FOLDER WIDTHxHEIGHT [ARGS...]: starts the app in a window and sets `app_pid` and `win`.
open_window() {
    local folder=$1 size=$2
    shift 2
    "$app" --windowed "$size" --data-dir "$folder" "$@" >"$folder/app.out" 2>&1 &
    app_pid=$!
    win=$(xdotool search --sync --onlyvisible --name "Tamsolo" | tail -n1)
    # SDL may make the window again once it has settled on a renderer, and a resize of the window that
    # went would wait for ever: keep the id once it has stayed the same for a moment.
    local now
    for _ in $(seq 40); do
        sleep 0.25
        now=$(xdotool search --onlyvisible --name "Tamsolo" | tail -n1)
        [ -n "$now" ] && [ "$now" = "$win" ] && break
        [ -n "$now" ] && win=$now
    done
}

close_window() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

# shot NAME: the window's picture; once more with the window found afresh, should it have been made again.
shot() {
    import -window "$win" "$data/$1.png" 2>/dev/null && return 0
    win=$(xdotool search --onlyvisible --name "Tamsolo" | tail -n1)
    import -window "$win" "$data/$1.png"
}
mean() { convert "$data/$1.png" -format '%[fx:mean]' info:; }
size_of() { convert "$data/$1.png" -format '%wx%h' info:; }
# Normalised root-mean-square difference between two shots (0 = the same).
diff_to() { compare -metric RMSE "$data/$1.png" "$data/$2.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'; }

# settle SHOT [SECONDS]: shots until two in a row are the same picture, for at most SECONDS (20), so a
# loaded machine gets the time it needs to draw; the caller's checks then judge the last shot.
settle() {
    local tries=$((${2:-20} * 2))
    shot "$1"
    for _ in $(seq "$tries"); do
        sleep 0.5
        cp "$data/$1.png" "$data/$1-before.png"
        shot "$1"
        [ "$(size_of "$1")" = "$(size_of "$1-before")" ] || continue
        python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) < 0.002 else 1)' "$(diff_to "$1-before" "$1")" && return 0
    done
    return 0
}

# How far apart two shots of one screen may be (normalised RMSE) and still be the same screen.
same_limit=0.05

# shows_menu SHOT: fails unless the shot shows the menu, not a black or blank window.
shows_menu() {
    python3 - "$name" "$1" "$(mean "$1")" <<'PY'
import sys
name, shot, mean = sys.argv[1], sys.argv[2], float(sys.argv[3])
if mean <= 0.2:
    sys.exit("%s: the menu never showed in %s (mean %.3f)" % (name, shot, mean))
PY
}

# matches REF SHOT: fails unless SHOT shows the menu and is the same screen as REF.
matches() {
    python3 - "$name" "$1" "$2" "$(mean "$2")" "$(diff_to "$1" "$2")" "$same_limit" <<'PY'
import sys
name, ref, shot, mean, diff, limit = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6])
if mean < 0.2 or diff > limit:
    sys.exit("%s: %s shows mean %.3f, %.3f away from %s" % (name, shot, mean, diff, ref))
print("%s: %s matches %s (difference %.4f)" % (name, shot, ref, diff))
PY
}

# shot_like EXPECTED SHOT [SECONDS]: shots until one has the size of EXPECTED and is the same screen,
# for at most SECONDS (15); the caller's checks then judge the last shot.
shot_like() {
    for _ in $(seq $((${3:-15} * 4))); do
        shot "$2"
        if [ "$(size_of "$2")" = "$(size_of "$1")" ]; then
            matches "$1" "$2" >/dev/null 2>&1 && return 0
        fi
        sleep 0.25
    done
    return 0
}
