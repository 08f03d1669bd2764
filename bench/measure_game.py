"""The probe of measure_game.sh: watches the game's window at 192 DPI and
zoom 1 (window pixels are the device's) by polling its pixels every
millisecond, clicks in it and closes it.

  startup RUNS PROGRAM ARG...   start-up to the window mapped and to the first
                                frame with the board
  taps GAMES PROGRAM ARG...     tap to the first frame unlike the one before
  close COUNT SECONDS           closes COUNT programs started by someone else
  idle SECONDS PROGRAM ARG...   CPU used over SECONDS idle
"""
import ctypes
import os
import sys
import time

from xwindow import (ALL_PLANES, BOARD_POINT, HAND_POINT, NEW_GAME, PILE_CLICKS, TIMEOUT, ZPIXMAP,
                     click, close, display, find_window, now, run_program, showing_board, summary,
                     wait_for, xlib)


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
    return bool(colours) and showing_board(*colours)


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
