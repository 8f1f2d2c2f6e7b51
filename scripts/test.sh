#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds and tests the same sources with clang,
# and the sanitizer build with its tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
jobs=$(nproc 2>/dev/null || echo 2)
(cd "$root/build" && ctest --output-on-failure --timeout 600 -j "$jobs" "$@")

# The second compiler: warnings are errors here too, so code that only one of them accepts is caught.
cmake -S "$root" -B "$root/build-clang" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTAMSOLO_WERROR=ON >/dev/null
cmake --build "$root/build-clang" -j "$jobs"
(cd "$root/build-clang" && ctest --output-on-failure --timeout 600 -j "$jobs" "$@")

# The sanitizer build: the engine, core, menus and persistence tests, the e2e scripts and the monkey.
"$root/scripts/sanitize.sh"
