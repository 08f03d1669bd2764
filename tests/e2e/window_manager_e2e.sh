#!/usr/bin/env bash
# End-to-end checks of the real program's window under a window manager
# (openbox in Xvfb), one case a run:
#   maximize      a maximised window shows the screen filling it, centred;
#                 un-maximised it is the plain window again, where it was
#   restart       a window closed maximised over a size of the player's comes
#                 back maximised, and un-maximised at that size
#   fullscreen    F11 and back, from a plain and from a maximised window;
#                 closed in fullscreen, the settings keep the plain zoom,
#                 and the next start is fullscreen over it
#   frame_resize  a window sized by its frame shows the screen at a fractional
#                 scale, a click on a pile through it places the card there,
#                 and the next start opens at that size
#   zoom_keys     Ctrl+plus, Ctrl+minus and Ctrl+0 step by whole zooms about
#                 the window's centre, its frame inside the screen
#   small_screen  on a 1024x600 screen the portrait device's frame is whole
#                 at start and after Ctrl+R both ways, and a zoom saved on a
#                 larger screen is refitted
#   second_copy   the window manager places a second copy elsewhere
# Usage: window_manager_e2e.sh ZELVANE21 X11_CLOSE CASE
# Exits 77 (skipped) when xvfb-run, openbox or wmctrl is missing.
set -euo pipefail

case ${3:-} in
maximize | restart | fullscreen | frame_resize | zoom_keys | second_copy) ;;
small_screen) export ZELVANE_E2E_SCREEN=1024x600 ;;
*)
    echo "usage: $0 ZELVANE21 X11_CLOSE CASE (maximize, restart, fullscreen, frame_resize," \
        "zoom_keys, small_screen or second_copy)" >&2
    exit 2
    ;;
esac

# shellcheck source=wm_common.sh
source "$(dirname "$0")/wm_common.sh"

program=$1
closer=$2

quiet() {
    [[ ! -s $work/err ]] || fail "the program said something on standard error"
}

# Whether the window's contents lie within 2 pixels of (x, y).
placed_at() {
    geometry || return 1
    local dx=$((X - $1)) dy=$((Y - $2))
    ((${dx#-} <= 2 && ${dy#-} <= 2))
}

case_maximize() {
    start_game --dpi=96 --zoom=1
    await "the 240x320 window" shows_whole 240 320
    # Away from the screen's centre, where a window that lost its place goes:
    # the frame's top left to (100, 80).
    local x=$((100 + LEFT)) y=$((80 + TOP))
    xdotool windowmove "$wid" 100 80
    await "the window moved to $x,$y" placed_at "$x" "$y"
    maximize add
    await "the maximised window" maximized
    await "the screen filling the maximised window" fills_window 240 320
    maximize remove
    await "the plain window after the maximise" plain
    await "the 240x320 window again" shows_whole 240 320
    await "the window back at $x,$y, where it was before the maximise" placed_at "$x" "$y"
    close_game
    quiet
    echo "PASS: maximised, the screen filling the window, and back to the 240x320 window where it was"
}

# A size of the player's own: kept through a maximise, and through a start
# that comes back maximised.
case_restart() {
    start_game --dpi=96 --zoom=1
    xdotool windowsize "$wid" 300 500
    await "the window sized to 300x500" sized 300 500
    # Once the picture follows, the program has taken the size as the player's.
    await "the screen refitted to 300x500" fills_window 240 320
    maximize add
    await "the maximised window" maximized
    await "the screen filling the maximised window" fills_window 240 320
    close_game
    saved maximized=1 width=300 height=500 || fail "closed maximised, the settings are: $seen"

    start_game
    await "the window maximised again" maximized
    await "the screen filling the maximised window" fills_window 240 320
    maximize remove
    await "the plain window" plain
    await "the player's 300x500 window" sized 300 500
    close_game
    quiet
    echo "PASS: closed maximised over the player's 300x500, back maximised and then to 300x500"
}

case_fullscreen() {
    start_game --dpi=96 --zoom=1
    await "the 240x320 window" shows_whole 240 320
    local x=$X y=$Y
    press F11
    await "the fullscreen window" in_state FULLSCREEN
    await "the screen filling the display" fills_window 240 320
    ((WIDTH == AREA_W && HEIGHT == AREA_H)) || fail "fullscreen, the window is only ${WIDTH}x${HEIGHT}"
    press F11
    await "the plain window after fullscreen" plain
    await "the 240x320 window again, not a larger zoom" shows_whole 240 320
    await "the window back at $x,$y, where it was before fullscreen" placed_at "$x" "$y"

    # Maximised, then fullscreen and back: maximised again.
    maximize add
    await "the maximised window" maximized
    press F11
    await "the fullscreen window" in_state FULLSCREEN
    press F11
    await "the window maximised again after fullscreen" maximized
    maximize remove
    await "the plain window" plain
    await "the 240x320 window under the maximised one" shows_whole 240 320

    press F11
    await "the fullscreen window" in_state FULLSCREEN
    close_game
    saved zoom=1 fullscreen=1 || fail "closed in fullscreen, the settings are: $seen"
    saved ! maximized=1 || fail "closed in fullscreen, the settings are: $seen"

    start_game
    await "the window fullscreen again" in_state FULLSCREEN
    await "the screen filling the display" fills_window 240 320
    press F11
    await "the plain window" plain
    await "the 240x320 window the settings keep, whole on the screen" frame_inside
    await "the 240x320 window the settings keep" shows_whole 240 320
    close_game
    saved zoom=1 fullscreen=0 || fail "the settings are: $seen"
    quiet
    echo "PASS: fullscreen and back to 240x320, also after a restart in fullscreen"
}

# A device point "x y" as the middle of its share of the picture PX, PY, PW,
# PH of the screen screen_w x screen_h, and a region of device pixels
# "WxH+X+Y" as the window pixels wholly inside it.
through() {
    local x y
    read -r x y <<<"$1"
    echo "$((PX + (2 * x + 1) * PW / (2 * screen_w))) $((PY + (2 * y + 1) * PH / (2 * screen_h)))"
}
through_region() {
    local w h x y left top
    IFS='x+' read -r w h x y <<<"$1"
    left=$((PX + (x * PW + screen_w - 1) / screen_w))
    top=$((PY + (y * PH + screen_h - 1) / screen_h))
    echo "$((PX + (x + w) * PW / screen_w - left))x$((PY + (y + h) * PH / screen_h - top))+$left+$top"
}

# Whether the card in hand, shown in "$hand_part", differs from the digest given.
hand_moved() {
    [[ $(digest_of "$hand_part") != "$1" ]]
}

# Whether the first pile's first place, shown in "$slot_part", shows
# something else than it did empty ("$empty_slot"): a card.
slot_holds_card() {
    [[ $(digest_of "$slot_part") != "$empty_slot" ]]
}

# A click on the first pile after New Game, through the fractional scale of
# a window the player sized, places a card on that pile.
case_frame_resize() {
    # The game's layout in device pixels (zoom 1), seen through the picture.
    dpi=96 zoom=1
    # shellcheck source=game_window.sh
    source "$(dirname "$0")/game_window.sh"
    start_game --dpi=96 --zoom=2
    xdotool windowsize "$wid" 500 420
    await "the window sized to 500x420" sized 500 420
    await "the screen refitted to 500x420" fills_window 240 320
    ((PW % 240 != 0)) || fail "at 500x420 the screen shows at a whole zoom, ${PW}x${PH}"

    local new_game pile hand placed
    hand_part=$(through_region "$hand_rect")
    slot_part=$(through_region "$(card_region 15 25)") # the first pile's first card
    new_game=$(through "$(at "$(scale 104)" $((screen_h - bar / 2)))") # on the toolbar
    pile=$(through "$(board_at 25 50)") # in the first pile's band of the tap row

    # The screenshot the refit was seen on, before a game.
    empty_slot=$(digest_of "$slot_part")
    hand=$(digest_of "$hand_part")
    click "$new_game"
    wait_until "a card dealt by New Game" hand_moved "$hand"
    placed=0
    for _ in 1 2 3; do
        # A bomb in hand clears the pile instead, so a card may take another click.
        hand=$(digest_of "$hand_part")
        click "$pile"
        wait_until "the next card after a click on the first pile" hand_moved "$hand"
        if slot_holds_card; then
            placed=1
            break
        fi
    done
    ((placed)) || fail "three clicks on the first pile through the fractional scale placed no card on it"

    close_game
    saved width=500 height=420 || fail "closed at 500x420, the settings are: $seen"
    saved ! zoom=2 || fail "closed at 500x420, the settings still hold the zoom: $seen"
    start_game
    await "the window at the player's 500x420" sized 500 420
    await "the screen fitted to 500x420" fills_window 240 320
    close_game
    quiet
    echo "PASS: refitted at 500x420, a card placed through the fractional scale, and 500x420 after a restart"
}

# Whether the window's contents are the 96-DPI screen at the zoom given,
# its frame inside the usable area.
zoomed_inside() {
    frame_inside && sized $((240 * $1)) $((320 * $1))
}

# The same, the contents' centre within 2 pixels of (cx, cy).
zoomed_about() {
    zoomed_inside "$1" || return 1
    local dx=$((X + WIDTH / 2 - $2)) dy=$((Y + HEIGHT / 2 - $3))
    ((${dx#-} <= 2 && ${dy#-} <= 2))
}

# Whether the window's frame lies in the top left corner of the usable area.
cornered() {
    geometry && ((X - LEFT == AREA_X && Y - TOP == AREA_Y))
}

case_zoom_keys() {
    start_game --dpi=96 --zoom=1
    await "the 240x320 window" shows_whole 240 320
    geometry
    local cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2)) step keys zoom
    # Each step: the keys, then the zoom they lead to. A key that must change
    # nothing is followed by one that does, so the result shows it.
    for step in "ctrl+plus:2" "ctrl+plus:3" "ctrl+plus ctrl+minus:2" "ctrl+minus:1" \
        "ctrl+minus ctrl+plus:2" "ctrl+0:3"; do
        keys=${step%:*} zoom=${step#*:}
        # shellcheck disable=SC2086 # the keys are words
        press $keys
        await "zoom $zoom about the centre after $keys" zoomed_about "$zoom" "$cx" "$cy"
        await "the picture at zoom $zoom" shows_whole $((240 * zoom)) $((320 * zoom))
    done

    # From the screen's top left corner a larger window cannot keep its
    # centre: its frame stays on the screen.
    press ctrl+minus
    await "zoom 2" sized 480 640
    xdotool windowmove "$wid" "$AREA_X" "$AREA_Y"
    await "the window in the top left corner" cornered
    press ctrl+plus
    await "zoom 3 from the corner, its frame on the screen" zoomed_inside 3
    close_game
    saved zoom=3 || fail "the settings are: $seen"
    quiet
    echo "PASS: whole zooms 1 to 3 about the window's centre, its frame on the screen"
}

# Whether the window's frame is whole on the screen with contents of the
# shape given: taller (portrait) or wider (landscape).
inside_as() {
    frame_inside || return 1
    if [[ $1 == portrait ]]; then ((HEIGHT > WIDTH)); else ((WIDTH > HEIGHT)); fi
}

# Ctrl+R twice: sideways and back, the frame whole on the screen each time.
turn_both_ways() {
    press ctrl+r
    await "the turned window whole on the screen" inside_as landscape
    press ctrl+r
    await "the window turned back whole on the screen" inside_as portrait
}

case_small_screen() {
    start_game --portrait
    await "the portrait window whole on the screen" inside_as portrait
    turn_both_ways
    close_game
    quiet

    # A zoom saved on a larger screen: 3 times 480x640 or 240x320 fits no
    # 600-pixel-high screen.
    local dpi
    for dpi in 192 96; do
        printf '# zelvane21 settings 1\ndpi=%s\norientation=portrait\nzoom=3\n' "$dpi" >"$settings"
        start_game
        await "the window with the saved zoom 3 at $dpi DPI whole on the screen" inside_as portrait
        await "the screen fitted to the window" fills_window $((240 * dpi / 96)) $((320 * dpi / 96))
        grep -q '^zelvane21: zoom 3 does not fit the screen' "$work/err" ||
            fail "no word of the lowered zoom on standard error"
        turn_both_ways
        close_game
    done
    echo "PASS: the portrait window whole on 1024x600 at start and turned, a saved zoom 3 refitted"
}

# SDL 2's X11 driver gives every window a position of its own choosing, the
# display's centre for SDL_WINDOWPOS_UNDEFINED, as "user specified" (USPosition
# in WM_NORMAL_HINTS), which a window manager keeps: then a second copy opens
# on top of the first and the case is skipped, saying so.
case_second_copy() {
    start_game --dpi=96 --zoom=1
    local first=$wid first_pid=$pid at
    others+=("$pid")
    geometry
    at="$X,$Y"
    start_game --dpi=96 --zoom=1
    geometry
    frame_inside || fail "the second copy's frame leaves the screen: $seen"
    [[ $X,$Y != "$at" ]] ||
        fail "the second copy opened on top of the first, at $at: $(xprop -id "$wid" WM_NORMAL_HINTS)"
    close_game
    wid=$first pid=$first_pid
    close_game
    echo "PASS: the second copy opened elsewhere, at $X,$Y, not at $at"
}

"case_$3"
