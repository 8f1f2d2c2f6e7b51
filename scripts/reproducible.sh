#!/usr/bin/env bash
# Builds one commit twice, as the README's install commands do, in two folders whose paths differ in length,
# without ccache, and compares the programs and the Debian packages byte for byte; a difference is shown
# file by file. Exit status 0: identical.
#   scripts/reproducible.sh [COMMIT]    (default HEAD; JOBS=N builds with N jobs, 6 if not given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")
jobs=${JOBS:-6}
work=$(mktemp -d "${TMPDIR:-/tmp}/tamsolo-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A cached object would hide what the compiler writes in each folder.
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

# build FOLDER: the commit's files (not the working tree's) built and packaged under FOLDER.
build() {
    local src=$1
    mkdir -p "$src"
    git -C "$root" archive "$commit" | tar -x -C "$src"
    cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMSOLO_BUILD_TESTS=OFF \
        -DTAMSOLO_BUILD_BENCH=OFF >"$src.log" 2>&1
    cmake --build "$src/build" -j "$jobs" >>"$src.log" 2>&1 || { tail -30 "$src.log"; exit 2; }
    (cd "$src/build" && cpack -G DEB -B "$src/package" >>"$src.log" 2>&1) || { tail -30 "$src.log"; exit 2; }
    dpkg-deb -R "$src"/package/*.deb "$src/unpacked"
}

one=$work/a
two=$work/a-second-checkout-in-a-longer-folder
echo "reproducible: building ${commit:0:12} in $one and $two"
build "$one"
build "$two"

status=0
same() {
    if cmp -s "$1" "$2"; then
        echo "same: ${1#"$one"/} ($(sha256sum <"$1" | cut -c1-16))"
    else
        echo "DIFFERENT: ${1#"$one"/}"
        status=1
    fi
}
for program in tamsolo-academy tamsolo-save; do
    same "$one/build/$program" "$two/build/$program"
    for folder in "$one" "$two"; do
        if grep -q -a -F "$folder" "$folder/build/$program"; then
            echo "DIFFERENT: $program holds its build folder $folder"
            status=1
        fi
    done
done
same "$(ls "$one"/package/*.deb)" "$(ls "$two"/package/*.deb)"
if [ $status -ne 0 ]; then
    diff -r "$one/unpacked" "$two/unpacked" | head -20 || true
fi
[ $status -eq 0 ] && echo "reproducible: the two builds are identical" || echo "reproducible: the builds differ"
exit $status
