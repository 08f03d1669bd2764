#!/usr/bin/env bash
# End-to-end check of the keys in a real X server (Xvfb, no window manager),
# typed with xdotool and looked at through screenshots: Escape and Enter leave
# the window up, F2 and Ctrl+N deal, a digit places the card in hand on its
# pile, and Ctrl+Q ends the program by itself, cleanly; at the density and
# zoom given, in portrait.
# Usage: keys_e2e.sh ZELVANE21 X11_CLOSE DPI ZOOM
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

program=$1
closer=$2
dpi=$3
zoom=$4
need_source_values BOARD_GREEN

# Places at 96 DPI scaled as the device and window/Geometry.cpp scale them;
# see game_e2e.sh, whose layout this test shares.
scale() { echo $((($1 * dpi + 48) / 96)); }
bar=$(scale 26)
at() { echo "$(($1 * zoom + zoom / 2)) $(($2 * zoom + zoom / 2))"; }
region() { echo "$(($3 * zoom))x$(($4 * zoom))+$(($1 * zoom))+$(($2 * zoom))"; }
board_at() { at "$(scale "$1")" $((bar + $(scale "$2"))); }
min() { echo $(($1 < $2 ? $1 : $2)); }
picture_scale=$((dpi == 192 ? 2 : 1))
card_w=$(min "$(scale 29)" $((29 * picture_scale)))
card_h=$(min "$(scale 41)" $((41 * picture_scale)))
card_region() { region "$(scale "$1")" $((bar + $(scale "$2"))) "$card_w" "$card_h"; }

board_point=$(board_at 120 4)
below_piles=$(board_at 120 150) # on the board, out of the tap row
hand_rect=$(card_region 105 200)
third_slot_rect=$(card_region 105 25) # the third pile's first card

work=$(mktemp -d)
export XDG_DATA_HOME=$work/data
# Its window settings too, so no run sees another's saved window.
export XDG_CONFIG_HOME=$work/config
pid=
wid=
cleanup() {
    if [[ -n $pid ]]; then
        # An open alert takes a close request for itself: ask once, then end it.
        if [[ -n $wid ]]; then
            "$closer" "$wid" 2>/dev/null || true
        fi
        sleep 0.5
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

shot() {
    import -window "$wid" "$work/shot.png"
}

# The colour RRGGBB at the point "x y".
colour_at() {
    convert "$work/shot.png" -format "%[hex:p{${1/ /,}}]" info: | cut -c 1-6
}

# A digest of a region's pixels, to tell whether it changed.
digest_of() {
    convert "$work/shot.png" -crop "$1" +repage -depth 8 rgb:- | md5sum | cut -d ' ' -f 1
}

# Clicks at the point "x y" of the window.
click() {
    local x y
    read -r x y <<<"$1"
    xdotool mousemove --window "$wid" "$x" "$y" click 1
}

# Whether the command given succeeds on a new screenshot.
shows() {
    shot
    "$@"
}

# Takes screenshots until the command given succeeds on one.
wait_until() {
    local what=$1
    shift
    await "the screen to show $what" shows "$@"
}

board_shown() {
    [[ $(colour_at "$board_point") == "$BOARD_GREEN" ]]
}

hand_changed() {
    [[ $(digest_of "$hand_rect") != "$1" ]]
}

pile_changed() {
    [[ $(digest_of "$third_slot_rect") != "$1" ]]
}

window_up() {
    xdotool search --onlyvisible --pid "$pid" --name "Zelvane 21" >/dev/null
}

# Typed through the X server's keyboard, to the window that has the focus.
press() {
    xdotool key "$@"
}

"$program" --dpi="$dpi" --portrait --zoom="$zoom" >"$work/out" 2>"$work/err" &
pid=$!

wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "Zelvane 21" |
    head -n 1) || fail "no window appeared"
wait_until "the board" board_shown
# Without a window manager the focus goes where it is put.
xdotool windowfocus --sync "$wid"
click "$below_piles"

press Escape Return
sleep 0.5
window_up || fail "Escape or Enter closed the window"
program_ended && fail "Escape or Enter ended the program"

hand=$(digest_of "$hand_rect")
press F2
wait_until "a card dealt by F2" hand_changed "$hand"

# A bomb in hand clears the pile instead of landing on it, so a card may take
# another key; either way the pile's pixels change.
pile=$(digest_of "$third_slot_rect")
press 3
wait_until "the third pile changed by the key 3" pile_changed "$pile"

pile=$(digest_of "$third_slot_rect")
press ctrl+n
wait_until "a new game by Ctrl+N" pile_changed "$pile"

press ctrl+q
expect_clean_end "Ctrl+Q"
echo "PASS: Escape and Enter kept the game, F2 and Ctrl+N dealt, 3 placed, Ctrl+Q exited"
