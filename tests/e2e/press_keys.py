#!/usr/bin/env python3
"""Presses keys on the X display of $DISPLAY as a keyboard would, through the XTEST extension:
each named key (X key names: F1, Escape, Left...) down and up again, a tenth of a second apart.
Exit status 0 when every key was sent, 1 when there is no display or no such key. Needs only
libX11 and libXtst. The benchmarks press keys through its Keyboard too."""
import ctypes
import sys
import time


class Keyboard:
    """The keyboard of the X display of $DISPLAY, as XTEST lets a program work it."""

    def __init__(self):
        self.x11 = x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = x11.XOpenDisplay(None)

    def code(self, name):
        """The key code of the X key name, 0 when the display has no such key."""
        return self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))

    def send(self, code, down):
        """The key goes down (or up), at once."""
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def main(names):
    keyboard = Keyboard()
    if not keyboard.display:
        print("press_keys: no display", file=sys.stderr)
        return 1
    for name in names:
        code = keyboard.code(name)
        if code == 0:
            print("press_keys: no key %s" % name, file=sys.stderr)
            return 1
        for down in (True, False):
            keyboard.send(code, down)
            time.sleep(0.05)
        time.sleep(0.05)
    keyboard.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
