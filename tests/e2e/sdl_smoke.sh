#!/usr/bin/env bash
# End-to-end check of the desktop backend in a real X server (Xvfb, no window
# manager): the window has the device screen's size times the zoom, shows
# what the program painted at the zoomed place, turns a click, a key and
# Ctrl+R into the device's input, and a close request ends the program.
# Usage: sdl_smoke.sh SDL_SMOKE X11_CLOSE EXPECTED_ZOOM [device options...]
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

smoke=$1
closer=$2
zoom=$3
shift 3
# The colour the program paints its window with, and the code of the Return key.
need_source_values SMOKE_COLOUR VK_RETURN

has_line() {
    grep -qx "$1" "$work/out"
}

# Waits for the program to report a line.
wait_for_line() {
    await "the program to report '$1'" has_line "$1"
}

# The colours (RRGGBB) at screen points "x,y ..." in a new screenshot.
pixels() {
    import -window root "$work/shot.png"
    local format="" p
    for p in "$@"; do
        format+="%[hex:p{$p}] "
    done
    convert "$work/shot.png" -format "$format" info:
}

# Whether a new screenshot shows the expected colours: arguments are pairs
# "x,y" "RRGGBB" ("!RRGGBB": any other colour).
pixels_are() {
    local points=() wants=() got i failed=0
    while (($#)); do
        points+=("$1")
        wants+=("$2")
        shift 2
    done
    read -r -a got <<<"$(pixels "${points[@]}")"
    seen=${got[*]}
    for i in "${!points[@]}"; do
        local want=${wants[i]}
        if [[ $want == !* ]]; then
            [[ ${got[i]:0:6} != "${want:1}" ]] || failed=1
        else
            [[ ${got[i]:0:6} == "$want" ]] || failed=1
        fi
    done
    ((failed == 0))
}

# Waits for the screen to show the expected colours, given as pixels_are takes them.
wait_for_pixels() {
    await "the screen to show (point, colour) $*" pixels_are "$@"
}

geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Whether the window has turned about its centre (cx, cy).
turned() {
    geometry
    seen="${WIDTH}x${HEIGHT}+$X+$Y"
    ((WIDTH == height * zoom && HEIGHT == width * zoom &&
        X == cx - WIDTH / 2 && Y == cy - HEIGHT / 2))
}

"$smoke" "$@" >"$work/out" 2>"$work/err" &
pid=$!

wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
    fail "no window appeared"
wait_for_line "screen .*"
read -r _ width height _ reported _ bar < <(grep -m 1 '^screen ' "$work/out")
[[ $reported == "$zoom" ]] || fail "zoom $reported, expected $zoom"

geometry
((WIDTH == width * zoom && HEIGHT == height * zoom)) ||
    fail "window ${WIDTH}x${HEIGHT}, expected $((width * zoom))x$((height * zoom))"

# The work area starts right under the navigation bar and ends right above the command bar.
top=$((Y + bar * zoom))
bottom=$((Y + (height - bar) * zoom))
wait_for_pixels "$((X + 1)),$top" "$SMOKE_COLOUR" "$((X + 1)),$((top - 1))" "!$SMOKE_COLOUR" \
    "$((X + WIDTH - 1)),$((bottom - 1))" "$SMOKE_COLOUR" \
    "$((X + WIDTH - 1)),$bottom" "!$SMOKE_COLOUR"

# The last window pixel of a device pixel still belongs to it.
xdotool mousemove --sync $((X + 50 * zoom + zoom - 1)) $((top + 30 * zoom + zoom - 1)) click 1
wait_for_line "tap 50 30"

xdotool windowfocus --sync "$wid"
xdotool key Return
wait_for_line "key $VK_RETURN"

# Ctrl+R turns the device: the window swaps its sides about its centre and
# the program's window fills the new work area.
cx=$((X + WIDTH / 2))
cy=$((Y + HEIGHT / 2))
xdotool key ctrl+r
await "the turned window of $((height * zoom))x$((width * zoom)) about $cx,$cy" turned
top=$((Y + bar * zoom))
wait_for_line "size $height $((width - 2 * bar))"
bottom=$((Y + (width - bar) * zoom))
wait_for_pixels "$((X + WIDTH - 1)),$top" "$SMOKE_COLOUR" \
    "$((X + WIDTH - 1)),$((bottom - 1))" "$SMOKE_COLOUR" \
    "$((X + 1)),$bottom" "!$SMOKE_COLOUR"

# The close button's request: the program must end by itself, and cleanly.
"$closer" "$wid"
expect_clean_end "the close request"
echo "PASS: window $((height * zoom))x$((width * zoom)) at zoom $zoom"
