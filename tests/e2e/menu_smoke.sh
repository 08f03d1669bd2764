#!/usr/bin/env bash
# End-to-end check of the command bar in a real X server (Xvfb, no window
# manager), on the game's menu bar and toolbar: a click on File opens its
# menu above the bar, a click on an item reaches the window as that item's
# command, a click outside closes the menu and reaches nothing, the toolbar's
# buttons send theirs, and once the device has turned the bar is on the new
# strip and still works.
# Usage: menu_smoke.sh MENU_SMOKE X11_CLOSE [device options...]
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

smoke=$1
closer=$2
shift 2
# The game's command ids and the shell's colours for the bar, its selection and a menu.
need_source_values ID_FILE_NEW ID_FILE_EXIT ID_HELP ID_OPTIONS_ABOUT PLAT_BAR_GREY PLAT_MENU_SELECTION \
    PLAT_MENU_BACK

# How many times the program has reported exactly this line.
count() {
    grep -cx "$1" "$work/out" || true
}

has_count() {
    local n
    n=$(count "$1")
    seen="$n time(s)"
    ((n >= $2))
}

# Waits for the program to have reported a line N times.
wait_for_count() {
    await "the program to report '$1' $2 time(s)" has_count "$1" "$2"
}

# The latest rectangle "left top right bottom" reported for a button, item or the bar.
rect_of() {
    grep "^$1 $2 " "$work/out" | tail -n 1 | cut -d ' ' -f 3-
}

# The desktop window's pixel in the middle of device pixel (x, y).
window_x() { echo $((X + $1 * zoom + zoom / 2)); }
window_y() { echo $((Y + $1 * zoom + zoom / 2)); }

click_at() {
    xdotool mousemove --sync "$(window_x "$1")" "$(window_y "$2")" click 1
}

click_rect() {
    local l t r b
    read -r l t r b <<<"$1"
    click_at $(((l + r) / 2)) $(((t + b) / 2))
}

# Whether a new screenshot shows colour RRGGBB at window pixel "x,y".
pixel_is() {
    import -window root "$work/shot.png"
    seen=$(convert "$work/shot.png" -format "%[hex:p{$1}]" info:)
    [[ ${seen:0:6} == "$2" ]]
}

# Waits for the screen to show colour RRGGBB at device pixel (x, y).
wait_for_pixel() {
    await "device pixel $1,$2 to show $3" pixel_is "$(window_x "$1"),$(window_y "$2")" "$3"
}

"$smoke" "$@" >"$work/out" 2>"$work/err" &
pid=$!

wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
    fail "no window appeared"
# The screen is reported first, the bar once it stands.
wait_for_count "bar .*" 1
read -r _ width height _ zoom _ <<<"$(grep -m 1 '^screen ' "$work/out")"
[[ -n $zoom ]] || fail "the program did not report its screen"
eval "$(xdotool getwindowgeometry --shell "$wid")"
((WIDTH == width * zoom && HEIGHT == height * zoom)) ||
    fail "window ${WIDTH}x${HEIGHT}, expected $((width * zoom))x$((height * zoom))"

# The bar and menus as res/Zelvane21.rc makes them: File (3 items), Options (5 items),
# then the toolbar's New and Help.
read -r l t r b <<<"$(rect_of bar 4)"
((l == 0 && r == width && b == height)) || fail "the bar lies at $l $t $r $b"
wait_for_pixel $((r - 2)) $((t + 2)) "$PLAT_BAR_GREY"

# File opens its menu just above the bar; New sends its command and closes it.
click_rect "$(rect_of button 0)"
wait_for_count "menu open 3" 1
read -r l t r b <<<"$(rect_of item 0)"
wait_for_pixel $((l + 2)) $((t + 2)) "$PLAT_MENU_BACK"
read -r l t r b <<<"$(rect_of button 0)"
wait_for_pixel $((l + 1)) $((t + 2)) "$PLAT_MENU_SELECTION"
click_rect "$(rect_of item 0)"
wait_for_count "command $ID_FILE_NEW" 1
wait_for_count "menu closed" 1

# A click outside the open menu closes it and reaches neither the window nor anything else.
# The toolbar's Help, clicked next, is the sentinel: the input comes in order, so once its
# command is in, whatever the outside click sent would be in before it.
click_rect "$(rect_of button 0)"
wait_for_count "menu open 3" 2
click_at $((width / 2)) $((height / 2))
wait_for_count "menu closed" 2
click_rect "$(rect_of button 3)"
wait_for_count "command $ID_HELP" 1
commands=$(grep '^command ' "$work/out" | tr '\n' ' ')
[[ $commands == "command $ID_FILE_NEW command $ID_HELP " ]] ||
    fail "a click outside the menu sent a command: $commands"
grep -q '^tap ' "$work/out" && fail "a click outside the menu reached the window"

# About from the Options menu.
click_rect "$(rect_of button 1)"
wait_for_count "menu open 5" 1
click_rect "$(rect_of item 4)"
wait_for_count "command $ID_OPTIONS_ABOUT" 1

# Ctrl+R turns the device: the bar is on the new strip, its buttons and menus still work.
xdotool windowfocus --sync "$wid"
xdotool key ctrl+r
wait_for_count "bar .*" 2
read -r l t r b <<<"$(rect_of bar 4)"
((l == 0 && r == height && b == width)) || fail "after turning, the bar lies at $l $t $r $b"
eval "$(xdotool getwindowgeometry --shell "$wid")"
click_rect "$(rect_of button 3)"
wait_for_count "command $ID_HELP" 2
click_rect "$(rect_of button 0)"
wait_for_count "menu open 3" 3
click_rect "$(rect_of item 2)"
wait_for_count "command $ID_FILE_EXIT" 1
grep -q '^tap ' "$work/out" && fail "a click meant for the bar or a menu reached the window"

# The close button's request: the program must end by itself, and cleanly.
"$closer" "$wid"
expect_clean_end "the close request"
echo "PASS: menus and toolbar at $width x $height, zoom $zoom"
