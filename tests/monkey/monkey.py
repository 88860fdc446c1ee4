#!/usr/bin/env python3
"""Random play: the real game on the headless host fed random keys (every key name of the
scripts, typed letters and digits, now and then the keys of a save, a restore, the map, the help,
a pause or a restart) with random waits, in a game folder of its own, for several seeds. Half the
seeds play the built labyrinths; the others fifteen short ones whose exit lies a few steps from
the start behind doors, so that random keys reach the exit, the wager and the final challenge.

A run may end in any way the game chooses (exit code 0) or by running out of keys (3); a crash,
a sanitizer report, any other exit code or a run that does not end within its time fails, and
its script is kept as the reproducer.

Each seed plays run after run in one folder, so that a save or a ranking one run wrote is there
for the next, until its virtual time (the moment of each run's last tone) adds up to --seconds.

usage: monkey.py BUILD SOURCE GAME_FILES [--seeds N] [--first SEED] [--seconds S] [--episode S]
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

KEY_NAMES = ["Enter", "Esc", "Space", "Backspace", "Tab", "Up", "Down", "Left", "Right", "Home", "End",
             "PgUp", "PgDn", "F1", "Alt+J"]
WALK = ["Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn"]
LETTERS = list("SNsnMPGRIJ+-123456") + list("abcdefghijklmnopqrstuvwxyz0789ñÑ¿?")
NAMES = ["PARTIDA", "JUEGO1", "A", "..", "X/Y"]

# Fifteen short labyrinths: row 12 runs from the start past a key, a time supply, a shot supply,
# a one-try door and a retry door to the exit; rows 11 and 13 are open floor beside it.
SHORT_ROW_12 = "05672408003"


def short_labyrinths(folder, source, build):
    assets = os.path.join(folder, "assets")
    os.makedirs(os.path.join(assets, "labyrinths"))
    os.makedirs(os.path.join(assets, "questions"))
    shutil.copytree(os.path.join(source, "assets", "sprites"), os.path.join(assets, "sprites"))
    shutil.copy(os.path.join(source, "assets", "questions", "CIENCIAS.txt"), os.path.join(assets, "questions"))
    wall = "1" * 90
    for n in range(1, 16):
        rows = []
        for r in range(1, 37):
            if r == 12:
                rows.append(SHORT_ROW_12 + wall[len(SHORT_ROW_12):])
            elif r in (11, 13):
                rows.append("0" * 20 + wall[20:])
            else:
                rows.append(wall)
        with open(os.path.join(assets, "labyrinths", "lab%02d.txt" % n), "w") as f:
            f.write("\n".join(rows) + "\n")
    for name in os.listdir(folder):
        if name.lower().endswith((".pgs", ".aut")):
            os.remove(os.path.join(folder, name))
    subprocess.run([os.path.join(build, "zbuild"), assets, folder], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    shutil.rmtree(assets)


def random_wait(rng):
    r = rng.random()
    if r < 0.55:
        return rng.randint(0, 60)
    if r < 0.9:
        return rng.randint(60, 1500)
    return rng.randint(1500, 20000)


def script_for(rng, seconds):
    """A random script whose waits add up to about `seconds`; gives its lines and the waits' sum."""
    lines = ["# the opening and the title screen", "wait 500", "key Enter", "wait 500", "key Enter",
             "wait 4000", "key Enter", "wait 1000"]
    total_ms, budget = 6000, seconds * 1000
    while total_ms < budget:
        w = random_wait(rng)
        lines.append("wait %d" % w)
        total_ms += w
        r = rng.random()
        if r < 0.45:
            lines.append("key " + rng.choice(WALK))
        elif r < 0.65:
            lines.append("key " + rng.choice(KEY_NAMES))
        elif r < 0.85:
            lines.append("key " + rng.choice(LETTERS))
        elif r < 0.9:
            # A save or a restore: the letter, yes, a name and a password.
            name = rng.choice(NAMES)
            lines += ["key " + rng.choice("GR"), "wait 200", "key S", "wait 200", "type " + name, "key Enter",
                      "wait 200", "type CLAVE", "key Enter"]
        elif r < 0.95:
            lines.append("type " + "".join(rng.choice("ABCDEFGHIJ0123456789") for _ in range(rng.randint(1, 12))))
        else:
            lines += ["key " + rng.choice(["M", "F1", "P", "I"]), "wait %d" % rng.randint(100, 3000),
                      "key " + rng.choice(["Esc", "Enter", "S", "N", "PgDn"])]
    return lines, total_ms


def run_episode(args, rng, folder, seed, episode):
    """One run of the game on a fresh random script; gives (ok, virtual ms played, keys)."""
    lines, _ = script_for(rng, args.episode)
    script = os.path.join(folder, "monkey.txt")
    tones = os.path.join(folder, "tones.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    if os.path.exists(tones):
        os.remove(tones)
    env = dict(os.environ)
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    try:
        p = subprocess.run([os.path.join(args.build, "zantiro"), "--headless", "--script", script, "--tones", tones],
                           cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           timeout=args.timeout)
        code, err = p.returncode, p.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        code, err = "timeout", (e.stderr or b"").decode("utf-8", "replace")
    # The virtual time the run played: the moment of its last tone (every step clicks).
    played_ms = 0
    try:
        with open(tones) as f:
            words = f.read().split()
            if len(words) >= 2:
                played_ms = int(words[-2])
    except OSError:
        pass
    reported = "Sanitizer" in err or "runtime error:" in err
    ok = code in (0, 3) and not reported
    if not ok:
        keep = os.path.join(args.build, "monkey-failed-%d-%d.txt" % (seed, episode))
        shutil.copy(script, keep)
        sys.stderr.write(err[-6000:])
        sys.stderr.write("seed %d, run %d ended with %s; its script is kept in %s\n" % (seed, episode, code, keep))
    return ok, played_ms, sum(1 for l in lines if l.startswith(("key", "type")))


def run_seed(args, seed):
    """Runs after runs in one game folder (saves and records carry over) until `seconds` of virtual
    play are reached; gives (ok, virtual ms)."""
    rng = random.Random(seed)
    short = seed % 2 == 1
    folder = tempfile.mkdtemp(prefix="zantiro_monkey_")
    try:
        for name in os.listdir(args.game_files):
            if not name.lower().endswith((".rec", ".sdf", ".ccl")):
                shutil.copy(os.path.join(args.game_files, name), folder)
        if short:
            short_labyrinths(folder, args.source, args.build)
        total_ms, keys, runs = 0, 0, 0
        while total_ms < args.seconds * 1000 and runs < 500:
            ok, ms, k = run_episode(args, rng, folder, seed, runs)
            runs += 1
            total_ms += ms
            keys += k
            if not ok:
                return False, total_ms
        what = "short labyrinths" if short else "built labyrinths"
        print("seed %d (%s): %d runs, %d keys, %.0f s of virtual play" % (seed, what, runs, keys, total_ms / 1000))
        return True, total_ms
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("source")
    ap.add_argument("game_files")
    ap.add_argument("--seeds", type=int, default=6)
    ap.add_argument("--first", type=int, default=1)
    ap.add_argument("--seconds", type=int, default=300, help="virtual seconds of play per seed")
    ap.add_argument("--episode", type=int, default=120, help="virtual seconds of waits in one run's script")
    ap.add_argument("--timeout", type=int, default=240, help="real seconds a run may take")
    args = ap.parse_args()
    args.build, args.source, args.game_files = (os.path.abspath(p) for p in (args.build, args.source, args.game_files))
    results = [run_seed(args, s) for s in range(args.first, args.first + args.seeds)]
    failed = sum(1 for ok, _ in results if not ok)
    print("monkey: %d seeds, %.2f virtual hours of play" % (len(results), sum(ms for _, ms in results) / 3.6e6))
    print("%d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
