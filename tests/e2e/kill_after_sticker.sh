#!/usr/bin/env bash
# A sticker survives a killed app: kill -9 the moment the reward shows, start again, and the file and
# the menu hold the sticker with the first run over (no consent again). Then quit through the quit
# dialog: the window closes with status 0 and the record is saved.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/kill_after_sticker.py" "$@"
