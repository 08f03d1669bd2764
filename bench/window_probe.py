"""Watches, clicks, resizes and closes the game's window through Xlib, at any
window size: the figures of bench/measure_window.sh (never pass or fail).

A frame counts as presented when the X server reports the program's drawing
into the window (the DAMAGE extension), so a large window is timed without
reading all its pixels while waiting; the pixels of the damaged part are read
afterwards to check that the frame showed something new.

  startup RUNS PROGRAM ARG...   start-up to the window mapped and to the first
                                frame with the board, and the memory then
  taps GAMES [WxH]... -- PROGRAM ARG...
                                tap to presented frame over GAMES games of New
                                Game and five taps, then for each size: the
                                resize to its first whole frame and the taps
                                again; the memory after each
  close COUNT SECONDS           closes COUNT programs started by someone else,
                                one after another, at their first frame with
                                the board or, given SECONDS, after dealing and
                                placing five cards and SECONDS after that frame
"""
import ctypes
import ctypes.util
import select
import sys
import time

from xwindow import (ALL_PLANES, BOARD_POINT, HAND_POINT, NEW_GAME, PILE_CLICKS, TIMEOUT, ZPIXMAP,
                     XWindowAttributes, click, close, display, find_window, now, run_program,
                     showing_board, summary, wait_for, xlib)

xdamage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort)]


class XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong),
                ("damage", ctypes.c_ulong), ("level", ctypes.c_int), ("more", ctypes.c_int),
                ("timestamp", ctypes.c_ulong), ("area", XRectangle), ("geometry", XRectangle)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("damage", XDamageNotifyEvent), ("pad", ctypes.c_long * 24)]


xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
xlib.XPending.argtypes = [ctypes.c_void_p]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
xlib.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
xdamage.XDamageCreate.restype = ctypes.c_ulong
xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
xdamage.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

damage_base, damage_error = ctypes.c_int(), ctypes.c_int()
if not xdamage.XDamageQueryExtension(display, ctypes.byref(damage_base),
                                     ctypes.byref(damage_error)):
    sys.exit("probe: the X server has no DAMAGE extension")
DAMAGE_NOTIFY = damage_base.value
DAMAGE_RAW_RECTANGLES = 0
MARGIN_GREY = 0x303030
# The 192-DPI portrait screen, in device pixels.
SCREEN = (480, 640)
QUIET = 0.1


def window_size(w):
    attributes = XWindowAttributes()
    xlib.XGetWindowAttributes(display, w, ctypes.byref(attributes))
    return attributes.width, attributes.height


def read(w, x, y, width, height):
    """The pixels of a part of the window as rows of bytes, or None."""
    image = xlib.XGetImage(display, w, x, y, width, height, ALL_PLANES, ZPIXMAP)
    if not image:
        return None
    try:
        line = image.contents.bytes_per_line
        step = image.contents.bits_per_pixel // 8
        data = ctypes.string_at(image.contents.data, line * height)
        return [data[r * line:r * line + width * step] for r in range(height)]
    finally:
        xlib.XDestroyImage(image)


def pixel(w, point):
    rows = read(w, point[0], point[1], 1, 1)
    return int.from_bytes(rows[0][:4], "little") & 0xFFFFFF if rows else None


class Picture:
    """Where the screen's picture lies in the window: device points to window points."""

    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def at(self, point):
        return (self.x + (2 * point[0] + 1) * self.width // (2 * SCREEN[0]),
                self.y + (2 * point[1] + 1) * self.height // (2 * SCREEN[1]))

    def __str__(self):
        return f"{self.width}x{self.height} at {self.x},{self.y}"


def find_picture(w):
    """The picture inside the margin, found along the window's middle row and column."""
    width, height = window_size(w)
    row = read(w, 0, height // 2, width, 1)[0]
    column = [r[:4] for r in read(w, width // 2, 0, 1, height)]
    grey = MARGIN_GREY.to_bytes(3, "little")
    across = [i for i in range(width) if row[4 * i:4 * i + 3] != grey]
    down = [i for i, p in enumerate(column) if p[:3] != grey]
    return Picture(across[0], down[0], across[-1] + 1 - across[0], down[-1] + 1 - down[0])


def board_shown(w, picture):
    return showing_board(pixel(w, picture.at(BOARD_POINT)), pixel(w, picture.at(HAND_POINT)))


def next_damage(until):
    """The next part of the window the program drew (x, y, w, h) and when it
    was seen, or None at `until`."""
    event = XEvent()
    while True:
        while xlib.XPending(display):
            xlib.XNextEvent(display, ctypes.byref(event))
            if event.type == DAMAGE_NOTIFY:
                a = event.damage.area
                return (a.x, a.y, a.width, a.height), now()
        left = until - now()
        if left <= 0:
            return None
        select.select([xlib.XConnectionNumber(display)], [], [], left)


def quiet():
    """Waits until the program has drawn nothing for QUIET seconds."""
    while next_damage(now() + QUIET):
        pass


def changed_after_click(w, point):
    """Seconds from a click to the first drawing that changed the window's
    pixels, and the part it drew (x, y, w, h); None when nothing changed
    within a second."""
    width, height = window_size(w)
    quiet()
    before = read(w, 0, 0, width, height)
    start = now()
    click(w, point)
    while True:
        seen = next_damage(start + 1.0)
        if not seen:
            return None
        (x, y, dw, dh), at = seen
        after = read(w, x, y, dw, dh)
        if after and any(after[r] != before[y + r][4 * x:4 * (x + dw)] for r in range(dh)):
            return at - start, (x, y, dw, dh)


def resized(w, size):
    """Seconds from asking for a new window size to the program's first
    drawing of the whole window at it."""
    quiet()
    start = now()
    xlib.XResizeWindow(display, w, size[0], size[1])
    xlib.XSync(display, 0)
    while True:
        seen = next_damage(start + TIMEOUT)
        if not seen:
            sys.exit(f"probe: no whole frame at {size[0]}x{size[1]} within {TIMEOUT:.0f} s")
        (x, y, dw, dh), at = seen
        if (x, y, dw, dh) == (0, 0, size[0], size[1]):
            return at - start


def memory(pid):
    """VmRSS and VmHWM (the peak) of a process, in KiB."""
    with open(f"/proc/{pid}/status") as f:
        fields = dict(line.split(":", 1) for line in f)
    return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])


def print_memory(what, pid):
    rss, peak = memory(pid)
    print(f"memory {what}: RSS {rss} KiB, peak RSS {peak} KiB")


def whole_window(w):
    return Picture(0, 0, *window_size(w))


def startup(runs, argv):
    mapped, shown, peaks = [], [], []
    for _ in range(runs + 1):
        start = now()
        game = run_program(argv)
        w = wait_for(find_window, "window")
        at_map = now() - start
        # A start with a zoom opens a window of the picture's size.
        picture = whole_window(w)
        wait_for(lambda: board_shown(w, picture), "board")
        at_frame = now() - start
        peaks.append(memory(game.pid)[1])
        close(w)
        game.wait(timeout=TIMEOUT)
        mapped.append(at_map)
        shown.append(at_frame)
    # The first run warms the file cache and is not counted.
    summary("start-up to window mapped", mapped[1:], "ms", 1000)
    summary("start-up to first frame with the board", shown[1:], "ms", 1000)
    summary("peak RSS at the first frame", peaks[1:], "KiB", 1)


def play(w, picture, games):
    samples, parts, missed = [], [], 0
    for _ in range(games):
        if changed_after_click(w, picture.at(NEW_GAME)) is None:
            sys.exit("probe: New Game changed nothing")
        for point in PILE_CLICKS:
            seen = changed_after_click(w, picture.at(point))
            # A bomb dealt after a bomb leaves the window as it was.
            if seen is None:
                missed += 1
            else:
                samples.append(seen[0])
                parts.append(seen[1])
    summary(f"tap to presented frame, picture {picture}", samples, "ms", 1000)
    x, y, width, height = sorted(parts, key=lambda p: p[2] * p[3])[len(parts) // 2]
    print(f"  the median part drawn: {width}x{height} window pixels at {x},{y}")
    if missed:
        print(f"  ({missed} taps changed nothing on screen and are not counted)")


def taps(games, sizes, argv):
    game = run_program(argv)
    w = wait_for(find_window, "window")
    damage = xdamage.XDamageCreate(display, w, DAMAGE_RAW_RECTANGLES)
    picture = whole_window(w)
    wait_for(lambda: board_shown(w, picture), "board")
    quiet()
    print_memory(f"at the first frame, window {picture.width}x{picture.height}", game.pid)
    play(w, picture, games)
    print_memory("after the taps", game.pid)
    for size in sizes:
        latency = resized(w, size)
        picture = find_picture(w)
        print(f"resize to {size[0]}x{size[1]}: first whole frame after {1000 * latency:.1f} ms,"
              f" picture {picture}")
        play(w, picture, games)
        print_memory(f"after the taps at {size[0]}x{size[1]}", game.pid)
    xdamage.XDamageDestroy(display, damage)
    close(w)
    game.wait(timeout=TIMEOUT)


def close_each(count, seconds):
    for _ in range(count):
        w = wait_for(find_window, "window")
        picture = whole_window(w)
        wait_for(lambda: board_shown(w, picture), "board")
        start = now()
        if seconds > 0:
            damage = xdamage.XDamageCreate(display, w, DAMAGE_RAW_RECTANGLES)
            changed_after_click(w, picture.at(NEW_GAME))
            for point in PILE_CLICKS:
                changed_after_click(w, picture.at(point))
            xdamage.XDamageDestroy(display, damage)
            time.sleep(max(0.0, seconds - (now() - start)))
        close(w)
        # The next window must not be taken for this one while it goes.
        wait_for(lambda: find_window() != w, "closed window")


def after_separator(words):
    return words[1:] if words[:1] == ["--"] else words


def main():
    mode = sys.argv[1] if len(sys.argv) > 3 else ""
    if mode == "startup":
        startup(int(sys.argv[2]), after_separator(sys.argv[3:]))
    elif mode == "taps" and "--" in sys.argv[3:]:
        split = sys.argv.index("--", 3)
        sizes = [tuple(int(v) for v in size.split("x")) for size in sys.argv[3:split]]
        taps(int(sys.argv[2]), sizes, sys.argv[split + 1:])
    elif mode == "close":
        close_each(int(sys.argv[2]), float(sys.argv[3]))
    else:
        sys.exit(__doc__)


main()
