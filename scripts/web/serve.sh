#!/usr/bin/env bash
# Serves the browser build on this machine only: scripts/web/serve.sh [port, default 8080]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exec python3 "$root/scripts/web/serve.py" "$root/build-web/site" "${1:-8080}"
