#!/usr/bin/env python3
"""Checks the includes of src/ against the layering of the game.

    check_includes.py [PROJECT_DIR]

- SDL and the operating system (and the standard headers that reach the machine: files, streams,
  the real clock, threads, random engines) are included only in src/platform/ and src/main.cpp.
- Game code talks to the platform services, never to the hosts behind them.
- Includes go down only: shell -> finale, records, presentation, quiz -> world -> ui -> formats
  -> platform. The four modules of one level may include each other. game_state.h is included by
  ui and everything above it, and includes only platform, formats and headers that themselves
  include nothing above formats (the types of the state).
- Where the game's nature bends the order, the include carries the reason as a trailing comment
  `// bends: REASON`; exactly such marked lines may go up, and a mark on a line that goes down is
  an error too, so the marks stay true.

Prints one line per fault and exits with 1 when there is any.
"""
import os
import re
import sys

LEVEL = {
    "platform": 0,
    "formats": 1,
    "ui": 2,
    "world": 3,
    "quiz": 4,
    "records": 4,
    "presentation": 4,
    "finale": 4,
    "shell": 5,
}
ORDER = "shell -> finale, records, presentation, quiz -> world -> ui -> formats -> platform"

# Headers that reach the machine or a window system, by their name inside <...>.
MACHINE_HEADERS = re.compile(
    r"^(SDL.*|SDL2/.*|unistd\.h|sys/.*|windows\.h|winsock.*|dirent\.h|fcntl\.h|termios\.h|"
    r"pthread\.h|dlfcn\.h|signal\.h|csignal|io\.h|direct\.h|conio\.h|dos\.h|emscripten.*|"
    r"filesystem|fstream|iostream|cstdio|stdio\.h|chrono|ctime|time\.h|thread|random)$")
# The hosts and what only they use; game code sees the services (services.h, graphics.h, ...).
HOST_HEADERS = re.compile(r"^platform/(.*host.*|input_map\.h|script\.h|speaker_render\.h|png\.h)$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"](.*)$')
BEND = re.compile(r"//\s*bends:\s*\S")


def module_of(rel):
    """The module of a path relative to src/: its folder, or the state or main at the top."""
    parts = rel.split("/")
    if len(parts) > 1:
        return parts[0]
    if parts[0].startswith("game_state."):
        return "game_state"
    if parts[0] == "main.cpp":
        return "main"
    return None


def resolve(src, including_rel, name):
    """The path relative to src/ of a quoted include, or None when it names no file there."""
    for base in (os.path.dirname(including_rel), ""):
        rel = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(src, rel)):
            return rel
    return None


def quoted_includes(src, rel):
    with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2), m.group(3)


def is_type_header(src, rel):
    """A header whose own includes reach nothing above formats."""
    for _, kind, name, _ in quoted_includes(src, rel):
        target = resolve(src, rel, name) if kind == '"' else None
        if target and LEVEL.get(module_of(target), 99) > LEVEL["formats"]:
            return False
    return True


def goes_down(src, here, target):
    """Whether an include from module `here` of the file `target` keeps to the order."""
    there = module_of(target)
    if here == "main" or here == there:
        return True
    if there == "main":
        return False
    if there == "game_state":
        return here in LEVEL and LEVEL[here] >= LEVEL["ui"]
    if here == "game_state":
        return LEVEL[there] <= LEVEL["formats"] or is_type_header(src, target)
    if there not in LEVEL:
        return False
    return LEVEL[there] < LEVEL[here] or LEVEL[there] == LEVEL[here] == LEVEL["quiz"]


def check(project):
    src = os.path.join(project, "src")
    faults = []
    for root, _, files in os.walk(src):
        for file in sorted(files):
            if not file.endswith((".h", ".cpp", ".inc")):
                continue
            rel = os.path.relpath(os.path.join(root, file), src).replace(os.sep, "/")
            here = module_of(rel)
            where = "src/" + rel
            if here is None or (here not in LEVEL and here not in ("game_state", "main")):
                faults.append("%s: a file outside the modules (%s)" % (where, ORDER))
                continue
            low = here in ("platform", "main")
            for number, kind, name, rest in quoted_includes(src, rel):
                at = "%s:%d: #include %s" % (where, number, name)
                if kind == "<":
                    if not low and MACHINE_HEADERS.match(name):
                        faults.append("%s: SDL and the machine belong in src/platform and src/main.cpp" % at)
                    continue
                target = resolve(src, rel, name)
                if target is None:
                    faults.append("%s: no such file under src/" % at)
                    continue
                if not low and HOST_HEADERS.match(target):
                    faults.append("%s: game code calls the platform services, never the host" % at)
                    continue
                down = goes_down(src, here, target)
                bent = BEND.search(rest) is not None
                if not down and not bent and here == "game_state":
                    faults.append("%s: the state includes only platform, formats and headers of types "
                                  "that include nothing above formats" % at)
                elif not down and not bent:
                    faults.append("%s: goes up from %s to %s (the order: %s); a bend the game needs "
                                  "says why in a trailing `// bends: REASON`" % (at, here, module_of(target), ORDER))
                elif down and bent:
                    faults.append("%s: marked as a bend but keeps to the order; drop the mark" % at)
    return faults


def main(argv):
    project = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not os.path.isdir(os.path.join(project, "src")):
        print("check_includes: no src/ in %s" % project)
        return 2
    faults = check(project)
    for fault in faults:
        print(fault)
    if faults:
        print("%d include fault(s)" % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
