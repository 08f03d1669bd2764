#!/usr/bin/env bash
# End-to-end check of the game itself in a real X server (Xvfb, no window
# manager), played with xdotool and looked at through screenshots: the board
# opens green with the card back in hand, New Game on the toolbar deals, a
# click on a pile places the card there, the "Cards Left" pane follows, and
# File > Exit ends the program by itself, cleanly.
# Usage: game_e2e.sh ZELVANE21 X11_CLOSE
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

program=$1
closer=$2
# The board's colour, and a menu's.
need_source_values BOARD_GREEN MENU_BACK

# 192 DPI at zoom 1: one window pixel to a device pixel, two to a pixel of the
# game's 96-DPI layout. Points are the window's; its client area starts under
# the 52-pixel navigation bar.
window_size=480x640
board_point="240 60"
hand_rect="58x82+210+452"
slot_rect="58x82+30+102"
pile_click="50 152"
cards_pane_rect="222x26+248+556"
new_game_click="200 612"
file_click="35 612"
# The File menu opens just above the bar: New, a separator, then Exit lowest.
new_item="100 520"
exit_item="100 567"

work=$(mktemp -d)
export XDG_DATA_HOME=$work/data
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

# The average colour of a region as "red green blue", 0 to 255 each.
mean_of() {
    convert "$work/shot.png" -crop "$1" +repage -scale '1x1!' \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# The share of a region's pixels that are pure white, in percent.
white_percent_of() {
    convert "$work/shot.png" -crop "$1" +repage -fill black +opaque white \
        -format '%[fx:int(100*mean)]' info:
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
    local r g b
    [[ $(colour_at "$board_point") == "$BOARD_GREEN" ]] || return 1
    read -r r g b <<<"$(mean_of "$hand_rect")"
    ((b > r + 32 && b > g + 32))
}

hand_changed() {
    [[ $(digest_of "$hand_rect") != "$1" ]]
}

slot_holds_card() {
    (($(white_percent_of "$slot_rect") > 50))
}

menu_open() {
    [[ $(colour_at "$new_item") == "$MENU_BACK" && $(colour_at "$exit_item") == "$MENU_BACK" ]]
}

"$program" --dpi=192 --portrait --zoom=1 >"$work/out" 2>"$work/err" &
pid=$!

wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "Zelvane 21" |
    head -n 1) || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$wid")"
# shellcheck disable=SC2153 # WIDTH and HEIGHT come from xdotool
[[ ${WIDTH}x${HEIGHT} == "$window_size" ]] || fail "window ${WIDTH}x${HEIGHT}, expected $window_size"

# Before a game: the green board and the card back (blue) at the hand place, no card on a pile.
wait_until "the board with the card back in hand" board_shown
slot_holds_card && fail "a pile holds a card before the first game"
pane_before=$(digest_of "$cards_pane_rect")
hand=$(digest_of "$hand_rect")

click "$new_game_click"
wait_until "a card dealt by New Game" hand_changed "$hand"

# Each click on the first pile deals anew; a bomb in hand clears the pile
# instead of landing on it, so a card may take another click.
placed=0
for _ in 1 2 3; do
    hand=$(digest_of "$hand_rect")
    click "$pile_click"
    wait_until "the next card after a click on a pile" hand_changed "$hand"
    if slot_holds_card; then
        placed=1
        break
    fi
done
((placed)) || fail "three clicks on the first pile placed no card on it"

# Every deal but the bomb's counts the deck down; a placed card means at least one has.
[[ $(digest_of "$cards_pane_rect") != "$pane_before" ]] || fail "the Cards Left pane did not change"

click "$file_click"
wait_until "the File menu" menu_open
click "$exit_item"
expect_clean_end "File > Exit"
echo "PASS: dealt, placed a card, counted the deck down and exited through File > Exit"
