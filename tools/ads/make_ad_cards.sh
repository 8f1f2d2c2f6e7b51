#!/usr/bin/env bash
# Draws the house ad network's picture cards into assets/Ads with ImageMagick.
# Fixed content, no metadata chunks: running it again gives the same bytes.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
# The folder to draw into: assets/Ads, or the one given (a check that the committed cards are current).
out="${1:-$root/assets/Ads}"
font=/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
mkdir -p "$out"

# Only pixels in the file: no time, text or colour-profile chunks.
png=(-strip -define png:exclude-chunks=date,time,tEXt,zTXt,iTXt -define png:compression-level=9 +dither -colors 32)

# card NAME BACKGROUND ACCENT TITLE LINE: a 640×360 full-screen card (fitted to the screen when shown).
card() {
    convert -size 640x360 "xc:$2" \
        -fill "$3" -draw "roundrectangle 28,28 612,332 36,36" \
        -fill white -draw "roundrectangle 40,40 600,320 28,28" \
        -font "$font" -fill "$3" -gravity center \
        -pointsize 48 -annotate +0-52 "$4" \
        -pointsize 28 -annotate +0+24 "$5" \
        -pointsize 18 -gravity northeast -annotate +56+52 "AD" \
        "${png[@]}" "PNG8:$out/$1.png"
}

card interstitial '#4A90D9' '#1F5FA8' 'Tamsolo Academy' 'More letters, numbers and shapes'
card rewarded '#F5A623' '#B86E00' 'Watch and win!' 'A reward is on its way'
card rewarded_interstitial '#7ED321' '#3F8A00' 'A bonus for you' 'Thanks for playing'
card app_open '#BD10E0' '#7A0A91' 'Welcome back!' 'Ready to learn and play?'

# The banner: the standard 320×50, scaled with the canvas.
convert -size 320x50 'xc:#1F5FA8' \
    -fill white -draw "roundrectangle 3,3 316,46 10,10" \
    -font "$font" -fill '#1F5FA8' -gravity center -pointsize 18 -annotate -10+0 'Tamsolo Academy: learn and play' \
    -pointsize 11 -gravity east -annotate +10+0 'AD' \
    "${png[@]}" "PNG8:$out/banner.png"
