#!/usr/bin/env bash
# The kids world: a child who has the kids world open flies level 1 (the arrow keys held by a pilot step
# that steers at the nearest item or coin) until every item is collected, sees the level complete and the
# coins in the save file; later buys a plane with them and finds it chosen in the record.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/kids_world.py" "$@"
