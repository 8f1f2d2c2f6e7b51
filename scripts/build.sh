#!/usr/bin/env bash
# Configures and builds everything into build/ at the project's root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMSOLO_WERROR=ON "$@" >/dev/null
cmake --build "$root/build" -j "$jobs"
