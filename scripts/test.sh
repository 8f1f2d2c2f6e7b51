#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds and tests the same sources with clang,
# and the sanitizer build with its tests. Each stage ends with a line of its wall and processor time.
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

# The second compiler: warnings are errors here too, so code that only one of them accepts is caught. The
# benchmarks and the checks that run no compiled code (templates regenerated, the layer graph) were
# covered by the first.
cmake -S "$root" -B "$root/build-clang" -G Ninja "${plain[@]}" -DCMAKE_CXX_COMPILER=clang++ -DTAMSOLO_WERROR=ON \
    -DTAMSOLO_BUILD_BENCH=OFF >/dev/null
stage clang-build cmake --build "$root/build-clang" -j "$jobs"
stage clang-test in_dir "$root/build-clang" ctest --output-on-failure --timeout 600 -j "$jobs" \
    -E '^(generated_|layer_graph)' "$@"

# The sanitizer build: the engine, core, menus and persistence tests, the e2e scripts and the monkey.
"$root/scripts/sanitize.sh"
