"""The game's window seen through Xlib (python3 ctypes), for the measuring
probes (measure_game.py, window_probe.py): the display, finding the window,
clicking in it with XTest, closing it with WM_DELETE_WINDOW as a window
manager's close button does, waiting, and printing a figure's summary.

Points are the 192-DPI portrait screen's, in device pixels.
"""
import ctypes
import ctypes.util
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


def showing_board(board, hand):
    """Whether the colours at the board point and the hand place are the
    board's green and the card back's blue."""
    if board is None or hand is None:
        return False
    red, green, blue = hand >> 16, (hand >> 8) & 0xFF, hand & 0xFF
    return board == 0x008000 and blue > red + 32 and blue > green + 32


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
