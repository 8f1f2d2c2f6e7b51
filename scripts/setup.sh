#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang clang-format
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev
    libopenal-dev libopenal1 libsndfile1-dev
    libglm-dev nlohmann-json3-dev libcurl4-openssl-dev libbox2d-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-comic-neue
    xvfb xdotool x11-utils imagemagick sox python3 strace
    desktop-file-utils appstream lintian
    emscripten node-acorn dpkg-dev chromium
)
# The browser tests' driver comes from npm; a node installed from elsewhere brings its own npm.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
apt_opts=(-o DPkg::Lock::Timeout=300 -y -q)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_opts[@]}" update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_opts[@]}" install --no-install-recommends "${missing[@]}"
