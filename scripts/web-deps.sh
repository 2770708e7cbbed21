#!/usr/bin/env bash
# The browser build's dependencies: Debian's emscripten and chromium, and the game's
# libraries (SDL2 with ttf, mixer and image, FreeType, SQLite, nlohmann-json) built to
# WebAssembly from Debian's own source packages. The libraries are built once per set of
# versions into a cache folder (scripts/web-env.sh) and reused; a build that breaks off
# leaves nothing half-made behind. Prints the libraries' install prefix as its last line.
set -euo pipefail
source "$(dirname "$0")/web-env.sh"
jobs=${JOBS:-4}

log() { echo "web-deps: $*" >&2; }

bash "$web_root/scripts/install-deps.sh" --only emscripten chromium dpkg-dev tcl xz-utils \
    cmake pkg-config fonts-dejavu-core >&2
web_use_toolchain

sources=(libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype sqlite3 nlohmann-json3)

# apt-get source with an apt configuration of our own: the system's repositories as
# source repositories, with their keys, and lists kept in the cache, so the machine's own
# apt setup is left as it is.
apt_dir=$web_cache/apt
apt_conf=$apt_dir/apt.conf
setup_apt() {
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    : >"$apt_dir/sources.list"
    local f
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
    fi
    rm -f "$apt_dir/sources.list.d/"*
    for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        case $f in
        *.list) sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" ;;
        *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" ;;
        esac >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    cat >"$apt_conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::Archives "$apt_dir/archives";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
APT::Get::AllowUnauthenticated "false";
EOF
}

apt_own() { APT_CONFIG=$apt_conf "$@"; }

newest_version() {
    local best="" v
    for v in $(apt_own apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p'); do
        if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then
            best=$v
        fi
    done
    echo "$best"
}

setup_apt
if ! ls "$apt_dir/lists/"*_Sources* >/dev/null 2>&1; then
    log "fetching the source package lists"
    # A repository without sources (a vendor's) fails its part only.
    apt_own apt-get update -qq >&2 || true
fi
versions=""
for s in "${sources[@]}"; do
    v=$(newest_version "$s")
    if [ -z "$v" ]; then
        log "refreshing the source package lists ($s not listed)"
        apt_own apt-get update -qq >&2 || true
        v=$(newest_version "$s")
    fi
    [ -n "$v" ] || { log "error: no source package $s"; exit 1; }
    versions+="$s=$v"$'\n'
done

toolchain_flags="-pthread -O2"

# Each library with its own build system, static, with threads (the game starts workers,
# so every object must be built for shared memory).
build_libraries() {
    local src=$1 prefix=$2
    local cmake_common=(-G "Unix Makefiles"
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
        -DCMAKE_CROSSCOMPILING_EMULATOR="$web_root/scripts/web-node.sh"
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DCMAKE_C_FLAGS="$toolchain_flags" -DCMAKE_CXX_FLAGS="$toolchain_flags"
        -DBUILD_SHARED_LIBS=OFF)
    cm() {
        local dir=$1
        shift
        cmake -S "$dir" -B "$dir/_build" "${cmake_common[@]}" "$@" >"$dir/_build.log" 2>&1 ||
            { tail -40 "$dir/_build.log" >&2; return 1; }
        cmake --build "$dir/_build" -j "$jobs" >>"$dir/_build.log" 2>&1 ||
            { tail -40 "$dir/_build.log" >&2; return 1; }
        cmake --install "$dir/_build" >>"$dir/_build.log" 2>&1
    }
    log "nlohmann-json"
    cm "$src/nlohmann-json3" -DJSON_BuildTests=OFF -DJSON_Install=ON
    log "FreeType (no zlib, bzip2, png, harfbuzz or brotli)"
    cm "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    log "SDL2 (its browser video and audio backends; the slow one)"
    cm "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON \
        -DSDL_THREADS=ON
    log "SDL2_ttf (FreeType, no harfbuzz)"
    cm "$src/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF
    log "SDL2_image (its own stb loader and miniz writer: PNG without libpng or zlib)"
    cm "$src/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF
    log "SDL2_mixer (WAV only: every codec off)"
    cm "$src/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
    log "SQLite (the amalgamation, made with tclsh)"
    local sq=$src/sqlite3
    (cd "$sq" && mkdir -p _build && cd _build &&
        ../configure --disable-tcl >"$sq/_build.log" 2>&1 &&
        make sqlite3.c >>"$sq/_build.log" 2>&1) || { tail -40 "$sq/_build.log" >&2; return 1; }
    # One tab, no extensions to load. Threads stay safe: workers share the preference file.
    emcc $toolchain_flags -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -c "$sq/_build/sqlite3.c" -o "$sq/_build/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$sq/_build/sqlite3.o"
    install -m 644 "$sq/_build/sqlite3.h" "$sq/_build/sqlite3ext.h" "$prefix/include/"
    fix_cmake_files "$prefix"
}

# The installed CMake files assume a shared build and the system's image libraries:
# static builds define only X::X-static (the game links X::X), and SDL2_image's config
# still asks for PNG and JPEG, which its stb backend decodes itself.
fix_cmake_files() {
    local prefix=$1 lib f
    for lib in SDL2_ttf SDL2_mixer SDL2_image; do
        f=$prefix/lib/cmake/$lib/$lib-config.cmake
        [ -f "$f" ] || f=$prefix/lib/cmake/$lib/${lib}Config.cmake
        [ -f "$f" ] || { log "error: no CMake config for $lib"; return 1; }
        sed -i 's/^\([[:space:]]*\)find_dependency(\(PNG\|JPEG\))/\1# \2: decoded by stb/' "$f"
        cat >>"$f" <<EOF

if(TARGET $lib::$lib-static AND NOT TARGET $lib::$lib)
    add_library($lib::$lib INTERFACE IMPORTED)
    set_target_properties($lib::$lib PROPERTIES INTERFACE_LINK_LIBRARIES $lib::$lib-static)
endif()
EOF
    done
}

recipe=$(declare -f build_libraries fix_cmake_files; echo "$toolchain_flags")
key=$(printf 'emscripten %s\n%s%s\n' "$(web_emscripten_version)" "$versions" "$recipe" |
    sha256sum | cut -c1-12)
prefix=$web_cache/libs-$(web_emscripten_version)-$key
if [ -f "$prefix/versions.txt" ]; then
    echo "$prefix"
    exit 0
fi

# One build of a key at a time; a second caller waits for it and reuses it.
mkdir -p "$web_cache"
exec 9>"$web_cache/libs.lock"
flock 9
if [ -f "$prefix/versions.txt" ]; then
    echo "$prefix"
    exit 0
fi

start=$SECONDS
log "building the libraries into $prefix (once per version set)"
work=$web_cache/work-$key
rm -rf "$work" "$prefix.tmp"
mkdir -p "$work/src" "$prefix.tmp/lib" "$prefix.tmp/include"
while IFS='=' read -r s v; do
    [ -n "$s" ] || continue
    log "source $s $v"
    (cd "$work" && apt_own apt-get source -qq --only-source "$s=$v" >"$work/$s.source.log" 2>&1) ||
        { tail -20 "$work/$s.source.log" >&2; exit 1; }
    dir=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name "$s-[0-9]*" | head -1)
    [ -n "$dir" ] || { log "error: $s did not unpack"; exit 1; }
    mv "$dir" "$work/src/$s"
done <<<"$versions"
build_libraries "$work/src" "$prefix.tmp"
printf '%s' "$versions" >"$prefix.tmp/versions.txt"
# CMake's installed files name the folder they were installed into.
grep -rl --null "$prefix.tmp" "$prefix.tmp" | xargs -0 -r sed -i "s|$prefix.tmp|$prefix|g"
rm -rf "$prefix"
mv "$prefix.tmp" "$prefix"
rm -rf "$work"
log "libraries built in $((SECONDS - start)) s"
echo "$prefix"
