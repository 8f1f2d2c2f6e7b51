#!/usr/bin/env python3
# x_change.py X Y W H: presses and lets go of the first button where the pointer stands, then watches that
# box of the screen and prints "change <ms> settled <ms>": from the press to the first picture of the box that
# differs, and to its last change before 1 s without any.
import ctypes, ctypes.util, sys, time
x = ctypes.CDLL(ctypes.util.find_library("X11"))
xt = ctypes.CDLL(ctypes.util.find_library("Xtst"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
xt.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
root = x.XDefaultRootWindow(display)
bx, by, bw, bh = (int(v) for v in sys.argv[1:5])


def grab():
    p = x.XGetImage(display, root, bx, by, bw, bh, 0xFFFFFFFF, 2)  # ZPixmap
    img = ctypes.cast(p, ctypes.POINTER(XImage)).contents
    data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    x.XFree(img.data)
    x.XFree(p)
    return data


last = grab()
start = time.time()
xt.XTestFakeButtonEvent(display, 1, 1, 0)
xt.XTestFakeButtonEvent(display, 1, 0, 0)
x.XFlush(display)
first = settled = None
while time.time() - (start + (settled or 0) / 1000) < 1.0 and time.time() - start < 10:
    now = grab()
    if now != last:
        t = (time.time() - start) * 1000
        first = first or t
        settled = t
        last = now
    time.sleep(0.001)
print("change %s settled %s" % ("%.0f" % first if first else "-", "%.0f" % settled if settled else "-"))
