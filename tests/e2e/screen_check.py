#!/usr/bin/env python3
"""Checks on the game's screenshots for the end-to-end runs: a text drawn in one of the game's
fonts at a place and in a colour, two shots alike in an area (or alike but in at most CELLS cells
of the play field, which the wandering figure may have changed meanwhile), and the pixels of a
colour in an area. The glyphs, the palette and the sprites come from the game's own code through
the dump tool (zdump), so a text is checked pixel for pixel as the game draws it.

  screen_check.py ZDUMP text SHOT.png X Y COLOUR TEXT [default|small4|typed3 [UNDER.png]]
  screen_check.py ZDUMP same A.png B.png X1 Y1 X2 Y2
  screen_check.py ZDUMP within A.png B.png X1 Y1 X2 Y2 CELLS
  screen_check.py ZDUMP count SHOT.png X1 Y1 X2 Y2 COLOUR
  screen_check.py ZDUMP sprite SHOT.png X Y ZT.FIG INDEX BACKGROUND

With UNDER.png, a shot of the same screen without the text, the pixels of the glyph cells that
are not ink must be as they are there (for a text drawn over a picture); otherwise they must
merely not have the text's colour. The face typed3 is the small font at size 3 as the final
challenge types it, a pixel between characters and 6 pixels for a blank. COLOUR is a palette colour 1, 2 or 3, or R,G,B; BACKGROUND
(R,G,B) is what colour 0 shows. Exit status 0 when the check holds, 1 when it does not (with a
message), 2 on a usage error.

A run asks its checks of one process (screen_server.py), which calls run() here; this command
line is for trying a check by hand.
"""
import functools
import os
import struct
import subprocess
import sys
import zlib


class Usage(Exception):
    """A check asked with the wrong arguments."""


class DumpFailed(Exception):
    """The dump tool could not read what it was asked for."""


def dump(zdump, *args):
    """The lines the dump tool prints for ARGS."""
    done = subprocess.run([zdump, *args], capture_output=True, text=True, encoding="utf-8")
    if done.returncode != 0:
        raise DumpFailed("zdump %s: %s" % (" ".join(args), done.stderr.strip() or "exit code %d" % done.returncode))
    return done.stdout.splitlines()


def dump_file(zdump, path, *args):
    """dump() of a command that reads the file PATH, which a run may write again between its
    checks: asked again whenever the file's length or time of change differs."""
    st = os.stat(path)
    return _dump_file(zdump, os.path.abspath(path), st.st_mtime_ns, st.st_size, args)


@functools.lru_cache(maxsize=64)
def _dump_file(zdump, _path, _mtime, _size, args):
    return dump(zdump, *args)


@functools.lru_cache(maxsize=None)
def palette(zdump):
    """Colour numbers 1 to 3 as (r, g, b)."""
    colours = {}
    for line in dump(zdump, "palette"):
        number, rgb = line.split()
        colours[int(number)] = tuple(int(v) for v in rgb.split(","))
    return colours


def unescape(text):
    """A text as the dump tool prints it, with \\t, \\n and \\\\ back as they were."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"t": "\t", "n": "\n"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


# The last decoded shot of each path, with the bytes it was decoded from: a run checks the same
# shot many times, and writes a shot of the same name again in its next run.
_decoded = {}


def read_png(path):
    """The RGB pixels of a PNG of the game (8-bit RGB, or indexed) as a list of rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    key = os.path.abspath(path)
    if key in _decoded and _decoded[key][0] == data:
        return _decoded[key][1]
    rows = decode_png(path, data)
    _decoded[key] = (data, rows)
    return rows


def decode_png(path, data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    pos, idat, width, height, depth, colour, palette = 8, b"", 0, 0, 0, 0, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if not ((depth == 8 and colour == 2) or (depth in (1, 2, 4, 8) and colour == 3)):
                raise ValueError(path + ": only 8-bit RGB and indexed images are read")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    # Bytes a row, and the bytes of one pixel that the filters look back by (at least one).
    stride, step = (width * 3, 3) if colour == 2 else ((width * depth + 7) // 8, 1)
    if len(raw) < height * (stride + 1):
        raise ValueError(path + " is cut short")
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind != 0:
            unfilter(kind, line, prev, step)
        if colour == 2:
            rows.append(list(zip(line[0::3], line[1::3], line[2::3])))
        else:
            per_byte, mask = 8 // depth, (1 << depth) - 1
            indices = [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask for x in range(width)]
            if max(indices) >= len(palette):
                raise ValueError(path + ": a pixel outside the palette")
            rows.append([palette[i] for i in indices])
        prev = line
    return rows


def unfilter(kind, line, prev, step):
    for i in range(len(line)):
        a = line[i - step] if i >= step else 0
        b = prev[i]
        c = prev[i - step] if i >= step else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + pred) & 255


@functools.lru_cache(maxsize=None)
def read_font(zdump, face):
    """Glyphs of a face as {code: (rows of '#'/'.', advance)}, every code 0 to 255 (a code the
    face has no glyph for has the face's box)."""
    name = {"default": "default", "small4": "small4", "typed3": "small3"}[face]
    glyphs = {}
    for line in dump(zdump, "font", name):
        code, width, height, advance, ink = line.split()
        width, height = int(width), int(height)
        ink = "" if ink == "-" else ink
        glyphs[int(code)] = ([ink[y * width:(y + 1) * width] for y in range(height)], int(advance))
    return glyphs


def colour_of(zdump, text):
    if "," in text:
        return tuple(int(v) for v in text.split(","))
    return palette(zdump)[int(text)]


def check_text(zdump, shot, x, y, colour, text, face, under=None):
    pixels = read_png(shot)
    beneath = read_png(under) if under else None
    glyphs = read_font(zdump, face)
    start = x
    for ch in text.encode("cp437"):
        rows, advance = glyphs[ch]
        for gy, row in enumerate(rows):
            for gx in range(advance):
                ink = gx < len(row) and row[gx] == "#"
                here = pixels[y + gy][x + gx]
                if beneath and not ink:
                    wrong = here != beneath[y + gy][x + gx]
                else:
                    wrong = (here == colour) != ink
                if wrong:
                    return "'%s' is not at (%d, %d) in %s: pixel (%d, %d) is %s" % (
                        text, start, y, colour, x + gx, y + gy, pixels[y + gy][x + gx])
        if face == "typed3":
            x += 6 if ch == 32 else advance + 1
        else:
            x += advance
    return None


def check_sprite(zdump, shot, x, y, fig, index, background):
    """Sprite `index` of a ZT.FIG at (x, y), its colours as the game draws them."""
    pixels = read_png(shot)
    colours = {0: background, **palette(zdump)}
    for k, row in enumerate(dump_file(zdump, fig, "sprite", fig, str(index))):
        for j, digit in enumerate(row):
            want = colours[int(digit)]
            if pixels[y + k][x + j] != want:
                return "sprite %d is not at (%d, %d): pixel (%d, %d) is %s, not %s" % (
                    index, x, y, x + j, y + k, pixels[y + k][x + j], want)
    return None


def area(pixels, x1, y1, x2, y2):
    return [pixels[y][x] for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)]


def run(zdump, command, args):
    """One check: (status, output, problem), status 0 when it holds and 1 when it does not; the
    output is what `count` counts. Raises Usage for a wrong command or arguments."""
    if command == "text" and len(args) in (5, 6, 7):
        face = args[5] if len(args) >= 6 else "default"
        under = args[6] if len(args) == 7 else None
        problem = check_text(zdump, args[0], int(args[1]), int(args[2]), colour_of(zdump, args[3]), args[4], face, under)
    elif command == "same" and len(args) == 6:
        box = [int(v) for v in args[2:]]
        a, b = area(read_png(args[0]), *box), area(read_png(args[1]), *box)
        problem = None if a == b else "%s and %s differ in %s" % (args[0], args[1], box)
    elif command == "within" and len(args) == 7:
        x1, y1, x2, y2, most = [int(v) for v in args[2:]]
        a, b = read_png(args[0]), read_png(args[1])
        diff = [(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if a[y][x] != b[y][x]]
        outside = [(x, y) for x, y in diff if not (1 <= x <= 300 and 1 <= y <= 180)]
        cells = sorted({((y - 1) // 15 + 1, (x - 1) // 10 + 1) for x, y in diff if (x, y) not in outside})
        problem = None
        if outside:
            problem = "%s and %s differ outside the play field, at %s" % (args[0], args[1], outside[0])
        elif len(cells) > most:
            problem = "%s and %s differ in %d cells of the play field (row, column): %s" % (
                args[0], args[1], len(cells), cells)
    elif command == "sprite" and len(args) == 6:
        problem = check_sprite(zdump, args[0], int(args[1]), int(args[2]), args[3], int(args[4]), colour_of(zdump, args[5]))
    elif command == "count" and len(args) == 6:
        box = [int(v) for v in args[1:5]]
        colour = colour_of(zdump, args[5])
        return 0, str(sum(1 for p in area(read_png(args[0]), *box) if p == colour)), None
    else:
        raise Usage(command)
    return (1, "", "screen_check: " + problem) if problem else (0, "", None)


COMMANDS = ("text", "same", "within", "sprite", "count")


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        status, output, message = run(argv[1], argv[2], argv[3:])
    except Usage:
        print(__doc__, file=sys.stderr)
        return 2
    if output:
        print(output)
    if message:
        print(message, file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
