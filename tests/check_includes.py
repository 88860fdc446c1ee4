#!/usr/bin/env python3
"""Checks the includes of src/ against the layering of the game.

    check_includes.py [PROJECT_DIR]
    check_includes.py --self-test

- SDL and the operating system (and the standard headers that reach the machine: files, streams,
  the real clock, threads, random engines) are included only in src/platform/ and src/main.cpp.
- Game code talks to the platform services, never to the hosts behind them.
- Includes go down only: shell -> finale, records, presentation, quiz -> world -> ui -> formats
  -> platform. Of the four modules of one level, one may use another, but no two include each
  other, directly or round a longer loop. game_state.h is included by ui and everything above
  it, and includes only platform and formats.

Prints one line per fault and exits with 1 when there is any. --self-test runs the checker on a
few small trees of its own, each with the fault it must find.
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


def goes_down(src, here, target):
    """Whether an include from module `here` of the file `target` keeps to the order."""
    there = module_of(target)
    if here == "main" or here == there:
        return True
    if there == "main":
        return False
    if there == "game_state":
        return here in LEVEL and LEVEL[here] >= LEVEL["ui"]
    if there not in LEVEL:
        return False
    if here == "game_state":
        return LEVEL[there] <= LEVEL["formats"]
    # Beside each other, the modules above the world; whether they go round a loop is checked
    # over all of them at once.
    return LEVEL[there] < LEVEL[here] or LEVEL[there] == LEVEL[here] == LEVEL["quiz"]


def loops(beside):
    """The includes between modules of one level that go round a loop: `beside` maps each
    (module, module) pair to the first include that joins them; every such include whose target
    module reaches back to the including one is a fault."""
    reach = {}
    for here, there in beside:
        reach.setdefault(here, set()).add(there)
    changed = True
    while changed:
        changed = False
        for here in reach:
            more = set().union(*(reach.get(m, set()) for m in reach[here])) - reach[here]
            if more:
                reach[here] |= more
                changed = True
    return [(pair, at) for pair, at in sorted(beside.items()) if pair[0] in reach.get(pair[1], set())]


def check(project):
    src = os.path.join(project, "src")
    faults = []
    beside = {}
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
            for number, kind, name, _ in quoted_includes(src, rel):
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
                there = module_of(target)
                if not goes_down(src, here, target):
                    if here == "game_state":
                        faults.append("%s: the state includes only platform and formats" % at)
                    else:
                        faults.append("%s: goes up from %s to %s (the order: %s)" % (at, here, there, ORDER))
                elif here != there and LEVEL.get(here) == LEVEL.get(there):
                    beside.setdefault((here, there), at)
    for (here, there), at in loops(beside):
        faults.append("%s: %s and %s include each other, directly or round a loop; what both need "
                      "belongs in a module below them" % (at, here, there))
    return faults


def self_test():
    """Runs the checker on small trees, each with one fault it must report, and on one without."""
    import tempfile

    cases = [
        # (what, files as path -> text, a piece of the one fault expected, or None for none)
        ("a clean tree", {"world/a.cpp": '#include "ui/b.h"\n#include "game_state.h"\n', "ui/b.h": "",
                          "game_state.h": '#include "formats/g.h"\n', "formats/g.h": ""}, None),
        ("the world calls up into the quiz", {"world/a.cpp": '#include "quiz/q.h"\n', "quiz/q.h": ""},
         "goes up from world to quiz"),
        ("a world header under the state", {"game_state.h": '#include "world/grid.h"\n', "world/grid.h": ""},
         "the state includes only platform and formats"),
        ("two modules of one level include each other",
         {"quiz/a.cpp": '#include "presentation/p.h"\n', "presentation/p.h": "",
          "presentation/b.cpp": '#include "quiz/q.h"\n', "quiz/q.h": ""}, "include each other"),
        ("a loop round three modules of one level",
         {"finale/a.cpp": '#include "records/r.h"\n', "records/r.h": "",
          "records/b.cpp": '#include "presentation/p.h"\n', "presentation/p.h": "",
          "presentation/c.cpp": '#include "finale/f.h"\n', "finale/f.h": ""}, "include each other"),
        ("one module of a level using another", {"finale/a.cpp": '#include "records/r.h"\n', "records/r.h": ""},
         None),
    ]
    failed = 0
    for what, files, expected in cases:
        with tempfile.TemporaryDirectory() as project:
            for rel, text in files.items():
                path = os.path.join(project, "src", rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            faults = check(project)
        found = faults == [] if expected is None else any(expected in fault for fault in faults)
        if not found:
            failed += 1
            print("self-test, %s: expected %s, got %s" % (what, repr(expected) if expected else "no fault", faults))
    print("self-test: %d of %d cases as expected" % (len(cases) - failed, len(cases)))
    return 1 if failed else 0


def main(argv):
    if argv[1:2] == ["--self-test"]:
        return self_test()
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
