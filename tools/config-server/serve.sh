#!/usr/bin/env bash
# Serves the sample configuration on http://127.0.0.1:8765/ with Python's own http.server (python3 from
# Debian), until Ctrl-C. The document's picture addresses name that port; another port needs another
# document (see README.md).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec python3 -m http.server "${1:-8765}" --bind 127.0.0.1 --directory "$here/www"
