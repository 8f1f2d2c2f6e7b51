#!/usr/bin/env bash
# Installs what the asset generators need (never needed to build, run or test the app): the Debian
# tools and the two picture sets from npm. Safe to run again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=(
    librsvg2-bin imagemagick
    festival festvox-us-slt-hts
    espeak-ng flite festvox-kallpc16k
    sox vorbis-tools python3
)
# npm comes with some Node installs; Debian's own packages only where none is there.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        sudo=()
    elif command -v sudo >/dev/null 2>&1; then
        sudo=(sudo)
    else
        echo "setup-tools: missing ${missing[*]} and neither root nor sudo is available" >&2
        exit 1
    fi
    echo "setup-tools: installing ${missing[*]}"
    apt_opts=(-o DPkg::Lock::Timeout=300 -y -q)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_opts[@]}" update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_opts[@]}" install --no-install-recommends \
        "${missing[@]}"
fi

# The picture sets, at the versions package-lock.json pins.
cd "$here"
npm ci --no-audit --no-fund --ignore-scripts
