#!/usr/bin/env bash
# Fuzzes the save-file reader: builds it with clang and the sanitizers into build-fuzz/ and runs it for
# SECONDS (default 60), seeded with the save-file fixtures. Findings land in build-fuzz/artifacts/.
#   scripts/fuzz-save.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if [[ ! "$seconds" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [SECONDS]" >&2
    exit 2
fi
fixtures=${TAMSOLO_FIXTURE_DIR:-$root/tests/persistence/fixtures}/nrbf
build="$root/build-fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTAMSOLO_FUZZ=ON -DTAMSOLO_BUILD_TESTS=OFF -DTAMSOLO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target nrbf_fuzz

corpus="$build/corpus/nrbf"
mkdir -p "$corpus" "$build/artifacts"
cp "$fixtures"/*.bin "$corpus/"

exec "$build/nrbf_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" "$corpus"
