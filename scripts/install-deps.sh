#!/usr/bin/env bash
# Installs every Debian package that building and testing Quillestra needs.
# Quick when everything is already there: apt is only called for what is missing.
# --fuzz adds what only "make fuzz" needs (clang and its libFuzzer and sanitizer runtimes); --videos
# what only "make videos" needs (a mount namespace that puts the tutorial's home where a user's lies,
# and a light browser with the desktop's opener to show the pages it opens). openbox is always there:
# the tests of window stacking run under it.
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
    fonts-noto-cjk
    fonts-thai-tlwg
    poppler-utils
    desktop-file-utils
    shared-mime-info
    time
    dpkg-dev
    lintian
    file
    locales
    xvfb
    xauth
    libxcb1-dev
    x11-utils
    xdotool
    openbox
    ffmpeg
)
case "${1:-}" in
--fuzz) packages+=(clang libclang-rt-14-dev) ;;
--videos) packages+=(bubblewrap dillo xdg-utils) ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

# fonts-thai-tlwg gives Thai its fonts as a Thai system has them (Loma, Tlwg Typo); DejaVu draws Arabic,
# Hebrew, Greek, Cyrillic and Vietnamese: the PDF tests read every script back in its language's fonts.
# The date tests run under US English too, whose short dates have two-digit years; the window widths
# test under Japanese, whose system font (fonts-noto-cjk: the one fontconfig gives Japanese, Chinese and
# Korean) has full-width characters.
locales=(en_US ja_JP)
missing_locales=()
for l in "${locales[@]}"; do
    locale -a 2>/dev/null | grep -qi "^${l}\.utf-\?8$" || missing_locales+=("$l")
done

[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
    for l in "${missing_locales[@]}"; do
        $sudo sed -i "s/^# *\(${l}\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
        grep -q "^${l}\.UTF-8 UTF-8" /etc/locale.gen || echo "${l}.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    done
    $sudo locale-gen
fi
