#!/usr/bin/env bash
# Installs the Debian packages the project needs: `run` what building and
# running the game needs (scripts/run.sh), `web` that and what building the
# browser version needs (scripts/web.sh), `test` all that and what the tests,
# benchmarks, fuzzers, the formatting check, the packaging and the browser
# tests need (the default); `lighthouse` only what auditing a built site
# needs (scripts/lighthouse.sh). Idempotent: packages already present are skipped, and apt is not
# touched when nothing is missing. Runs apt as root directly, otherwise
# through sudo.
# Usage: scripts/deps.sh [run|web|test|lighthouse]
set -euo pipefail

# One package a line, so that additions merge cleanly.
run_packages=(
    cmake
    ninja-build
    g++
    pkg-config
    libsdl2-dev
    libsdl2-ttf-dev
    libsdl2-image-dev
    fonts-dejavu-core
    llvm
    lld
    python3
    gettext
    po4a
)
web_packages=(
    emscripten
    dpkg-dev
    nodejs
)
lighthouse_packages=(
    chromium
    fonts-dejavu-core
    npm
)
test_packages=(
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    xvfb
    xauth
    xdotool
    openbox
    wmctrl
    x11-utils
    libxdamage1
    imagemagick
    libx11-dev
    clang
    libclang-rt-dev
    clang-format
    desktop-file-utils
    appstream
    librsvg2-bin
    mandoc
    fontconfig
    dpkg-dev
    lintian
    chromium
    npm
)

case ${1:-test} in
run) packages=("${run_packages[@]}") ;;
web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${web_packages[@]}" "${test_packages[@]}") ;;
lighthouse) packages=("${lighthouse_packages[@]}") ;;
*)
    echo "usage: scripts/deps.sh [run|web|test|lighthouse]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    # Some Node.js packages (NodeSource's) bring npm with them and conflict with Debian's.
    [[ $p == npm ]] && command -v npm >/dev/null && continue
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "Missing packages (${missing[*]}) and no sudo to install them." >&2
    exit 1
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
