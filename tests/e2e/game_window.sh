# shellcheck shell=bash
# Sourced by the scripts that drive the real game window (game_e2e.sh,
# keys_e2e.sh) once they have set program, closer, dpi and zoom: the game's
# layout given at 96 DPI and scaled to the density it runs at, rounded as the
# device and window/Geometry.cpp round; an end that first asks the window to
# close; and screenshots of the window "$wid", clicked and waited on.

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

# The card in hand, and whether it differs from the digest given.
hand_rect=$(card_region 105 200)
hand_changed() {
    [[ $(digest_of "$hand_rect") != "$1" ]]
}

wid=
# In place of e2e_common.sh's: an open alert takes a close request for itself.
cleanup() {
    if [[ -n $pid ]]; then
        # Ask once, then end it.
        if [[ -n $wid ]]; then
            "$closer" "$wid" 2>/dev/null || true
        fi
        sleep 0.5
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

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
