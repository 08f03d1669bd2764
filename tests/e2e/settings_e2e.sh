#!/usr/bin/env bash
# End-to-end check of the window's settings kept between runs, with the real
# program in a real X server (Xvfb, no window manager): a start with
# --dpi=96 --landscape is remembered, so the next start with no options opens
# the same 96-DPI landscape window; a zoom stepped while playing (Ctrl+minus)
# is what the next start opens; a damaged settings file gives the defaults
# (192 DPI, portrait) and is replaced at the next change, a start's option.
# Usage: settings_e2e.sh ZELVANE21 X11_CLOSE
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

program=$1
closer=$2

settings=$XDG_CONFIG_HOME/zelvane21/settings

# Starts the program with the options given, sets WIDTH and HEIGHT to its
# window's size, and closes it; it must end by itself, cleanly. With KEYS
# set, they are typed into the window first and its size is read after.
run_once() {
    "$program" "$@" >"$work/out" 2>"$work/err" &
    pid=$!
    local wid
    wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "Zelvane 21" |
        head -n 1) || fail "no window appeared with options: $*"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    if [[ -n ${KEYS:-} ]]; then
        local before=${WIDTH}x${HEIGHT}
        xdotool windowfocus --sync "$wid"
        # shellcheck disable=SC2086 # the keys are words
        xdotool key $KEYS
        await "the window to resize after $KEYS" resized
    fi
    "$closer" "$wid"
    expect_clean_end "the window's close"
    [[ ! -s $work/err ]] || fail "the program said something on standard error"
}

# Whether run_once's window "$wid" is no longer "$before" in size; sets
# WIDTH and HEIGHT.
resized() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [[ ${WIDTH}x${HEIGHT} != "$before" ]]
}

# Whether the settings file holds every line given.
saved() {
    local line
    for line; do
        grep -qxF "$line" "$settings" || return 1
    done
}

# Whether WIDTH x HEIGHT is the device screen "w h" at a whole zoom.
# shellcheck disable=SC2153 # WIDTH and HEIGHT come from xdotool
is_screen() {
    ((WIDTH % $1 == 0 && HEIGHT % $2 == 0 && WIDTH / $1 == HEIGHT / $2))
}

# Whether WIDTH x HEIGHT has the shape of the device screen "w h", at any scale.
has_shape() {
    ((WIDTH * $2 == HEIGHT * $1))
}

run_once --dpi=96 --landscape
first=${WIDTH}x${HEIGHT}
has_shape 320 240 || fail "with --dpi=96 --landscape the window is $first"
saved dpi=96 orientation=landscape ||
    fail "the start's options were not saved: $(cat "$settings")"

run_once
[[ ${WIDTH}x${HEIGHT} == "$first" ]] ||
    fail "with no options the window is ${WIDTH}x${HEIGHT}, not the saved $first"

KEYS=ctrl+minus run_once --zoom=2
is_screen 320 240 && ((WIDTH == 320)) || fail "after Ctrl+minus the window is ${WIDTH}x${HEIGHT}"
saved zoom=1 || fail "the zoom stepped while playing was not saved: $(cat "$settings")"
run_once
((WIDTH == 320 && HEIGHT == 240)) ||
    fail "with no options the window is ${WIDTH}x${HEIGHT}, not the zoom saved while playing"

printf '# zelvane21 settings 1\ndpi=96\nzoom=99\n' >"$settings"
damaged=$(cat "$settings")
run_once
has_shape 480 640 || fail "with a damaged file the window is ${WIDTH}x${HEIGHT}, not 192 DPI portrait"
[[ $(cat "$settings") == "$damaged" ]] || fail "a start that changed nothing rewrote the file"

run_once --landscape
has_shape 640 480 || fail "with --landscape the window is ${WIDTH}x${HEIGHT}"
replaced() {
    [[ $(head -n 1 "$settings") == "# zelvane21 settings 1" && $(cat "$settings") != *zoom=99* ]] &&
        saved orientation=landscape
}
replaced || fail "the damaged file was not replaced: $(cat "$settings")"
echo "PASS: the window's density, orientation and zoom were kept; a damaged file gave the defaults and was replaced"
