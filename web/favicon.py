#!/usr/bin/env python3
"""Writes the page's icon: one sprite of the game's own art, drawn from its digit rows.

    favicon.py SPRITES.txt INDEX OUT.png [SIZE]

Each pixel of the 10 x 15 sprite becomes a square block on a SIZE x SIZE square (32 unless given;
blocks of SIZE / 16 pixels, the sprite centred), in the game's colours: 1 light cyan, 2 light
magenta, 3 white; 0 is left clear on the small icon, black on the large ones an installed page
shows, where a clear background would take the system's colour.
"""
import struct
import sys
import zlib

COLOURS = {"1": (85, 255, 255), "2": (255, 85, 255), "3": (255, 255, 255)}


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


def png(pixels, size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    size = int(sys.argv[4]) if len(sys.argv) == 5 else 32
    scale = max(1, size // 16)
    rows = sprite_rows(sys.argv[1], int(sys.argv[2]))
    clear = (0, 0, 0, 0) if size <= 32 else (0, 0, 0, 255)
    pixels = [[clear] * size for _ in range(size)]
    left, top = (size - 10 * scale) // 2, (size - 15 * scale) // 2
    for y, row in enumerate(rows):
        for x, digit in enumerate(row):
            if digit in COLOURS:
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[top + y * scale + dy][left + x * scale + dx] = COLOURS[digit] + (255,)
    with open(sys.argv[3], "wb") as f:
        f.write(png(pixels, size))


if __name__ == "__main__":
    main()
