#!/usr/bin/env bash
# The wandering figure keeps the pace of the game's clock, the same on the headless host and in
# the SDL window. A labyrinth of our own: in sector 5 the one cell of rows 1 to 11 a figure can be
# placed on, (11, 1) on the seam column, the floor cell below it, and the player standing still at
# (12, 3) behind a wall, out of the figure's reach. So every figure is placed on (11, 1), appears
# there in five step ticks (four of them with ten random tones of 10 ms each), steps down to
# (12, 1), can go no further, and three clock seconds after that step vanishes with its 150 Hz
# tone of 100 ms, to be placed on (11, 1) again at once.
#
# From the speaker's log of each run ("MS HZ" lines): the step ticks 200 ms apart (20 hundredths
# of the clock), the vanishing on a whole second of the clock at least 3 s after the step's
# second, the next figure's first tick within a tick of it; and the two hosts count the same
# figures. The headless host plays a minute of virtual time; the window plays ZT_PACE_SECONDS of
# real time (12 unless set: ZT_PACE_SECONDS=60 for the whole minute), under a virtual X server
# (left out where there is none).
source "$(dirname "$0")/common.bash"

own_labyrinth "23 31 0" "24 31 0" "24 33 5"
HEADLESS_MS=60000
WINDOW_MS=$((${ZT_PACE_SECONDS:-12} * 1000))

# The figures of a log over MS milliseconds of play from the first vanishing: checks the pace of
# each, allowing SLACK ms for a pass of the loop that came late (the window's passes are real
# time, on a machine that may be busy), and prints how many appeared. The player standing still
# blinks for 150 ms every 301 passes and the loop does nothing else meanwhile, so a tick or a
# vanishing that falls on a blink comes up to 150 ms late: that is allowed once per blink the span
# can hold. In the window a 10 ms tone of a crackle lasts longer when its sleep ends late (the
# next one starts from then, or a tone stamped late is cut short by the next one stamped on its
# deadline), so there a tone may be as short as 1 ms or SLACK ms longer, and a crackle SLACK ms
# longer in all.
figures() {
    python3 -B - "$1" "$2" "${3:-10}" <<'PY'
import sys
log, span, slack = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
BLINK_MS, BLINK_EVERY_MS = 150, 3010
blinks = span // BLINK_EVERY_MS + 1
burst_slack = slack if slack > 10 else 0
late = []  # the events that came late by a blink
tones = [tuple(map(int, line.split())) for line in open(log) if line.strip()]
# Each tone with how long it sounded until the next change.
timed = [(t, hz, tones[i + 1][0] - t) for i, (t, hz) in enumerate(tones[:-1])]
vanishes = [t for t, hz, ms in timed if hz == 150 and 95 <= ms <= 115]
if not vanishes:
    sys.exit("no vanishing figure in %s" % log)
start = vanishes[0]
vanishes = [t for t in vanishes if t <= start + span]
# Bursts: ten tones of 10 ms in a row, from 500-1999 Hz or 100-399 Hz, 100 ms in all (two equal
# tones in a row stand in the log as one of 20 ms).
bursts, run = [], []
for t, hz, ms in timed:
    if hz and (1 if burst_slack else 8) <= ms <= 32 + burst_slack and (500 <= hz <= 1999 or 100 <= hz <= 399):
        run.append((t, ms))
        continue
    if 90 <= sum(ms for _, ms in run) <= 115 + burst_slack:
        bursts.append(run[0][0])
    run = []
problems = []
# The figures one by one: four crackling ticks each; a loud vanishing between two figures, or a
# silent one when the minute of the clock turned over meanwhile (once a minute at most).
bursts = [b for b in bursts if start < b <= start + span]
figures = [bursts[i:i + 4] for i in range(0, len(bursts) - len(bursts) % 4, 4)]
silent = 0
for k, mine in enumerate(figures):
    gaps = [b - a for a, b in zip(mine, mine[1:])]
    if any(not 200 - slack <= g <= 200 + BLINK_MS + slack for g in gaps):
        problems.append("figure %d: ticks %s ms apart, not 200 (or crackles missing)" % (k, gaps))
        continue
    late += ["figure %d's tick %d, %d ms late" % (k, i + 2, g - 200) for i, g in enumerate(gaps) if g > 200 + slack]
    before = [v for v in vanishes if v < mine[0]]
    if before and 150 <= mine[0] - before[-1] <= 360 + BLINK_MS + slack:
        pass  # the first tick within a tick of the vanishing (150 ms of tone and flash included)
    elif k > 0:
        silent += 1
    else:
        problems.append("figure 0: first tick %d ms after the vanishing" % (mine[0] - before[-1]))
    # The fifth tick shows it whole, the sixth steps down; three clock seconds after that step's
    # second it vanishes: between 2 and 3 s after the step, on a whole second.
    nxt = [v for v in vanishes if v > mine[-1]]
    if nxt and (k + 1 == len(figures) or nxt[0] < figures[k + 1][0]):
        after_step = nxt[0] - (mine[-1] + 400)
        if not 2000 - slack <= after_step <= 3000 + BLINK_MS + slack:
            problems.append("figure %d: vanished %d ms after its step, not 2 to 3 s" % (k, after_step))
if silent > span // 60000 + 1:
    problems.append("%d figures went without their tone, more than the turns of the minute" % silent)
# The clock's whole seconds as most vanishings show them; one a blink held back is late by up to
# its length.
def off(v, ref):
    return (v - ref + 500) % 1000 - 500
ref = max(vanishes[1:], key=lambda r: sum(abs(off(v, r)) <= slack for v in vanishes[1:]))
phases = [off(v, ref) for v in vanishes[1:]]
if any(not -slack <= p <= BLINK_MS + slack for p in phases):
    problems.append("the vanishings are not on whole seconds of the clock: %s" % phases)
late += ["a vanishing %d ms late" % p for p in phases if p > slack]
if len(late) > blinks:
    problems.append("more late events than blinks (%d in %d ms): %s" % (blinks, span, "; ".join(late)))
if problems:
    sys.exit("%s:\n  %s" % (log, "\n  ".join(problems)))
print(len(figures))
PY
}

# The player standing still blinks for 150 ms every 301 passes, which holds back a figure's tick
# when it falls on one; the credits are closed at a moment that keeps the blinks of this minute
# off the ticks.
{ opening_keys 4400; printf 'wait %s\nshot end_of_play.png\nkey Esc\n' $((HEADLESS_MS + 5000)); } >stand.txt
run_game stand.txt end.png --tones headless_tones.txt
[ -e end_of_play.png ] || fail "the headless run did not play its minute (exit code $RC): $(cat game.err)"
headless=$(figures headless_tones.txt $HEADLESS_MS) || fail "headless host: $headless"
echo "headless host: $headless figures appeared and vanished in $((HEADLESS_MS / 1000)) s, each at the clock's pace"

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "no Xvfb: the SDL window's pace is not compared" >&2
    exit 0
fi
at_exit stop_xvfb
start_xvfb 1024x768x24
{ opening_keys; printf 'wait %s\nkey Esc\n' $((WINDOW_MS + 1000)); } >window.txt
set +e
SDL_AUDIODRIVER=dummy timeout $((WINDOW_MS / 1000 + 60)) "$GAME" --window --script window.txt \
    --tones window_tones.txt >sdl.out 2>sdl.err {CHECK_TO}>&- {CHECK_FROM}<&-
RC=$?
set -e
[ "$RC" = 3 ] || fail "the SDL run ended with $RC, not 3 (script run out): $(cat sdl.err)"
window=$(figures window_tones.txt "$WINDOW_MS" 60) || fail "SDL host: $window"
# The same span of the headless log.
same_span=$(figures headless_tones.txt "$WINDOW_MS") || fail "headless host: $same_span"
[ $((window - same_span)) -le 1 ] && [ $((same_span - window)) -le 1 ] ||
    fail "in $((WINDOW_MS / 1000)) s the SDL window had $window figures, the headless host $same_span"
echo "SDL window: $window figures appeared and vanished in $((WINDOW_MS / 1000)) s of real time, the headless host $same_span"
