#!/usr/bin/env bash
# Builds the browser version: the build machine's picture tools in a native
# build folder, the WebAssembly libraries once (scripts/web-deps.sh, kept in a
# cache), then the site with emscripten in its own folder (its page in
# site/). Installs what is missing first. Extra arguments go to the browser
# build's CMake (scripts/test.sh turns its tests on).
# Usage: scripts/web-build.sh [web-build-dir [native-build-dir [cmake args...]]]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh web
web=${1:-build-web}
host=${2:-build}
shift 2 || shift $#

# A new native folder builds only what the browser build needs of it.
host_options=()
if [[ ! -f $host/CMakeCache.txt ]]; then
    host_options=(-DZELVANE_TESTS=OFF -DZELVANE_BENCH=OFF)
fi
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${host_options[@]}"
cmake --build "$host" --target pixelart cardfaces contactsheet desktopicon

prefix=$(scripts/web-deps.sh | tail -1)
# emscripten's optimizer needs its acorn, which Debian keeps there.
export NODE_PATH=/usr/share/nodejs
web_options=()
if [[ ! -f $web/CMakeCache.txt ]]; then
    web_options=(-DZELVANE_TESTS=OFF)
fi
# Optimised for size: the page downloads what it runs. The page's file system
# holds the game as installed under /usr (emscripten would name its sysroot).
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX=/usr \
    -DZELVANE_BENCH=OFF \
    -DZELVANE_WEB_DEPS="$prefix" -DZELVANE_HOST_TOOLS="$(realpath "$host")/ZelvaneHostTools.cmake" \
    "${web_options[@]}" "$@"
cmake --build "$web"
