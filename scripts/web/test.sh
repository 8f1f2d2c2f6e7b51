#!/usr/bin/env bash
# Runs the browser tests against build-web/site (scripts/web/build.sh) in Debian's chromium, with the
# desktop build's program (build/ by default) drawing the menu they are compared with.
#   scripts/web/test.sh [desktop program]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
desktop=${1:-$root/build/tamsolo-academy}
[ -f "$root/build-web/site/index.html" ] || { echo "web test: no build-web/site; run scripts/web/build.sh" >&2; exit 1; }
[ -x "$desktop" ] || { echo "web test: no desktop program at $desktop" >&2; exit 1; }
# The pinned driver only (its lock file), and no browser of its own: Debian's chromium is the one used.
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
    (cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
exec node "$root/tests/web/browser_test.js" "$root/build-web/site" "$desktop"
