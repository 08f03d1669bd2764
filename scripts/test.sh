#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# desktop build's, then the browser build's (the engine's tests under node,
# the page's in Chromium) unless --native-only is given.
# Usage: scripts/test.sh [--native-only] [build-dir] [extra cmake arguments...]
# (the extra arguments go to both builds)
set -euo pipefail
cd "$(dirname "$0")/.."

web=1
if [[ ${1:-} == --native-only ]]; then
    web=0
    shift
fi
scripts/deps.sh test
build=${1:-build}
shift || true
# The tests and benchmarks on, also in a folder scripts/run.sh configured without them.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVANE_TESTS=ON -DZELVANE_BENCH=ON "$@"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

if [[ $web == 1 ]]; then
    scripts/web-build.sh build-web "$build" -DZELVANE_TESTS=ON "$@"
    ctest --test-dir build-web --output-on-failure -j "$(nproc)"
    scripts/web-test.sh "$build" build-web
fi
