#!/usr/bin/env bash
# Installs what is missing for running, builds the game alone (the program,
# its card libraries and its help page, not the tests and benchmarks) and
# starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run
# A new build folder leaves out the tests and benchmarks, whose packages the
# game does not need; one that scripts/test.sh configured keeps them.
options=()
if [[ ! -f build/CMakeCache.txt ]]; then
    options=(-DZELVANE_TESTS=OFF -DZELVANE_BENCH=OFF)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build build --target zelvane21
exec build/zelvane21 "$@"
