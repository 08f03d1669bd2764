# shellcheck shell=bash
# Sourced by the end-to-end scripts that need a window manager, in place of
# e2e_common.sh, which it sources: skips with 77 when openbox or wmctrl is
# missing, runs the script in its own X server as e2e_common.sh does, starts
# openbox there and waits until it manages windows. Then gives what such a
# script reads of the game's window "$wid": where its contents lie on the
# screen and the frame the window manager put around them (`geometry`), its
# window manager states (`in_state`), where the device screen's picture lies
# in it (`picture_box`) and whether that fills the window as the fitting rule
# says (`fills_window`); `start_game`, `press` and `close_game` for the real
# program "$program", closed with "$closer"; and what its settings file
# holds (`saved`).

for tool in openbox wmctrl; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (Debian package $tool): skipped"
        exit 77
    fi
done

# shellcheck source=e2e_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"

# The margin's grey around the picture (platform/backends/sdl/SdlBackend.cpp).
margin=303030

# The window manager keeps its own files in the work folder, and reads the
# system's configuration (no key of its own is bound to the game's keys).
XDG_CACHE_HOME=$work/cache openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
# Programs a script starts besides "$pid", ended with it.
others=()
stop_all() {
    kill -KILL "${others[@]}" 2>/dev/null || true
    kill -TERM "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
    cleanup
}
trap stop_all EXIT

wm_running() {
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended: $(cat "$work/wm.log")"
    wmctrl -m >/dev/null 2>&1
}
await "openbox to manage windows" wm_running

# Sets AREA_X, AREA_Y, AREA_W and AREA_H to the usable area of the screen as
# the window manager gives it.
work_area() {
    local area
    area=$(xprop -root -notype _NET_WORKAREA)
    [[ $area == *=* ]] || return 1
    read -r AREA_X AREA_Y AREA_W AREA_H _ <<<"$(cut -d '=' -f 2 <<<"$area" | tr -d ',')"
}
await "openbox's usable area" work_area

# Sets X, Y, WIDTH and HEIGHT to the window's contents on the screen and
# LEFT, RIGHT, TOP and BOTTOM to its frame's sides; fails (status 1) while
# the window manager has not framed the window yet.
geometry() {
    local extents
    eval "$(xwininfo -id "$wid" | awk -F ': *' '
        /Absolute upper-left X/ { print "X=" $2 }
        /Absolute upper-left Y/ { print "Y=" $2 }
        /^ *Width/ { print "WIDTH=" $2 }
        /^ *Height/ { print "HEIGHT=" $2 }')"
    extents=$(xprop -id "$wid" -notype _NET_FRAME_EXTENTS)
    [[ $extents == *=* ]] || return 1
    read -r LEFT RIGHT TOP BOTTOM <<<"$(cut -d '=' -f 2 <<<"$extents" | tr -d ',')"
    seen="contents ${WIDTH}x${HEIGHT} at $X,$Y, frame $LEFT $RIGHT $TOP $BOTTOM"
}

# Whether the window's frame lies wholly inside the usable area.
frame_inside() {
    geometry || return 1
    ((X - LEFT >= AREA_X && Y - TOP >= AREA_Y && X + WIDTH + RIGHT <= AREA_X + AREA_W &&
        Y + HEIGHT + BOTTOM <= AREA_Y + AREA_H))
}

# Whether the window manager gives the window every state named
# (MAXIMIZED_VERT, FULLSCREEN...), or with `!` first, none of them.
in_state() {
    local want=1 states name
    if [[ $1 == '!' ]]; then
        want=0
        shift
    fi
    states=$(xprop -id "$wid" -notype _NET_WM_STATE)
    seen=$states
    for name; do
        if [[ $states == *_NET_WM_STATE_$name* ]]; then
            ((want)) || return 1
        else
            ((!want)) || return 1
        fi
    done
}

maximized() { in_state MAXIMIZED_VERT MAXIMIZED_HORZ; }
plain() { in_state ! MAXIMIZED_VERT MAXIMIZED_HORZ FULLSCREEN; }

# Asks the window manager to maximise the window (add) or not (remove).
maximize() {
    wmctrl -i -r "$wid" -b "$1,maximized_vert,maximized_horz"
}

# Sets PX, PY, PW and PH to the part of a new screenshot of the window that
# is not the margin's grey: the device screen's picture, relative to the
# window's contents. ImageMagick's trim box of the picture painted white on
# black, framed by one black pixel so that a picture filling the window
# still has a box.
picture_box() {
    local box
    import -window "$wid" "$work/shot.png"
    box=$(convert "$work/shot.png" -fill white +opaque "#$margin" -fill black -opaque "#$margin" \
        -bordercolor black -border 1 -format '%@' info:)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    PW=${BASH_REMATCH[1]} PH=${BASH_REMATCH[2]}
    PX=$((BASH_REMATCH[3] - 1)) PY=$((BASH_REMATCH[4] - 1))
}

# Whether the window shows the device screen SW x SH as the rule does: the
# picture of the screen's shape (to a pixel of rounding) fills at least 90 %
# of the window's contents along the side that limits it, centred (the
# program rounds the margins down).
fills_window() {
    local sw=$1 sh=$2 share
    geometry && picture_box || return 1
    share=$((PW * 100 / WIDTH > PH * 100 / HEIGHT ? PW * 100 / WIDTH : PH * 100 / HEIGHT))
    seen="picture ${PW}x${PH} at $PX,$PY in ${WIDTH}x${HEIGHT}, $share % of its limiting side"
    local skew=$((PW * sh - PH * sw))
    ((share >= 90 && PX == (WIDTH - PW) / 2 && PY == (HEIGHT - PH) / 2 &&
        ${skew#-} < (sw > sh ? sw : sh)))
}

# Whether the window's contents are W x H and show the device screen at
# exactly that size: a plain window of the screen at a whole zoom.
shows_whole() {
    geometry && picture_box || return 1
    seen="picture ${PW}x${PH} at $PX,$PY in ${WIDTH}x${HEIGHT}"
    ((WIDTH == $1 && HEIGHT == $2 && PW == $1 && PH == $2 && PX == 0 && PY == 0))
}

# Whether the window's contents are W x H.
sized() {
    geometry || return 1
    ((WIDTH == $1 && HEIGHT == $2))
}

# Starts the program with the options given and waits for its window, framed
# by the window manager and showing the device screen; sets "$wid".
start_game() {
    "$program" "$@" >"$work/out" 2>"$work/err" &
    pid=$!
    # --all: xdotool matches any one of the conditions given otherwise.
    wid=$(timeout 10 xdotool search --sync --onlyvisible --all --pid "$pid" --name "Zelvane 21" |
        head -n 1) || fail "no window appeared with options: $*"
    await "the window manager's frame" geometry
    await "the device screen in the window" picture_box
}

# Typed into the game's window once the window manager has made it active.
press() {
    xdotool windowactivate --sync "$wid"
    xdotool key "$@"
}

# Asks the window to close, as the frame's close button does; the program
# must end by itself, cleanly.
close_game() {
    "$closer" "$wid"
    expect_clean_end "the window's close"
}

settings=$XDG_CONFIG_HOME/zelvane21/settings

# Whether the settings file holds every line given, or with `!` first, none.
saved() {
    local want=1 line
    if [[ $1 == '!' ]]; then
        want=0
        shift
    fi
    seen=$(tr '\n' ' ' <"$settings")
    for line; do
        if grep -qxF "$line" "$settings"; then
            ((want)) || return 1
        else
            ((!want)) || return 1
        fi
    done
}
