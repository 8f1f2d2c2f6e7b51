#!/usr/bin/env bash
# Fuzzes what the app reads from outside: builds the targets with clang and the sanitizers into
# build-fuzz/ and runs one for SECONDS (default 600), seeded with the project's own files of that kind.
# Findings land in build-fuzz/artifacts/<target>/.
#   tools/reliability/fuzz.sh template|script|settings|server_prefs [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
target=${1:?usage: $0 template|script|settings|server_prefs [SECONDS]}
seconds=${2:-600}
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTAMSOLO_FUZZ=ON -DTAMSOLO_BUILD_TESTS=OFF -DTAMSOLO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${target}_fuzz"

corpus="$build/corpus/$target"
mkdir -p "$corpus" "$build/artifacts/$target"
# deep FILE PREFIX SUFFIX: PREFIX, a value nested 150,000 deep, SUFFIX; far past the app's nesting limit.
deep() { python3 -c 'import sys; n = 150000; sys.stdout.write(sys.argv[1] + "[" * n + "0" + "]" * n + sys.argv[2])' \
    "$2" "$3" >"$corpus/$1"; }
# Inputs reach the largest file the app itself reads of that kind.
case $target in
    template)
        find "$root/assets" -name '*.json' -size -64k | head -200 | xargs -I{} cp {} "$corpus/"
        deep deep-root.json '' ''
        deep deep-field.json '{"name": "P", "components": [{"type": "Image", "color": ' '}]}'
        max_len=$((1 << 20)) ;;
    script) cp "$root"/tests/e2e/*.txt "$corpus/"; max_len=$((1 << 20)) ;;
    settings)
        printf '{"Letters_A": 1, "volume": 0.5, "name": "Sam"}' >"$corpus/seed.json"
        deep deep.json '{"Letters_A": ' '}'
        max_len=$((4 << 20)) ;;
    server_prefs)
        find "$root/assets" -path '*Online*' -name '*.json' -exec cp {} "$corpus/" \;
        deep deep-root.json '' ''
        deep deep-field.json '{"gameData": [{"appBundle": ' '}], "cpData": []}'
        max_len=$((1 << 20)) ;;
esac

exec "$build/${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" "$corpus"
