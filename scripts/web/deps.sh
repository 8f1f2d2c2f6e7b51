#!/usr/bin/env bash
# Builds the libraries the browser build links (and emscripten does not bring) from Debian 12's own source
# packages with emcc, into build-web/deps/prefix. Each library is built once: a stamp per pinned version
# keeps it, so a second run costs nothing.
#   scripts/web/deps.sh [build folder, default build-web]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build-web}")
deps="$out/deps"
prefix="$deps/prefix"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

# source package, the version Debian 12 ships, and how it is built.
sources=(
    "zlib 1:1.2.13.dfsg-1"
    "libpng1.6 1.6.39-2+deb12u5"
    "freetype 2.12.1+dfsg-5+deb12u4"
    "libogg 1.3.5-3"
    "libvorbis 1.3.7-1"
    "flac 1.4.2+ds-2"
    "opus 1.3.1-3"
    "libsndfile 1.2.0-1+deb12u1"
    "libsdl2 2.26.5+dfsg-1"
    "libsdl2-image 2.6.3+dfsg-1"
    "libsdl2-ttf 2.20.1+dfsg-2"
    "box2d 2.4.1-3"
    "nlohmann-json3 3.11.2-2"
    "glm 0.9.9.8+ds-6"
)

mkdir -p "$deps/src" "$prefix"
# Configure checks run their programs in node; emscripten's default flags for it are refused by today's node,
# and its loader must read the .wasm from disk rather than fetch it.
node="$(command -v node);--no-experimental-fetch"
# emcc's own JavaScript tools need Debian's node modules, which a node from elsewhere does not look in.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# A private apt state: the source entries are the machine's own binary entries read as deb-src, so the
# system's apt configuration is left as it is and no address is written here.
apt_dir="$deps/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")
fetch_lists() {
    [ -f "$apt_dir/lists.stamp" ] && return
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
    fi
    for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        case "$f" in
            *.sources) sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")" ;;
            *.list) sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/parts/$(basename "$f")" ;;
        esac
    done
    apt-get "${apt_opts[@]}" -q update >/dev/null
    touch "$apt_dir/lists.stamp"
}

# unpack NAME VERSION: the source tree of that exact version, fetched and unpacked once.
unpack() {
    local name=$1 version=$2 dir="$deps/src/$1"
    if [ ! -f "$dir/.version" ] || [ "$(cat "$dir/.version")" != "$version" ]; then
        fetch_lists
        rm -rf "$dir" "$deps/src/$name.dl"
        mkdir -p "$deps/src/$name.dl"
        (cd "$deps/src/$name.dl" && apt-get "${apt_opts[@]}" -q source "$name=$version" >/dev/null)
        local tree
        tree=$(find "$deps/src/$name.dl" -mindepth 1 -maxdepth 1 -type d | head -n1)
        mv "$tree" "$dir"
        rm -rf "$deps/src/$name.dl"
        echo "$version" >"$dir/.version"
    fi
}

# cmake_dep NAME [cmake arguments]: configure, build and install one library with emcmake.
cmake_dep() {
    local name=$1
    shift
    local src="$deps/src/$name" bld="$deps/build/$name"
    emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "-DCMAKE_CROSSCOMPILING_EMULATOR=$node" "$@" >"$deps/build/$name.log" 2>&1 ||
        { tail -n 30 "$deps/build/$name.log"; return 1; }
    cmake --build "$bld" -j "$jobs" >>"$deps/build/$name.log" 2>&1 || { tail -n 30 "$deps/build/$name.log"; return 1; }
    cmake --install "$bld" >>"$deps/build/$name.log" 2>&1 || { tail -n 30 "$deps/build/$name.log"; return 1; }
}

build_one() {
    local name=$1
    case "$name" in
        zlib)
            local src="$deps/src/zlib"
            (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
                emmake make install) >"$deps/build/zlib.log" 2>&1 || { tail -n 30 "$deps/build/zlib.log"; return 1; } ;;
        libpng1.6) cmake_dep "$name" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" ;;
        freetype) cmake_dep "$name" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
            -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" ;;
        libogg) cmake_dep "$name" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF ;;
        libvorbis) cmake_dep "$name" -DBUILD_TESTING=OFF ;;
        flac) cmake_dep "$name" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
            -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF ;;
        # Its CMake files are incomplete in this release; its configure script is whole.
        opus)
            (cd "$deps/src/opus" && emconfigure ./configure --host=wasm32 --prefix="$prefix" --disable-shared --enable-static \
                --disable-doc --disable-extra-programs --disable-stack-protector --disable-intrinsics &&
                emmake make -j "$jobs" && emmake make install) >"$deps/build/opus.log" 2>&1 ||
                { tail -n 30 "$deps/build/opus.log"; return 1; } ;;
        libsndfile) cmake_dep "$name" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
            -DENABLE_CPACK=OFF -DENABLE_MPEG=OFF -DINSTALL_MANPAGES=OFF -DENABLE_EXTERNAL_LIBS=ON ;;
        libsdl2) cmake_dep "$name" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
            -DSDL_THREADS=OFF ;;
        libsdl2-image) cmake_dep "$name" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
            -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
            -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF ;;
        libsdl2-ttf) cmake_dep "$name" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
        box2d) cmake_dep "$name" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF ;;
        nlohmann-json3) cmake_dep "$name" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
        glm) cmake_dep "$name" -DBUILD_TESTING=OFF -DGLM_TEST_ENABLE=OFF ;;
    esac
}

mkdir -p "$deps/build"
for entry in "${sources[@]}"; do
    read -r name version <<<"$entry"
    stamp="$deps/build/$name.stamp"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then continue; fi
    echo "web deps: $name $version"
    unpack "$name" "$version"
    build_one "$name"
    echo "$version" >"$stamp"
done

# emscripten's own OpenAL, under the name the project's CMake asks pkg-config for.
mkdir -p "$prefix/lib/pkgconfig"
printf 'Name: openal\nDescription: emscripten OpenAL\nVersion: 1.1\nLibs: -lopenal\nCflags:\n' \
    >"$prefix/lib/pkgconfig/openal.pc"

# Static-only installs name their targets *-static; the project links the plain names, as on the desktop.
for lib in SDL2_image SDL2_ttf; do
    config="$prefix/lib/cmake/$lib/${lib}Config.cmake"
    grep -q "tamsolo alias" "$config" ||
        printf '\n# tamsolo alias\nif(TARGET %s::%s-static AND NOT TARGET %s::%s)\n    add_library(%s::%s ALIAS %s::%s-static)\nendif()\n' \
            "$lib" "$lib" "$lib" "$lib" "$lib" "$lib" "$lib" "$lib" >>"$config"
done

# Every library here is static: what each needs in turn is linked too, as `pkg-config --static` would.
for pc in "$prefix"/lib/pkgconfig/*.pc; do
    awk '/^Requires.private:/ { sub(/^Requires.private:/, ""); req = req " " $0; next }
         /^Libs.private:/ { sub(/^Libs.private:/, ""); lib = lib " " $0; next }
         { line[++n] = $0 }
         END { for (i = 1; i <= n; i++) {
                   l = line[i]
                   if (l ~ /^Libs:/) l = l lib
                   if (l ~ /^Requires:/) { l = l req; had = 1 }
                   print l
               }
               if (!had && req != "") print "Requires:" req }' "$pc" >"$pc.new" && mv "$pc.new" "$pc"
done
