#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
if [[ ! -x build/zelvane21 ]]; then
    echo "Zelvane 21 has no window yet: the game engine is built and tested," >&2
    echo "but there is nothing to show on screen. Run scripts/test.sh to test it." >&2
    exit 1
fi
exec build/zelvane21 "$@"
