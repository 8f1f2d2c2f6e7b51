#!/usr/bin/env bash
# The one command that regenerates all generated content under assets/ (see tools/README.md).
# Run tools/setup-tools.sh once first. Extra arguments go to generate.py (e.g. --no-voice).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/generate.py" "$@"
