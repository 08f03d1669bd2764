#!/usr/bin/env bash
# End-to-end check of the keys in a real X server (Xvfb, no window manager),
# typed with xdotool and looked at through screenshots: Escape and Enter leave
# the window up, F2 and Ctrl+N deal, a digit places the card in hand on its
# pile, the window's title stays the program's name under a refused card's
# alert, F1 starts the URL opener, which is reaped as it ends, and Ctrl+Q
# ends the program by itself, cleanly; at the density and zoom given, in
# portrait.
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
# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"

board_point=$(board_at 120 4)
below_piles=$(board_at 120 150) # on the board, out of the tap row
third_slot_rect=$(card_region 105 25) # the third pile's first card

board_shown() {
    [[ $(colour_at "$board_point") == "$BOARD_GREEN" ]]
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

# The URL opener the help starts, a short program that says who it is and
# what it was asked, and ends.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$*" >"$work/opener.args"
echo \$\$ >"$work/opener.pid.tmp" && mv "$work/opener.pid.tmp" "$work/opener.pid"
EOF
chmod +x "$work/bin/xdg-open"

PATH="$work/bin:$PATH" "$program" --dpi="$dpi" --portrait --zoom="$zoom" >"$work/out" 2>"$work/err" &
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

# The key plays the card in hand and the next is dealt. A bomb in hand (one
# deal in a hundred) clears the still empty pile, which then looks as it did,
# so the hand dealt anew tells as well.
hand_or_pile_changed() {
    hand_changed "$1" || pile_changed "$2"
}
hand=$(digest_of "$hand_rect")
pile=$(digest_of "$third_slot_rect")
press 3
wait_until "the card in hand played by the key 3" hand_or_pile_changed "$hand" "$pile"

hand=$(digest_of "$hand_rect")
pile=$(digest_of "$third_slot_rect")
press ctrl+n
wait_until "a new game by Ctrl+N" hand_or_pile_changed "$hand" "$pile"

# Cards played on the first pile alone until one is refused: the others stay
# empty, so no card ends the game first. The navigation bar shows the
# alert's caption; the window's title stays the program's name.
nav_rect=$(region 0 0 "$screen_w" "$bar")
nav=$(digest_of "$nav_rect")
nav_changed() {
    [[ $(digest_of "$nav_rect") != "$nav" ]]
}
nav_as_before() {
    ! nav_changed
}
refused=0
for _ in $(seq 60); do
    press 1
    sleep 0.1
    if shows nav_changed; then
        refused=1
        break
    fi
done
((refused)) || fail "sixty cards on the first pile brought no alert"
title=$(xdotool getwindowname "$wid")
[[ $title == "Zelvane 21" ]] || fail "the title under the alert is \"$title\""
press Return
wait_until "the alert answered" nav_as_before
[[ $(xdotool getwindowname "$wid") == "Zelvane 21" ]] || fail "the title after the alert changed"

# F1 opens the help page through the opener, which is reaped as it ends
# though no input comes meanwhile: no zombie is left.
press F1
await "the URL opener to be started by F1" test -s "$work/opener.pid"
[[ $(cat "$work/opener.args") == file://*/zelvane.htm#Main_Contents ]] ||
    fail "the opener was asked for $(cat "$work/opener.args")"
opener=$(cat "$work/opener.pid")
opener_reaped() {
    [[ ! -e /proc/$opener ]]
}
await "the ended URL opener $opener to be reaped" opener_reaped

press ctrl+q
expect_clean_end "Ctrl+Q"
echo "PASS: Escape and Enter kept the game, F2 and Ctrl+N dealt, 3 placed, a refusal kept the title, F1's opener was reaped, Ctrl+Q exited"
