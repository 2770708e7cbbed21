#!/bin/sh
# Runs a program built to WebAssembly under node: CMake's emulator for the browser build
# and the way its tools (the sound synthesizer, the headless game) are run. Node 20 refuses
# the flag emscripten's own emulator passes, and emscripten 3.1.6's output loads its
# .wasm with fetch() when node has one, which fails on a file path.
exec node --no-experimental-fetch "$@"
