#!/usr/bin/env bash
# make web: the browser build into build/web (index.html, blendrix.js, .wasm, .worker.js,
# .data) and the node build of the game into build/web-tree, from Debian's emscripten and
# the libraries scripts/web-deps.sh builds from Debian's sources (once, then cached).
set -euo pipefail
source "$(dirname "$0")/web-env.sh"
jobs=${JOBS:-4}
prefix=$(bash "$web_root/scripts/web-deps.sh" | tail -1)
web_use_toolchain
cd "$web_root"
cmake --preset web -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build --preset web -j "$jobs"
echo "web: the page is in build/web (make serve-web serves it)"
