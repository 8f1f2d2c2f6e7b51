#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds and tests the same sources with clang
# and the sanitizers in one build, and the browser build in chromium. Each stage ends with a line of its
# wall and processor time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# stage NAME COMMAND...: runs the command and says how long it took.
stage() {
    TIMEFORMAT="stage $1: %R s wall, %U s user, %S s sys"
    shift
    time "$@"
}
in_dir() { (cd "$1" && shift && "$@"); }

# No debug information outside the sanitizer build: nothing here reads it, and it costs a quarter of the
# compile time and most of the disk. The optimisation stays at the developers' -O2, whose warnings GCC's
# depend on.
plain=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")

stage setup "$root/scripts/setup.sh"
stage gcc-build "$root/scripts/build.sh" "${plain[@]}"
stage gcc-test in_dir "$root/build" ctest --output-on-failure --timeout 600 -j "$jobs" "$@"

# The second compiler and the sanitizers in one build: clang with warnings as errors, every test under
# AddressSanitizer and UndefinedBehaviorSanitizer (the e2e scripts and the monkey among them).
"$root/scripts/sanitize.sh" "$@"

# The browser build from Debian's sources, and its tests in chromium against the desktop build's menu.
stage web-build "$root/scripts/web/build.sh"
stage web-test "$root/scripts/web/test.sh" "$root/build/tamsolo-academy"
