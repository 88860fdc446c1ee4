#!/usr/bin/env python3
"""Answers the screen checks of one end-to-end run, so that the run starts Python once however
many checks it makes (common.bash starts it and sends it every `check`):

  screen_server.py ZDUMP

Reads one request a line: the caller's working directory, the command and its arguments, each
field ended by the unit separator (0x1f) but the last. The commands are those of screen_check.py
and screen_facts.py. Answers one line a request: the status (0 the check holds, 1 it does not,
2 a wrong request), the output (a count, a question's record and digit, ...) and the message,
separated the same way. A check that cannot read its files does not hold, and says why. ZDUMP is
the dump tool the checks read the game's files and tables with.
"""
import os
import sys

# Nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_check  # noqa: E402
import screen_facts  # noqa: E402

SEPARATOR = "\x1f"


def answer(zdump, fields):
    if len(fields) < 2:
        return 2, "", "screen_server: a request needs a directory and a command"
    where, command, args = fields[0], fields[1], fields[2:]
    module = screen_facts if command in screen_facts.COMMANDS else screen_check
    try:
        os.chdir(where)
        return module.run(zdump, command, args)
    except screen_check.Usage:
        return 2, "", "screen_server: no check '%s' with %d arguments" % (command, len(args))
    except Exception as e:  # a shot not written, or cut short: the check does not hold
        return 1, "", "%s %s: %s: %s" % (command, " ".join(args), type(e).__name__, e)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    for line in sys.stdin:
        status, output, message = answer(argv[1], line.rstrip("\n").split(SEPARATOR))
        flat = " / ".join((message or "").splitlines())
        sys.stdout.write("%d%s%s%s%s\n" % (status, SEPARATOR, output, SEPARATOR, flat))
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
