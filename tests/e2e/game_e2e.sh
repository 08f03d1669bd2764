#!/usr/bin/env bash
# End-to-end check of the game itself in a real X server (Xvfb, no window
# manager), played with xdotool and looked at through screenshots: the board
# opens green with the card back in hand, New Game on the toolbar deals, a
# click on a pile places the card there, the "Cards Left" pane follows, and
# File > Exit ends the program by itself, cleanly; at the density and zoom
# given, in portrait.
# Usage: game_e2e.sh ZELVANE21 X11_CLOSE DPI ZOOM
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

program=$1
closer=$2
dpi=$3
zoom=$4
# The board's colour, and a menu's.
need_source_values BOARD_GREEN PLAT_MENU_BACK
# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"

window_size=$((screen_w * zoom))x$((screen_h * zoom))
board_point=$(board_at 120 4) # above the piles' outlines
slot_rect=$(card_region 15 25) # the first pile's first card
pile_click=$(board_at 25 50)   # in the first pile's band of the tap row
# The text of the status bar's second pane, the cards left, along the client
# area's bottom; the platform sizes the bar by its font, so this band is only
# where the text lies at 48 to 240 DPI.
cards_pane_rect=$(region "$(scale 124)" $((bar + client_h - $(scale 16))) \
    "$(scale 111)" "$(scale 13)")
# The command bar's File button and the toolbar's New Game, in the middle of
# where the platform lays them out at 96 DPI (File from x 2 to 33, New from 94
# to 118) and at 192 DPI (2 to 32 and 91 to 115 in 96-DPI pixels): the labels'
# widths do not scale exactly.
bar_middle=$((screen_h - bar / 2))
file_click=$(at "$(scale 17)" $bar_middle)
new_game_click=$(at "$(scale 104)" $bar_middle)
# The File menu opens just above the bar: New (19 high), a separator (7), then
# Exit (19) lowest, above the menu's 1-pixel border.
new_item=$(at "$(scale 50)" $((screen_h - bar - $(scale 35))))
exit_item=$(at "$(scale 50)" $((screen_h - bar - $(scale 10))))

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

# The card back is blue and a card's face mostly white: the test's own
# expectation of the pictures, which tools/ draws.
board_shown() {
    local r g b
    [[ $(colour_at "$board_point") == "$BOARD_GREEN" ]] || return 1
    read -r r g b <<<"$(mean_of "$hand_rect")"
    ((b > r + 32 && b > g + 32))
}

slot_holds_card() {
    (($(white_percent_of "$slot_rect") > 50))
}

menu_open() {
    [[ $(colour_at "$new_item") == "$PLAT_MENU_BACK" && $(colour_at "$exit_item") == "$PLAT_MENU_BACK" ]]
}

"$program" --dpi="$dpi" --portrait --zoom="$zoom" >"$work/out" 2>"$work/err" &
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
