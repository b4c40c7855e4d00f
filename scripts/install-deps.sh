#!/usr/bin/env bash
# Installs every Debian package that building and testing Quillestra needs.
# Quick when everything is already there: apt is only called for what is missing.
# --fuzz adds what only "make fuzz" needs (clang and its libFuzzer and sanitizer runtimes).
set -euo pipefail

packages=(
    build-essential
    cmake
    ninja-build
    pkg-config
    ccache
    qt6-base-dev
    qt6-multimedia-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libminizip-dev
    libsodium-dev
    libgsf-1-dev
    libhunspell-dev
    libjemalloc-dev
    hunspell-en-us
    python3-olefile
    zlib1g-dev
    fonts-dejavu-core
    poppler-utils
    desktop-file-utils
    shared-mime-info
    time
    dpkg-dev
    lintian
    file
)
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
