#!/usr/bin/env bash
# End-to-end check of the menus from the keyboard in a real X server (Xvfb,
# no window manager), typed with xdotool and looked at through screenshots:
# F10 selects File, Right and four Downs reach About, Enter shows its
# alert and Enter answers it; a lone Alt selects File and a second lets it
# go; Alt let go while the window has lost the keyboard (as after Alt+Tab)
# selects nothing; and Ctrl+Q still ends the program, cleanly. At the density
# and zoom given, in portrait.
# Usage: menu_keys_e2e.sh ZELVANE21 X11_CLOSE DPI ZOOM
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

program=$1
closer=$2
dpi=$3
zoom=$4
need_source_values BOARD_GREEN PLAT_MENU_SELECTION PLAT_NAV_BLUE
# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"

board_point=$(board_at 120 4)
# Inside the File button, left of its label (it starts 2 pixels in at 96 DPI,
# the label 6 further).
file_button=$(at "$(scale 4)" $((screen_h - bar / 2)))
# The Options menu opens above the bar from Options' left edge (33 at 96 DPI,
# 32 at 192): Show High Score, Statistics, a separator, Help, then About
# lowest, 19 high, above the menu's 1-pixel border.
about_item=$(at "$(scale 40)" $((screen_h - bar - $(scale 10))))
# An alert is centred in the work area, its caption in the navigation bar's
# blue: this column down the work area's middle crosses it.
work_column=$(region $((screen_w / 2)) "$bar" 1 "$client_h")

board_shown() {
    [[ $(colour_at "$board_point") == "$BOARD_GREEN" ]]
}

file_selected() {
    [[ $(colour_at "$file_button") == "$PLAT_MENU_SELECTION" ]]
}

about_highlighted() {
    [[ $(colour_at "$about_item") == "$PLAT_MENU_SELECTION" ]]
}

alert_shown() {
    local blue
    blue=$(convert "$work/shot.png" -crop "$work_column" +repage -fill black \
        +opaque "#$PLAT_NAV_BLUE" -format '%[fx:maxima]' info:)
    [[ $blue != 0 ]]
}

not() {
    ! "$@"
}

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

press F10
wait_until "File selected by F10" file_selected
press Right Down Down Down Down
wait_until "About highlighted" about_highlighted
press Return
wait_until "About's alert" alert_shown
press Return
wait_until "the alert answered" not alert_shown
shows not file_selected || fail "the menu bar stayed selected after About"

press alt
wait_until "File selected by a lone Alt" file_selected
press alt
wait_until "the menu bar let go by a second Alt" not file_selected

# Alt goes down here and is let go elsewhere: SDL lets go of it here as the
# window loses the keyboard, which must not count as a lone Alt.
root=$(xwininfo -root | awk '/Window id/ { print $4 }')
xdotool keydown alt
xdotool windowfocus "$root"
sleep 0.3
xdotool keyup alt
xdotool windowfocus --sync "$wid"
sleep 0.5
shows not file_selected || fail "Alt let go in another window selected File"

press ctrl+q
expect_clean_end "Ctrl+Q"
echo "PASS: F10 and the arrows reached About, Enter showed and answered its alert, Alt alone took and let go the menu bar, Alt let go elsewhere did not, Ctrl+Q exited"
