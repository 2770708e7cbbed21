#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# `--only PACKAGE...` checks those instead (the browser build's own set).
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libsystemd-dev libssl-dev
    libcpp-httplib-dev libhiredis-dev redis-server openssl
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev lld ccache strace
    fonts-dejavu-core
    appstream
    gnuplot-nox
)
if [ "${1:-}" = "--only" ]; then
    shift
    packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "error: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
