#!/usr/bin/env bash
# Measures how much of its room the device screen's picture fills, with the
# real program under a window manager (openbox in Xvfb), on screens from a
# small laptop's to a 4K monitor's, and prints a table (never pass or fail):
# for the window a start opens with nothing given but the orientation (the
# device the start chooses, its density read back from the window's minimum
# size, half the screen), then maximised, then fullscreen, the picture's
# size, its scale, and the share of the limiting side of its room that it
# fills: of the screen's usable area for the plain window, of the window's
# contents maximised, of the screen in fullscreen.
# Usage: fill_shares.sh BUILD_DIR
# Needs the build's zelvane21 and tests/e2e/x11_close, xvfb-run, openbox,
# wmctrl, xdotool, x11-utils and ImageMagick (as tests/e2e/wm_common.sh).
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

if [[ $# -eq 1 ]]; then
    printf '%-9s %-11s %-4s | %-9s %-6s %6s | %-9s %-9s %-6s %6s | %-9s %-6s %6s\n' \
        screen device dpi plain scale screen maximised picture scale window fullscreen scale screen
    for row in "1024x600 --portrait" "1024x600 --landscape" "1366x768" "1920x1080" "2560x1440" \
        "3840x2160"; do
        read -r screen options <<<"$row"
        # shellcheck disable=SC2086 # the options are words
        ZELVANE_E2E_SCREEN=$screen "$0" "$1" "$screen" $options
    done
    exit 0
fi
if [[ $# -lt 2 ]]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi

# Runs the rest in an X server of the size given, with its arguments.
# shellcheck source=../tests/e2e/wm_common.sh
source "$(dirname "$0")/../tests/e2e/wm_common.sh"
build=$(cd "$1" && pwd)
screen_size=$2
shift 2
options=("$@")
program=$build/zelvane21 closer=$build/tests/e2e/x11_close

# The larger of two shares in percent, with one decimal: a/b or c/d.
share() {
    awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN {
        s = a / b > c / d ? a / b : c / d; printf "%.1f%%", 100 * s }'
}

# The picture's scale of the device screen sw wide: "x2" at a whole zoom.
scale_of() {
    awk -v p="$PW" -v s="$1" 'BEGIN {
        if (p % s == 0) printf "x%d", p / s; else printf "x%.3f", p / s }'
}

# Whether the window, no longer `plain_size`, shows a picture of the screen's
# shape (to a pixel of rounding) centred in it; not yet while it is unpainted.
refitted() {
    geometry && picture_box || return 1
    local skew=$((PW * sh - PH * sw))
    [[ ${WIDTH}x$HEIGHT != "$plain_size" ]] && ((${skew#-} < (sw > sh ? sw : sh) &&
        PX == (WIDTH - PW) / 2 && PY == (HEIGHT - PH) / 2))
}

start_game "${options[@]}"
# The minimum size the program gives its window is half the device screen.
read -r min_w min_h < <(xprop -id "$wid" WM_NORMAL_HINTS |
    sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
sw=$((min_w * 2))
sh=$((min_h * 2))
dpi=$(((sw > sh ? sw : sh) * 96 / 320))
((sw > sh)) && device=landscape || device=portrait

geometry
picture_box
plain_size=${WIDTH}x$HEIGHT
plain_scale=$(scale_of "$sw")
plain_share=$(share "$PW" "$AREA_W" "$PH" "$AREA_H")

maximize add
await "the maximised window" maximized
await "the picture refitted to the maximised window" refitted
max_size=${WIDTH}x$HEIGHT
max_picture=${PW}x$PH
max_scale=$(scale_of "$sw")
max_share=$(share "$PW" "$WIDTH" "$PH" "$HEIGHT")
maximize remove
await "the plain window" plain

press F11
await "the fullscreen window" in_state FULLSCREEN
await "the picture refitted to the screen" refitted
full_picture=${PW}x$PH
full_scale=$(scale_of "$sw")
full_share=$(share "$PW" "$WIDTH" "$PH" "$HEIGHT")
close_game

printf '%-9s %-11s %-4s | %-9s %-6s %6s | %-9s %-9s %-6s %6s | %-9s %-6s %6s\n' \
    "$screen_size" "$device" "$dpi" "$plain_size" "$plain_scale" "$plain_share" "$max_size" \
    "$max_picture" "$max_scale" "$max_share" "$full_picture" "$full_scale" "$full_share"
