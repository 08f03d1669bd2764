#!/usr/bin/env bash
# End-to-end check of the first window on a small screen (Xvfb at 1024x600, no
# window manager): with nothing given the device chooses what fits, 192 DPI on
# its side, and the window lies inside the screen; a zoom given too large is
# lowered to one that fits, saying so once on standard error.
# Usage: small_screen.sh SDL_SMOKE X11_CLOSE
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

export ZELVANE_E2E_SCREEN=1024x600
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

smoke=$1
closer=$2

# Starts the program with the options given and checks its report and that
# its window lies inside the screen; "$wid" is its window.
start() {
    "$smoke" "$@" >"$work/out" 2>"$work/err" &
    pid=$!
    wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
        fail "no window appeared"
    await "the program's screen report" grep -q '^screen ' "$work/out"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    ((X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 600)) ||
        fail "window ${WIDTH}x${HEIGHT} at $X,$Y is not inside the 1024x600 screen"
}

stop() {
    "$closer" "$wid"
    expect_clean_end "the close request"
}

start
grep -qx 'screen 640 480 zoom 1 bar 52' "$work/out" ||
    fail "expected 192 DPI landscape at zoom 1, got: $(grep '^screen ' "$work/out")"
[[ ! -s $work/err ]] || fail "the program said something on standard error"
stop

start --dpi=96 --zoom=3
grep -qx 'screen 240 320 zoom 1 bar 26' "$work/out" ||
    fail "expected zoom 1, got: $(grep '^screen ' "$work/out")"
[[ $(cat "$work/err") == "zelvane21: zoom 3 does not fit the screen; using 1" ]] ||
    fail "expected one line about the lowered zoom"
stop
echo "PASS: 640x480 at zoom 1 fits 1024x600, and zoom 3 is lowered to 1"
