#!/usr/bin/env bash
# Starts that meet something hostile in the data folder or on the command line: each ends on its own,
# in time, with the status and the line a parent or a developer would expect.
set -uo pipefail
app=$1
save=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; kill -CONT "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
failed=0

# expect NAME STATUS TEXT -- COMMAND...: the command ends within 60 s with STATUS and prints TEXT.
expect() {
    local name=$1 status=$2 text=$3
    shift 4
    local out="$work/$name.out" got
    timeout 60 "$@" >"$out" 2>&1
    got=$?
    if [[ $got -ne $status ]] || ! grep -qF -- "$text" "$out"; then
        echo "FAIL $name: status $got (wanted $status), output:"
        sed 's/^/    /' "$out" | tail -5
        failed=1
    else
        echo "ok   $name"
    fi
}

headless=("$app" --headless --seed 1 --frames 30)

expect empty-data-dir 2 "--data-dir needs a folder" -- "${headless[@]}" --data-dir ""
mkdir -p "$work/scripts"
expect script-is-a-folder 2 "not a regular file" -- "${headless[@]}" --data-dir "$work/d1" --script "$work/scripts"
printf 'wait inf\n' >"$work/inf.txt"
expect wait-forever 2 "line 1: wait" -- "${headless[@]}" --data-dir "$work/d2" --script "$work/inf.txt"
expect no-display 2 "no display" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" --frames 30 \
    --data-dir "$work/d3"

# Named pipes where the log, the settings and the audio log go: never waited on.
mkdir -p "$work/pipes"
for f in log.txt settings.json audio.log; do mkfifo "$work/pipes/$f"; done
expect pipes 0 "" -- "$app" --headless --seed 1 --data-dir "$work/pipes" --script "$here/first_start.txt"
[[ -f "$work/pipes/file" ]] || { echo "FAIL pipes: no save file"; failed=1; }

# Links where the log and the audio log go: the files they point at stay as they were.
mkdir -p "$work/links"
for f in log.txt audio.log; do
    printf 'not yours' >"$work/$f.target"
    ln -s "$work/$f.target" "$work/links/$f"
done
expect links 0 "" -- "$app" --headless --seed 1 --data-dir "$work/links" --script "$here/first_start.txt"
for f in log.txt audio.log; do
    [[ "$(cat "$work/$f.target")" == "not yours" ]] || { echo "FAIL links: $f written through its link"; failed=1; }
    [[ -L "$work/links/$f.link" && -f "$work/links/$f" && ! -L "$work/links/$f" ]] ||
        { echo "FAIL links: $f not moved aside"; failed=1; }
done
grep -qF "log.txt was a symbolic link" "$work/links/log.txt" || { echo "FAIL links: no line in the log"; failed=1; }

# A settings file nested 150,000 deep is set aside with one line; the app goes on.
mkdir -p "$work/deep"
python3 -c 'import sys; n = 150000; sys.stdout.write("{\"Letters_A\": " + "[" * n + "]" * n + "}")' \
    >"$work/deep/settings.json"
expect deep-settings 0 "nested deeper than 64 levels" -- "$app" --headless --seed 1 --data-dir "$work/deep" \
    --script "$here/first_start.txt"
ls "$work/deep"/settings.json.damaged-* >/dev/null 2>&1 || { echo "FAIL deep-settings: not set aside"; failed=1; }

# A save cut short by a kill leaves its temporary file: the next start removes it.
mkdir -p "$work/stale"
printf 'half' >"$work/stale/file.tmp-4242-0"
expect stale-temporary 0 "removed 1 unfinished save file" -- "${headless[@]}" --data-dir "$work/stale"
[[ ! -e "$work/stale/file.tmp-4242-0" ]] || { echo "FAIL stale-temporary: still there"; failed=1; }

# A second start on a folder in use says so and leaves, touching nothing. The first start writes its
# record more than once, so it is held still while the second runs: whatever changes is the second's doing.
mkdir -p "$work/busy"
"$app" --headless --seed 1 --frames 100000000 --data-dir "$work/busy" >/dev/null 2>&1 &
first=$!
pids+=("$first")
for _ in $(seq 600); do [[ -f "$work/busy/file" ]] || ! kill -0 "$first" 2>/dev/null && break; sleep 0.1; done
if [[ ! -f "$work/busy/file" ]]; then
    echo "FAIL second-instance: the first start wrote no save file"
    failed=1
else
    kill -STOP "$first"
    folder() { stat -c '%n %i %s %y' "$work/busy"/*; "$save" dump "$work/busy/file"; }
    before=$(folder)
    expect second-instance 0 "already running" -- "${headless[@]}" --data-dir "$work/busy"
    [[ "$(folder)" == "$before" ]] || { echo "FAIL second-instance: the folder changed"; failed=1; }
    # Nor does deleting the lock file, or putting a folder in its place, let a second one in.
    for lock in deleted folder; do
        rm -rf "$work/busy/lock"
        [[ $lock == folder ]] && mkdir "$work/busy/lock"
        before=$(folder)
        expect "second-instance-lock-$lock" 0 "already running" -- "${headless[@]}" --data-dir "$work/busy"
        [[ "$(folder)" == "$before" ]] || { echo "FAIL second-instance-lock-$lock: the folder changed"; failed=1; }
    done
    kill -CONT "$first"
fi

exit $failed
