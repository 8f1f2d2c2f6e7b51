#!/usr/bin/env bash
# Builds everything and its tests with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/, warnings as errors, and runs the tests (the whole-program scripts and a seeded monkey
# among them): any report fails. It is also the second compiler's build, so CI builds clang once.
#   scripts/sanitize.sh [ctest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
build="$root/build-asan"
# Line tables are all a report's stack needs (inlined frames too), and -O1 is the sanitizers' usual level:
# together they take far less compile time than -O2 with full debug information.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++ -DTAMSOLO_SANITIZE=ON -DTAMSOLO_WERROR=ON -DTAMSOLO_BUILD_BENCH=OFF >/dev/null
TIMEFORMAT="stage asan-build: %R s wall, %U s user, %S s sys"
time cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tools/reliability/lsan.supp:print_suppressions=0
cd "$build"
TIMEFORMAT="stage asan-test: %R s wall, %U s user, %S s sys"
# The checks that run no compiled code (templates regenerated, the layer graph) were covered by the first.
time ctest --output-on-failure --timeout 900 -j "$jobs" -E '^(generated_|layer_graph)' "$@"
