#!/usr/bin/env bash
# A hang-up or a terminate signal ends the app the ordinary way: status 0, and a change made just before
# is in the save file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/quit_signals.py" "$@"
