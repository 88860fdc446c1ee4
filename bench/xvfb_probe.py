#!/usr/bin/env python3
"""Times what a player sees on a virtual X server, read from the picture the server keeps in a
file (Xvfb -fbdir) and mapped here, so each change is seen the moment the server draws it.

  xvfb_probe.py first-picture SCREEN.xwd CMD ARGS...
      Starts CMD and prints the milliseconds from just before its exec to the moment the display
      first shows a picture: three colours or more across the middle of the screen (the server's
      root is black, Xvfb -br, and a window's first frame is one colour before the picture comes).
  xvfb_probe.py key-latency SCREEN.xwd COUNT KEY1 KEY2
      Presses KEY1, then KEY2, in turn (X key names, e.g. Down Up), COUNT times in all, through the
      XTEST extension, each once the screen has been still for a while, and prints the milliseconds
      from each press to the first change of the display it brings, then the median and the most.

Exit status 0 when every measure was taken, 1 when the display did not change in time.
"""
import mmap
import os
import statistics
import struct
import subprocess
import sys
import time
import zlib

# Keys are pressed as the end-to-end runs press them.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from press_keys import Keyboard  # noqa: E402


def map_screen(path):
    """The mapped file and the byte ranges of its pixel rows."""
    with open(path, "rb") as f:
        head = f.read(100)
        (header, _, _, _, width, height, _, _, _, _, _, bpp, stride, _, _, _, _, _, _,
         ncolours) = struct.unpack(">20I", head[:80])
        m = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    base = header + 12 * ncolours
    return m, base, width, height, stride, bpp


def first_picture(screen, command):
    m, base, _, height, stride, bpp = map_screen(screen)
    # A band of rows across the middle of the display, where any full-screen picture shows.
    rows = [base + stride * (height * k // 16) for k in range(4, 13)]
    black = bytes(stride)
    step = max(1, bpp // 8)

    def colours(row):
        band = m[row:row + stride]
        return {band[i:i + step] for i in range(0, len(band) - step + 1, step * 7)}

    start = time.monotonic_ns()
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic_ns() - start < 20_000_000_000:
            drawn = [r for r in rows if m[r:r + stride] != black]
            if drawn and len(set().union(*(colours(r) for r in drawn))) >= 3:
                return (time.monotonic_ns() - start) / 1e6
            if game.poll() is not None:
                break
            time.sleep(0.0002)
        return None
    finally:
        game.terminate()
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()


def key_latency(screen, count, names):
    m, base, _, height, stride, _ = map_screen(screen)
    end = base + stride * height

    def look():
        return zlib.adler32(m[base:end])

    keyboard = Keyboard()
    if not keyboard.display:
        raise SystemExit("xvfb_probe: cannot open the display")
    codes = [keyboard.code(n) for n in names]

    def still(seconds):
        """Waits until the display has not changed for `seconds`."""
        last, since = look(), time.monotonic()
        while time.monotonic() - since < seconds:
            time.sleep(0.01)
            now = look()
            if now != last:
                last, since = now, time.monotonic()
        return last

    times = []
    for i in range(count):
        before = still(0.4)
        code = codes[i % len(codes)]
        keyboard.send(code, True)
        pressed = time.monotonic_ns()
        seen = None
        while time.monotonic_ns() - pressed < 2_000_000_000:
            if look() != before:
                seen = (time.monotonic_ns() - pressed) / 1e6
                break
        keyboard.send(code, False)
        if seen is None:
            return None
        times.append(seen)
    return times


def main(argv):
    if len(argv) >= 4 and argv[1] == "first-picture":
        ms = first_picture(argv[2], argv[3:])
        if ms is None:
            print("xvfb_probe: the display stayed black", file=sys.stderr)
            return 1
        print("%.1f" % ms)
        return 0
    if len(argv) >= 5 and argv[1] == "key-latency":
        times = key_latency(argv[2], int(argv[3]), argv[4:])
        if times is None:
            print("xvfb_probe: a key changed nothing on the display", file=sys.stderr)
            return 1
        print(" ".join("%.2f" % t for t in times))
        print("median %.2f ms, most %.2f ms" % (statistics.median(times), max(times)))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
