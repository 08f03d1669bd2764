#!/usr/bin/env bash
# Measures the real program in a large private X server (Xvfb, 3000 x 4000,
# no window manager) with the 192-DPI portrait screen at a whole zoom (6 by
# default: a 2880 x 3840 window), then resized to each size given, and
# prints figures (never pass or fail):
#   start-up   to the window mapped and to the first frame with the board,
#              and the peak RSS then;
#   tap        from a click on a pile (after New Game) to the first drawing
#              in the window that changed its pixels, at the start's size and
#              after each resize, with the RSS and its peak after the taps;
#   resize     from asking the X server for the new size to the program's
#              first drawing of the whole window at it;
#   peak RSS   /usr/bin/time -v of runs that deal, place five cards and are
#              closed three seconds after their first frame.
# bench/window_probe.py watches the window through Xlib and the DAMAGE
# extension; bench/measure_game.sh measures the usual zoom-1 window.
# Usage: measure_window.sh BUILD_DIR [ZOOM [WxH ...]]
#   e.g. measure_window.sh build 6 2700x3600 2880x3840
# ZELVANE_STARTUP_RUNS (default 10) and ZELVANE_TAP_GAMES (default 5) set the
# samples. Needs xvfb-run, python3, libX11, libXtst, libXdamage and /usr/bin/time.
set -euo pipefail

if [[ -z ${ZELVANE_MEASURE_INNER:-} ]]; then
    if [[ $# -lt 1 ]]; then
        echo "usage: $0 BUILD_DIR [ZOOM [WxH ...]]" >&2
        exit 2
    fi
    exec xvfb-run -a -s "-screen 0 3000x4000x24" env ZELVANE_MEASURE_INNER=1 "$0" "$@"
fi

program=$(cd "$1" && pwd)/zelvane21
zoom=${2:-6}
sizes=("${@:3}")
startup_runs=${ZELVANE_STARTUP_RUNS:-10}
tap_games=${ZELVANE_TAP_GAMES:-5}
rss_runs=5
probe=$(cd "$(dirname "$0")" && pwd)/window_probe.py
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
options=(--dpi=192 --portrait --zoom="$zoom")

python3 "$probe" startup "$startup_runs" -- "$program" "${options[@]}"
python3 "$probe" taps "$tap_games" "${sizes[@]}" -- "$program" "${options[@]}"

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
