#!/usr/bin/env bash
# Builds the browser version into build-web/: index.html, the program (.js, .wasm), the asset package
# (.data), the manifest, icons and the offline worker. The libraries come from scripts/web/deps.sh.
#   scripts/web/build.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-web"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
# emcc's JavaScript tools need Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

"$root/scripts/web/deps.sh" "$out"
cmake --preset web -S "$root" >/dev/null
cmake --build "$out/app" -j "$jobs"

site="$out/site"
rm -rf "$site"
mkdir -p "$site/icons"
cp "$root"/scripts/web/site/{index.html,start.js,manifest.webmanifest} "$site/"
cp "$out"/app/tamsolo-academy.{js,wasm,data} "$site/"
for size in 48 128 256; do cp "$root/dist/icons/$size/com.tamsolo.academy.png" "$site/icons/icon-$size.png"; done
cp "$root/dist/icons/com.tamsolo.academy.svg" "$site/icons/icon.svg"
# The worker's cache is named after what it holds, so a new build replaces the old copy.
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
version=$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '"./"'; for f in $files; do printf ', "%s"' "$f"; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" "$root/scripts/web/site/sw.js" >"$site/sw.js"
echo "web: built $site ($(du -sh "$site" | cut -f1))"
