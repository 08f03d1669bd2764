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

# Every place below is given at 96 DPI and scaled to the density the game runs
# at, rounded as the device and window/Geometry.cpp round.
scale() { echo $((($1 * dpi + 48) / 96)); }

# The device as the test expects it: 240 x 320 at 96 DPI in portrait, with
# the navigation bar on top and the command bar at the bottom, 26 high each.
screen_w=$(scale 240)
screen_h=$(scale 320)
bar=$(scale 26)
client_h=$((screen_h - 2 * bar))

# Device pixels as the window's: a point "x y" in the middle of its device
# pixel, a region "WxH+X+Y" (ImageMagick's geometry) over whole ones.
at() { echo "$(($1 * zoom + zoom / 2)) $(($2 * zoom + zoom / 2))"; }
region() { echo "$(($3 * zoom))x$(($4 * zoom))+$(($1 * zoom))+$(($2 * zoom))"; }

# A point of the game's layout (window/Geometry.cpp), in its client area
# under the navigation bar.
board_at() { at "$(scale "$1")" $((bar + $(scale "$2"))); }

# A card's picture comes unscaled from the 192-DPI library at 192 DPI and from
# the 96-DPI one elsewhere (window/GameDlg.cpp), cut to its 29 x 41 place.
min() { echo $(($1 < $2 ? $1 : $2)); }
picture_scale=$((dpi == 192 ? 2 : 1))
card_w=$(min "$(scale 29)" $((29 * picture_scale)))
card_h=$(min "$(scale 41)" $((41 * picture_scale)))
# The card drawn at the place of the layout whose top left is "x y".
card_region() { region "$(scale "$1")" $((bar + $(scale "$2"))) "$card_w" "$card_h"; }

window_size=$((screen_w * zoom))x$((screen_h * zoom))
board_point=$(board_at 120 4) # above the piles' outlines
hand_rect=$(card_region 105 200)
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

work=$(mktemp -d)
export XDG_DATA_HOME=$work/data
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

# The card back is blue and a card's face mostly white: the test's own
# expectation of the pictures, which tools/ draws.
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
