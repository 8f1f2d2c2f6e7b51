#!/usr/bin/env bash
# A child's road: close the consent, open the big letters, trace "A" by dragging through its points, get
# a sticker, see it counted on the menu, and later spend stickers on a locked activity; the save file
# holds the counts and the unlock once a sub-menu has been closed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/trace_and_unlock.py" "$@"
