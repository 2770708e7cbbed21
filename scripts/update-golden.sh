#!/usr/bin/env bash
# Rewrites the golden-run dumps (tests/golden/cases/*.dumps) from the current build.
# Only for a change that means to alter what the game does: review `git diff tests/golden`
# and say in the commit message why the dumps moved.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-8}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$JOBS"
BLENDRIX_GOLDEN_UPDATE=1 ctest --preset asan -R GoldenRunTest -j "$JOBS"
git status --short tests/golden
