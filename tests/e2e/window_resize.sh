#!/usr/bin/env bash
# End-to-end check of the resizable desktop window in a real X server (Xvfb,
# no window manager): resized, the window shows the device screen at the
# largest whole zoom that fits, centred in a dark grey margin; a click
# through the offset lands on the device pixel under it and a click in the
# margin reaches nobody; Ctrl+0 sizes the window back to the zoom that fits.
# Usage: window_resize.sh SDL_SMOKE X11_CLOSE
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

smoke=$1
closer=$2
need_source_values SMOKE_COLOUR
margin=303030

taps() {
    grep -c '^tap ' "$work/out" || true
}

last_tap_is() {
    seen=$(grep '^tap ' "$work/out" | tail -n 1)
    [[ $seen == "$1" ]]
}

geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# The colour RRGGBB at window point "x,y" in a new screenshot of the window.
colours_at() {
    import -window "$wid" "$work/shot.png"
    local format="" p
    for p in "$@"; do
        format+="%[hex:p{$p}] "
    done
    convert "$work/shot.png" -format "$format" info:
}

# The margin at the window's four corners, the device's work area just inside
# the picture's top-left and bottom-right corners and outside them.
centred_at() {
    local zoom=$1 x=$2 y=$3 right bottom got
    right=$((x + width * zoom - 1))
    bottom=$((y + (height - bar) * zoom - 1))
    read -r -a got <<<"$(colours_at 0,0 "$((WIDTH - 1)),$((HEIGHT - 1))" \
        "$x,$((y + bar * zoom))" "$right,$bottom" "$((x - 1)),$((y + bar * zoom))" \
        "$((right + 1)),$bottom")"
    seen=${got[*]}
    [[ ${got[0]:0:6} == "$margin" && ${got[1]:0:6} == "$margin" &&
        ${got[2]:0:6} == "$SMOKE_COLOUR" && ${got[3]:0:6} == "$SMOKE_COLOUR" &&
        ${got[4]:0:6} == "$margin" && ${got[5]:0:6} == "$margin" ]]
}

sized() {
    geometry
    seen="${WIDTH}x${HEIGHT}"
    ((WIDTH == $1 && HEIGHT == $2))
}

"$smoke" --dpi=96 >"$work/out" 2>"$work/err" &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
    fail "no window appeared"
await "the program's screen report" grep -q '^screen ' "$work/out"
read -r _ width height _ fitted _ bar < <(grep -m 1 '^screen ' "$work/out")

# Each case: the window's size, then the zoom and the picture's top left in it.
for case in "800 700 2 160 30" "1000 1000 3 140 20" "300 330 1 30 5"; do
    read -r w h zoom x y <<<"$case"
    xdotool windowsize "$wid" "$w" "$h"
    await "a ${w}x${h} window" sized "$w" "$h"
    await "the screen at zoom $zoom centred at $x,$y in ${w}x${h}" centred_at "$zoom" "$x" "$y"

    # The last window pixel of device pixel (50, 30) of the work area.
    before=$(taps)
    xdotool mousemove --window "$wid" 2 2 click 1
    xdotool mousemove --window "$wid" $((x + 50 * zoom + zoom - 1)) \
        $((y + (bar + 30) * zoom + zoom - 1)) click 1
    await "the click through the offset at zoom $zoom" last_tap_is "tap 50 30"
    (($(taps) == before + 1)) || fail "a click in the margin reached the program"
done

# Ctrl+0: back to the zoom the start chose, the window fitted to it.
xdotool windowfocus --sync "$wid"
xdotool key ctrl+0
await "the window at the fitting zoom $fitted" sized $((width * fitted)) $((height * fitted))

"$closer" "$wid"
expect_clean_end "the close request"
echo "PASS: zooms 2, 3 and 1 centred in resized windows, and back to zoom $fitted"
