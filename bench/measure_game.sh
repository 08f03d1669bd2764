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
# A probe watches the window through Xlib (python3 ctypes): it polls every
# millisecond, clicks with XTest and closes with WM_DELETE_WINDOW, as a window
# manager's close button does.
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

cat >"$work/probe.py" <<'EOF'
"""Watches, clicks and closes the game's window through Xlib."""
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import time

xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
Window = ctypes.c_ulong

class XImage(ctypes.Structure):
    _fields_ = [(n, ctypes.c_int) for n in ("width", "height", "xoffset", "format")] + [
        ("data", ctypes.c_void_p)] + [(n, ctypes.c_int) for n in (
        "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth",
        "bytes_per_line", "bits_per_pixel")]

class XWindowAttributes(ctypes.Structure):
    _fields_ = [(n, ctypes.c_int) for n in ("x", "y", "width", "height", "border_width", "depth")] + [
        ("visual", ctypes.c_void_p), ("root", Window)] + [(n, ctypes.c_int) for n in (
        "c_class", "bit_gravity", "win_gravity", "backing_store")] + [
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]

class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = Window
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
xlib.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(Window)]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                            ctypes.POINTER(XClientMessageEvent)]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

# A window that goes away between two requests is no error for a watcher.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
xlib.XSetErrorHandler(ERROR_HANDLER)

display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("probe: cannot open the display")
root = xlib.XDefaultRootWindow(display)
ZPIXMAP = 2
IS_VIEWABLE = 2
ALL_PLANES = ctypes.c_ulong(-1).value
# 192 DPI, zoom 1, portrait: window pixels.
BOARD_POINT = (240, 60)
HAND_POINT = (239, 493)
NEW_GAME = (200, 612)
PILE_CLICKS = [(50 + 90 * k, 152) for k in range(5)]
TIMEOUT = 10.0


def now():
    return time.monotonic()


def find_window():
    """The viewable top-level window called "Zelvane 21", or 0."""
    r, p, n = Window(), Window(), ctypes.c_uint()
    children = ctypes.POINTER(Window)()
    if not xlib.XQueryTree(display, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children),
                           ctypes.byref(n)):
        return 0
    found = 0
    try:
        for i in range(n.value):
            name = ctypes.c_char_p()
            if xlib.XFetchName(display, children[i], ctypes.byref(name)) and name.value:
                ok = name.value == b"Zelvane 21"
                xlib.XFree(name)
                attributes = XWindowAttributes()
                if ok and xlib.XGetWindowAttributes(display, children[i], ctypes.byref(attributes)) \
                        and attributes.map_state == IS_VIEWABLE:
                    found = children[i]
                    break
    finally:
        if children:
            xlib.XFree(children)
    return found


def pixels(w, points):
    """The colours (0xRRGGBB) at window points, or None while the window cannot be read."""
    image = xlib.XGetImage(display, w, 0, 0, 480, 640, ALL_PLANES, ZPIXMAP)
    if not image:
        return None
    try:
        return [xlib.XGetPixel(image, x, y) & 0xFFFFFF for x, y in points]
    finally:
        xlib.XDestroyImage(image)


def contents(w):
    """The window's pixels as bytes, or None."""
    image = xlib.XGetImage(display, w, 0, 0, 480, 640, ALL_PLANES, ZPIXMAP)
    if not image:
        return None
    try:
        return ctypes.string_at(image.contents.data, image.contents.bytes_per_line * 640)
    finally:
        xlib.XDestroyImage(image)


def board_shown(w):
    colours = pixels(w, [BOARD_POINT, HAND_POINT])
    if not colours:
        return False
    hand = colours[1]
    red, green, blue = hand >> 16, (hand >> 8) & 0xFF, hand & 0xFF
    return colours[0] == 0x008000 and blue > red + 32 and blue > green + 32


def wait_for(test, what):
    deadline = now() + TIMEOUT
    while now() < deadline:
        result = test()
        if result:
            return result
        time.sleep(0.001)
    sys.exit(f"probe: no {what} within {TIMEOUT:.0f} s")


def click(w, point):
    x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
    xlib.XTranslateCoordinates(display, w, root, point[0], point[1], ctypes.byref(x),
                               ctypes.byref(y), ctypes.byref(child))
    xtst.XTestFakeMotionEvent(display, -1, x.value, y.value, 0)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    xlib.XSync(display, 0)


def settled(w):
    """The window's pixels once they have not changed for 100 ms."""
    last, since = contents(w), now()
    while now() - since < 0.1:
        time.sleep(0.002)
        current = contents(w)
        if current != last:
            last, since = current, now()
    return last


def changed_after_click(w, point):
    """Seconds from a click to the first frame unlike the one before it, or None."""
    before = settled(w)
    start = now()
    click(w, point)
    while now() - start < 1.0:
        if contents(w) != before:
            return now() - start
        time.sleep(0.0005)
    return None


def close(w):
    event = XClientMessageEvent()
    event.type = 33  # ClientMessage
    event.window = w
    event.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    xlib.XSendEvent(display, w, 0, 0, ctypes.byref(event))
    xlib.XSync(display, 0)


def summary(what, values, unit, scale):
    values = [v * scale for v in values]
    print(f"{what}: median {statistics.median(values):.1f} {unit} "
          f"(min {min(values):.1f}, max {max(values):.1f}, {len(values)} samples)")


def run_program(argv):
    return subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def startup(argv, runs):
    mapped, shown = [], []
    for _ in range(runs + 1):
        start = now()
        game = run_program(argv)
        w = wait_for(find_window, "window")
        at_map = now() - start
        wait_for(lambda: board_shown(w), "board")
        at_frame = now() - start
        close(w)
        game.wait(timeout=TIMEOUT)
        mapped.append(at_map)
        shown.append(at_frame)
    # The first run warms the file cache and is not counted.
    summary("start-up to window mapped", mapped[1:], "ms", 1000)
    summary("start-up to first frame with the board", shown[1:], "ms", 1000)


def taps(argv, games):
    game = run_program(argv)
    w = wait_for(find_window, "window")
    wait_for(lambda: board_shown(w), "board")
    samples, missed = [], 0
    for _ in range(games):
        if changed_after_click(w, NEW_GAME) is None:
            sys.exit("probe: New Game changed nothing")
        for point in PILE_CLICKS:
            latency = changed_after_click(w, point)
            # A bomb dealt after a bomb leaves the window as it was.
            if latency is None:
                missed += 1
            else:
                samples.append(latency)
    reads = []
    for _ in range(50):
        start = now()
        contents(w)
        reads.append(now() - start)
    close(w)
    game.wait(timeout=TIMEOUT)
    summary("tap to presented frame", samples, "ms", 1000)
    if missed:
        print(f"  ({missed} taps changed nothing on screen and are not counted)")
    summary("  one read of the window by the probe, the step of the figures above", reads, "ms",
            1000)


def close_each(count, seconds):
    """For programs started by someone else, one after another: each is closed
    at its first frame with the board or, given seconds, deals, places five
    cards and is closed that long after its first frame."""
    for _ in range(count):
        w = wait_for(find_window, "window")
        wait_for(lambda: board_shown(w), "board")
        start = now()
        if seconds > 0:
            changed_after_click(w, NEW_GAME)
            for point in PILE_CLICKS:
                changed_after_click(w, point)
            time.sleep(max(0.0, seconds - (now() - start)))
        close(w)
        # The next window must not be taken for this one while it goes.
        wait_for(lambda: find_window() != w, "closed window")


def idle(argv, seconds):
    game = run_program(argv)
    w = wait_for(find_window, "window")
    wait_for(lambda: board_shown(w), "board")
    time.sleep(1.0)

    def cpu_ticks():
        with open(f"/proc/{game.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime, stime

    first = cpu_ticks()
    time.sleep(seconds)
    used = (cpu_ticks() - first) / os.sysconf("SC_CLK_TCK")
    close(w)
    game.wait(timeout=TIMEOUT)
    print(f"idle CPU: {used:.2f} s of CPU over {seconds:.0f} s idle ({100 * used / seconds:.2f} %)")


mode = sys.argv[1]
if mode == "startup":
    startup(sys.argv[3:], int(sys.argv[2]))
elif mode == "taps":
    taps(sys.argv[3:], int(sys.argv[2]))
elif mode == "close":
    close_each(int(sys.argv[2]), float(sys.argv[3]))
elif mode == "idle":
    idle(sys.argv[3:], float(sys.argv[2]))
else:
    sys.exit(f"probe: unknown mode {mode}")
EOF

python3 "$work/probe.py" startup "$startup_runs" "$program" "${options[@]}"
python3 "$work/probe.py" taps "$tap_games" "$program" "${options[@]}"

python3 "$work/probe.py" close "$rss_runs" 3 &
probe=$!
peaks=()
for _ in $(seq "$rss_runs"); do
    /usr/bin/time -v -o "$work/time.txt" "$program" "${options[@]}" >/dev/null 2>&1
    peaks+=("$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt")")
done
wait "$probe"
read -r -a peaks <<<"$(printf '%s\n' "${peaks[@]}" | sort -n | tr '\n' ' ')"
echo "peak RSS: median ${peaks[rss_runs / 2]} KiB (min ${peaks[0]}, max ${peaks[rss_runs - 1]}," \
    "$rss_runs runs that dealt, placed five cards and closed 3 s after their first frame)"

python3 "$work/probe.py" idle 10 "$program" "${options[@]}"
