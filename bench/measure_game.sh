#!/usr/bin/env bash
# Measures the real program in a private X server (Xvfb, no window manager),
# at 192 DPI and zoom 1, and prints figures (never pass or fail):
#   start-up   from the program's start to its window being mapped, and to the
#              first presented frame that shows the board (green at a board
#              point, the card back's blue at the hand place);
#   tap        from a click on an empty pile (after New Game) to the first
#              presented frame that differs from the one before the click;
#   peak RSS   /usr/bin/time -v of runs that deal, place five cards and are
#              closed three seconds after their first frame;
#   idle CPU   utime + stime from /proc/PID/stat over ten idle seconds.
# A probe (measure_game.py) watches the window through Xlib (python3 ctypes):
# it polls every millisecond, clicks with XTest and closes with
# WM_DELETE_WINDOW, as a window manager's close button does.
# Usage: measure_game.sh BUILD_DIR [STARTUP_RUNS [TAP_GAMES]]
# Needs xvfb-run, python3, libX11 and libXtst, and /usr/bin/time.
set -euo pipefail

if [[ -z ${ZELVANE_MEASURE_INNER:-} ]]; then
    if [[ $# -lt 1 || $# -gt 3 ]]; then
        echo "usage: $0 BUILD_DIR [STARTUP_RUNS [TAP_GAMES]]" >&2
        exit 2
    fi
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env ZELVANE_MEASURE_INNER=1 "$0" "$@"
fi

program=$(cd "$1" && pwd)/zelvane21
startup_runs=${2:-20}
tap_games=${3:-10}
rss_runs=5
[[ -x $program ]] || {
    echo "no program at $program: build the target zelvane21" >&2
    exit 1
}

unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data
export XDG_CONFIG_HOME=$work/config
trap 'rm -rf "$work"' EXIT
options=(--dpi=192 --portrait --zoom=1)

probe=$(cd "$(dirname "$0")" && pwd)/measure_game.py

python3 "$probe" startup "$startup_runs" "$program" "${options[@]}"
python3 "$probe" taps "$tap_games" "$program" "${options[@]}"

python3 "$probe" close "$rss_runs" 3 &
closer=$!
peaks=()
for _ in $(seq "$rss_runs"); do
    /usr/bin/time -v -o "$work/time.txt" "$program" "${options[@]}" >/dev/null 2>&1
    peaks+=("$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt")")
done
wait "$closer"
read -r -a peaks <<<"$(printf '%s\n' "${peaks[@]}" | sort -n | tr '\n' ' ')"
echo "peak RSS: median ${peaks[rss_runs / 2]} KiB (min ${peaks[0]}, max ${peaks[rss_runs - 1]}," \
    "$rss_runs runs that dealt, placed five cards and closed 3 s after their first frame)"

python3 "$probe" idle 10 "$program" "${options[@]}"
