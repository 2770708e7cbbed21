#!/usr/bin/env bash
# make test-web: builds the browser version (scripts/web-build.sh installs what it needs),
# plays the golden runs with its node build, then drives the page in headless Chromium
# served on 127.0.0.1 (web/test). Every stage has a time limit; the time of each closes
# the output, also when one fails.
set -uo pipefail
source "$(dirname "$0")/web-env.sh"
cd "$web_root"
jobs=${JOBS:-4}
# On two cores a cold build (the libraries from their sources, then the game) took about
# 10 minutes, one with the libraries cached 5; the limits leave room for a slower machine.
build_limit=${WEB_BUILD_SECONDS:-3000}
test_limit=${WEB_TEST_SECONDS:-900}

stages_title="make test-web"
source scripts/stages.sh

# The page's play is compared with the native game's: the sanitizer tree's when `make
# test` built it, else an optimised build of the game alone.
if [ -x build/asan/blendrix ]; then
    export BLENDRIX_NATIVE_GAME=$web_root/build/asan/blendrix
else
    export BLENDRIX_NATIVE_GAME=$web_root/build/release/blendrix
    stage native "$build_limit" bash -c "bash scripts/install-deps.sh && cmake --preset release \
        >/dev/null && cmake --build --preset release -j $jobs --target blendrix"
fi
stage build "$build_limit" env JOBS="$jobs" bash scripts/web-build.sh
export BLENDRIX_NODE_GAME=$web_node_build/blendrix.js JOBS=$jobs
stage golden "$test_limit" node --test web/test/golden.test.mjs
stage browser "$test_limit" node --experimental-websocket --test web/test/browser.test.mjs
