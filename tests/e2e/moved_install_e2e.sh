#!/usr/bin/env bash
# End-to-end check that an install moved as a whole still plays: the build is
# installed into a temporary prefix, the prefix is moved elsewhere, and the
# moved program is played as game_e2e.sh plays it (card pictures on the board,
# a deal, a placed card, a clean exit), with the system's data folders
# pointed at an empty one so that nothing but the moved install can serve.
# Usage: moved_install_e2e.sh BUILD_DIR BINDIR CONFIGURED_DATADIR X11_CLOSE
# Exits 77 (skipped) when xvfb-run is missing or an install at the configured
# data folder could stand in for the moved one.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

build=$1
bindir=$2
configured=$3
closer=$4

if [[ -e $configured/pegcards.dll ]]; then
    echo "an install in $configured would hide a moved one that finds nothing: skipped"
    exit 77
fi

cmake --install "$build" --prefix "$work/first" >"$work/out" 2>"$work/err" ||
    fail "cmake --install failed"
mv "$work/first" "$work/moved"
[[ ! -e $work/first ]] || fail "the first prefix is still there"

mkdir "$work/no-data"
export XDG_DATA_DIRS=$work/no-data
"$(dirname "$0")/game_e2e.sh" "$work/moved/$bindir/zelvane21" "$closer" 192 1
echo "PASS: the install moved from $work/first to $work/moved played"
