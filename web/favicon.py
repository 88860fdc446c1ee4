#!/usr/bin/env python3
"""Writes the page's icon: one sprite of the game's own art, drawn from its digit rows.

    favicon.py SPRITES.txt INDEX OUT.png

Each pixel of the 10 x 15 sprite becomes a 2 x 2 block on a 32 x 32 transparent square (the
sprite centred), in the game's colours: 1 light cyan, 2 light magenta, 3 white; 0 is left clear.
"""
import struct
import sys
import zlib

COLOURS = {"1": (85, 255, 255), "2": (255, 85, 255), "3": (255, 255, 255)}
SIZE, SCALE = 32, 2


def sprite_rows(path, index):
    rows, taking = [], False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("= "):
                taking = line.split()[1] == str(index)
                continue
            if taking and line and not line.startswith("#"):
                rows.append(line)
    if len(rows) != 15 or any(len(r) != 10 for r in rows):
        sys.exit(f"favicon.py: sprite {index} of {path} is not 10 x 15 digits")
    return rows


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    rows = sprite_rows(sys.argv[1], int(sys.argv[2]))
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    left, top = (SIZE - 10 * SCALE) // 2, (SIZE - 15 * SCALE) // 2
    for y, row in enumerate(rows):
        for x, digit in enumerate(row):
            if digit in COLOURS:
                for dy in range(SCALE):
                    for dx in range(SCALE):
                        pixels[top + y * SCALE + dy][left + x * SCALE + dx] = COLOURS[digit] + (255,)
    with open(sys.argv[3], "wb") as f:
        f.write(png(pixels))


if __name__ == "__main__":
    main()
