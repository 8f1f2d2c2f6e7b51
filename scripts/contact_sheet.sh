#!/usr/bin/env bash
# Draws every screen (main menu, sub-menus, one activity of each kind, every popup) headless at the five
# window shapes the layout test covers and lays them out as contact sheets: one row per screen, one column
# per size, in build/contact-sheet/ (contact-sheet.png, and pages of eight screens for a closer look).
#
#   scripts/contact_sheet.sh [BUILD_DIR]      (default: build/; configured and built if missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd || echo "${1:-$root/build}")
command -v montage >/dev/null || { echo "contact_sheet: montage is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || "$root/scripts/build.sh"
cmake --build "$build" --target test_layout >/dev/null

shots="$build/layout-shots"
rm -rf "$shots"
# The layout test writes the frames; its own verdict is printed, the sheet is made either way.
shards=4
status=0
for i in $(seq 0 $((shards - 1))); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$build/tests/test_layout" >"$build/layout-shard-$i.log" 2>&1 &
done
for job in $(jobs -p); do wait "$job" || status=1; done
if [ $status -ne 0 ]; then
    grep -h ' at [0-9]*x[0-9]*: ' "$build"/layout-shard-*.log | sort -u >&2 || true
    echo "contact_sheet: the layout test failed (logs: $build/layout-shard-*.log); the sheet shows what was drawn" >&2
fi

sizes=(1024x768 1280x800 1920x1080 2340x1080 2560x1080)
mapfile -t screens < <(ls "$shots/1920x1080" | sed 's/\.png$//' | sort)
[ ${#screens[@]} -gt 0 ] || { echo "contact_sheet: no screenshots in $shots" >&2; exit 1; }

out="$build/contact-sheet"
rm -rf "$out"
mkdir -p "$out"
tiles=()
for s in "${screens[@]}"; do
    for z in "${sizes[@]}"; do
        f="$shots/$z/$s.png"
        # Shrunk as it is read, so that the whole sheet fits ImageMagick's memory limits; a screen that did
        # not draw shows as a magenta tile.
        if [ -f "$f" ]; then f="$f[384x240]"; else f="xc:magenta"; fi
        tiles+=(-label "$s  $z" "$f")
    done
done
font=$(fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null || true)
font_args=()
[ -n "$font" ] && font_args=(-font "$font")
sheet() {  # sheet OUTPUT TILES...
    local target=$1
    shift
    montage "${font_args[@]}" -pointsize 16 -background "#2E2A4D" -fill white "$@" -tile 5x -geometry 384x240+6+6 "$target"
}
sheet "$out/contact-sheet.png" "${tiles[@]}"
per_page=8
page=1
# Three words per tile (-label, its text, the file), five tiles per screen.
for ((i = 0; i < ${#screens[@]}; i += per_page)); do
    sheet "$out/contact-sheet-$page.png" "${tiles[@]:$((i * 15)):$((per_page * 15))}"
    page=$((page + 1))
done
echo "contact_sheet: ${#screens[@]} screens x ${#sizes[@]} sizes -> $out/contact-sheet.png (and $((page - 1)) pages)"
exit $status
