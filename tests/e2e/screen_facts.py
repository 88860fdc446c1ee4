#!/usr/bin/env python3
"""Reads from the game's screenshots what a scripted run needs to know or to check, beyond a text
at a known place (screen_check.py does that):

  screen_facts.py ZDUMP question SHOT.png BASE.pgs
      The question dialog on the screen: which record of the base it asks and which option digit
      (1 to 5) is the right one, printed as "RECORD DIGIT". The answers are shuffled when the
      question is asked, so a run finds the digit here before it answers.
  screen_facts.py ZDUMP thanks SHOT.png BACKGROUND
      Which of the freed prisoner's thanks messages stands centred in its window, printed as its
      number 1 to 15. BACKGROUND (R,G,B) is what colour 0 shows: the message is drawn in colour 0
      on a window of colour 1.
  screen_facts.py ZDUMP riddle SHOT.png
      Which of the ten riddles of the final challenge the mirror shows, by its first line typed
      at (100, 28), printed as its number 1 to 10.
  screen_facts.py ZDUMP picture SHOT.png ZT.IMG N BACKGROUND
      The whole screen is picture N of the picture file, pixel for pixel, with colour 0 shown
      as BACKGROUND (R,G,B).
  screen_facts.py ZDUMP display SCREEN.xwd SHOT.png [whole]
      An X display's picture (an XWD file, as the virtual X server keeps its framebuffer) shows
      SHOT full screen, centred on black: in the largest 4:3 area, every pixel of SHOT covering the
      same share of it, a display pixel that an edge crosses blending the two in the shares it
      has of each; with `whole`, as blocks of a x b display pixels, the whole numbers nearest 4:3
      (b = 6/5 a, rounded) and the largest that fit.

What the files and the game's tables hold (the base's records, the messages, the riddles, the
picture) is read with the game's own code through the dump tool ZDUMP.

Exit status 0 with the answer printed, 1 when the screen does not show what is looked for (with
a message naming the first thing that differs), 2 on a usage error. A run asks these of one
process (screen_server.py), which calls run() here.
"""
import os
import struct
import sys

# Nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_check import (Usage, check_text, colour_of, dump, dump_file, palette, read_font,  # noqa: E402
                          read_png, unescape)

# The play field, where the dialogs draw, starts one pixel in from the screen's corner.
FIELD_X, FIELD_Y = 1, 1

# The riddle's text column in the mirror: its first line stands here.
RIDDLE_X, RIDDLE_Y = 100, 28

QUESTION_FIELDS = ("title", "question", "answers[1]", "answers[2]", "answers[3]", "answers[4]", "answers[5]",
                   "correct")


def read_base(zdump, path):
    base = []
    for line in dump_file(zdump, path, "records", "questions", path, *QUESTION_FIELDS):
        fields = [unescape(f) for f in line.split("\t")]
        base.append({"title": fields[0], "question": fields[1], "answers": fields[2:7], "correct": int(fields[7])})
    return base


def text_at(pixels, glyphs, x, y, colour, text):
    """True when `text` is drawn at (x, y): in every glyph cell the ink, and only the ink, has
    `colour`."""
    for ch in text.encode("cp437"):
        rows, advance = glyphs[ch]
        for gy, row in enumerate(rows):
            for gx in range(advance):
                ink = gx < len(row) and row[gx] == "#"
                if (pixels[y + gy][x + gx] == colour) != ink:
                    return False
        x += advance
    return True


def text_width(glyphs, text):
    return sum(glyphs[ch][1] for ch in text.encode("cp437"))


def find_question(zdump, shot, base_path):
    """The dialog draws the question's characters 1-35 and 36-70 at (45, 45) and (45, 55) of the
    play field, and option i as "(i) answer" at (45, 65 + 10 i), in colour 3, option 1 in the
    highlight colour 2. Trailing blanks make sure that an answer is not merely the beginning of
    the text on the screen."""
    pixels = read_png(shot)
    small = read_font(zdump, "small4")
    colours = palette(zdump)
    x = FIELD_X + 45
    found = []
    for number, rec in enumerate(read_base(zdump, base_path)):
        q = rec["question"]
        if not text_at(pixels, small, x, FIELD_Y + 45, colours[3], q[:35]):
            continue
        if len(q) > 35 and not text_at(pixels, small, x, FIELD_Y + 55, colours[3], q[35:70] + " "):
            continue
        places = []
        for i in range(1, 6):
            y = FIELD_Y + 65 + 10 * i
            colour = colours[2] if i == 1 else colours[3]
            at = [k for k, answer in enumerate(rec["answers"])
                  if text_at(pixels, small, x, y, colour, "(%d) %s  " % (i, answer))]
            places.append(at)
        # Each option row shows one of the answers; the right answer's row is the digit to press.
        rows = [i + 1 for i, at in enumerate(places) if rec["correct"] - 1 in at]
        if all(places) and len(rows) == 1:
            found.append((number, rows[0], rec))
    if not found:
        return None, "no question of %s is shown as the dialog draws it in %s" % (base_path, shot)
    if len({digit for _, digit, _ in found}) > 1:
        return None, "%s shows questions of %s with different right options: %s" % (
            shot, base_path, [n for n, _, _ in found])
    return found[0], None


def find_thanks(zdump, shot, background):
    """The message window is centred on the play field: the text starts at
    x = (300 - TextWidth) div 2 and y 105 of the play field, in the small font."""
    pixels = read_png(shot)
    small = read_font(zdump, "small4")
    messages = [unescape(m) for m in dump(zdump, "thanks")]
    if len(messages) != 15:
        return None, "the game has %d thanks messages, not 15" % len(messages)
    for number, message in enumerate(messages, 1):
        x = (300 - text_width(small, message)) // 2
        if text_at(pixels, small, FIELD_X + x, FIELD_Y + 105, background, message):
            return number, None
    return None, "none of the 15 thanks messages stands centred at y 105 of the play field in " + shot


def find_riddle(zdump, shot):
    """Each riddle's first line typed at the top of the mirror's text column, in its colour."""
    first = {}
    for line in dump(zdump, "riddles"):
        number, colour, text = line.split("\t")
        first.setdefault(int(number), (int(colour), unescape(text)))
    if len(first) != 10:
        return None, "the game has %d riddles, not 10" % len(first)
    colours = palette(zdump)
    for number, (colour, text) in sorted(first.items()):
        if not check_text(zdump, shot, RIDDLE_X, RIDDLE_Y, colours[colour], text, "typed3"):
            return number, None
    return None, "none of the 10 riddles stands in the mirror of " + shot


def check_picture(zdump, shot, image_file, n, background):
    """Every pixel of the screen is the colour the game unpacks for picture N."""
    rows = dump_file(zdump, image_file, "picture", image_file, str(n))
    pixels = read_png(shot)
    colours = {0: background, **palette(zdump)}
    wrong, first = 0, None
    for y in range(200):
        for x in range(320):
            want = colours[int(rows[y][x])]
            if pixels[y][x] != want:
                wrong += 1
                if first is None:
                    first = "(%d, %d) is %s, not %s" % (x, y, pixels[y][x], want)
    if wrong:
        return "%s is not picture %d on %s: %d pixels differ, the first %s" % (
            shot, n, background, wrong, first)
    return None


def picture_area(width, height, whole):
    """Where the screen goes on a display of width x height: (x, y, w, h)."""
    if whole:
        for across in range(width // 320, 0, -1):
            down = (6 * across + 2) // 5
            if 200 * down <= height:
                return (width - 320 * across) // 2, (height - 200 * down) // 2, 320 * across, 200 * down
    if width * 3 <= height * 4:
        w, h = width, width * 3 // 4
    else:
        w, h = height * 4 // 3, height
    return (width - w) // 2, (height - h) // 2, w, h


def coverage(i, size, out):
    """Display pixel i of `out` over `size` screen pixels: the screen pixel it starts in and the
    share of it that lies in the next one."""
    first = i * size // out
    over = (i + 1) * size - (first + 1) * out
    return first, (over / size if over > 0 else 0.0)


def check_display(screen, shot, whole=False):
    """Every display row along some columns, and every display column along some rows, is what
    the shot scaled that way gives (to a few levels of each colour), and the borders are black."""
    with open(screen, "rb") as f:
        xwd = f.read()
    (header, _, _, _, width, height, _, byte_order, _, _, _, bpp, stride, _, rmask, gmask, bmask, _, _,
     ncolours) = struct.unpack(">20I", xwd[:80])
    if bpp != 32:
        return "%s has %d bits a pixel, not 32" % (screen, bpp)
    base, order = header + 12 * ncolours, "<I" if byte_order == 0 else ">I"
    if len(xwd) < base + height * stride:
        return "%s is cut short" % screen

    def channel(v, mask):
        return (v & mask) >> ((mask & -mask).bit_length() - 1)

    def shown(x, y):
        v = struct.unpack_from(order, xwd, base + y * stride + x * 4)[0]
        return (channel(v, rmask), channel(v, gmask), channel(v, bmask))

    pixels = read_png(shot)
    if width < 320 or height < 200:
        return "%s is %d x %d, too small for the screen" % (screen, width, height)
    left, top, w, h = picture_area(width, height, whole)
    columns = [coverage(x, 320, w) for x in range(w)]
    rows = [coverage(y, 200, h) for y in range(h)]
    if whole and any(share for _, share in columns + rows):
        return "whole blocks do not fit %d x %d" % (width, height)

    def expected(x, y):
        (cx, wx), (cy, wy) = columns[x], rows[y]
        cx1, cy1 = min(cx + 1, 319), min(cy + 1, 199)
        return tuple((1 - wx) * (1 - wy) * pixels[cy][cx][k] + wx * (1 - wy) * pixels[cy][cx1][k] +
                     (1 - wx) * wy * pixels[cy1][cx][k] + wx * wy * pixels[cy1][cx1][k] for k in range(3))

    looked = [(x, y) for x in range(0, w, 7) for y in range(h)] + [(x, y) for y in range(3, h, 7) for x in range(w)]
    wrong = [(x, y) for x, y in looked
             if any(abs(a - b) > 3 for a, b in zip(shown(left + x, top + y), expected(x, y)))]
    if wrong:
        x, y = wrong[0]
        return "%d of %d display pixels of %s are not as %s scaled%s gives, the first at %s: %s, not %s" % (
            len(wrong), len(looked), screen, shot, " in whole blocks" if whole else "", (left + x, top + y),
            shown(left + x, top + y), tuple(round(v) for v in expected(x, y)))
    border = [(x, y) for y in range(0, height, 5) for x in range(0, width, 5)
              if not (left <= x < left + w and top <= y < top + h) and shown(x, y) != (0, 0, 0)]
    if border:
        return "%d border pixels of %s are not black, the first at %s" % (len(border), screen, border[0])
    return None


def run(zdump, command, args):
    """One question: (status, output, message), status 0 when the screen shows what is looked for
    and 1 when it does not. The output is the answer; the message says what was found or what
    differs. Raises Usage for a wrong command or arguments."""
    output, message = "", None
    if command == "question" and len(args) == 2:
        found, problem = find_question(zdump, args[0], args[1])
        if found:
            number, digit, rec = found
            output = "%d %d" % (number, digit)
            message = "question %d (%s): %s -> option %d, %s" % (
                number, rec["title"], rec["question"], digit, rec["answers"][rec["correct"] - 1])
    elif command == "thanks" and len(args) == 2:
        number, problem = find_thanks(zdump, args[0], colour_of(zdump, args[1]))
        if number:
            output = str(number)
    elif command == "riddle" and len(args) == 1:
        number, problem = find_riddle(zdump, args[0])
        if number:
            output = str(number)
    elif command == "picture" and len(args) == 4:
        problem = check_picture(zdump, args[0], args[1], int(args[2]), colour_of(zdump, args[3]))
    elif command == "display" and (len(args) == 2 or (len(args) == 3 and args[2] == "whole")):
        problem = check_display(args[0], args[1], len(args) == 3)
    else:
        raise Usage(command)
    if problem:
        return 1, "", "screen_facts: " + problem
    return 0, output, message


COMMANDS = ("question", "thanks", "riddle", "picture", "display")


def main(argv):
    if len(argv) < 4:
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
