# Sourced by the scripts/web-*.sh: where the browser build keeps its toolchain cache and
# its libraries. One cache folder per machine, outside the work tree, so a fresh clone
# reuses what an earlier build made (BLENDRIX_WEB_CACHE moves it).
web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
web_cache=${BLENDRIX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blendrix/web}
web_build=$web_root/build/web
web_node_build=$web_root/build/web-tree  # the node build of the game, blendrix.js

# emcc's libraries come prebuilt and frozen in a folder only root may write: a copy of
# its own per emscripten version.
web_emscripten_version() {
    emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p'
}

web_use_toolchain() {
    local version
    version=$(web_emscripten_version)
    if [ -z "$version" ]; then
        echo "error: emcc not found (scripts/web-deps.sh installs emscripten)" >&2
        return 1
    fi
    export EM_CACHE=$web_cache/emcache-$version
    if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
        mkdir -p "$web_cache"
        rm -rf "$EM_CACHE.tmp"
        cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
        rm -rf "$EM_CACHE"
        mv "$EM_CACHE.tmp" "$EM_CACHE"
    fi
    # Debian's emscripten finds its JavaScript modules (acorn) there.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    export EMCC_SKIP_SANITY_CHECK=1
}

