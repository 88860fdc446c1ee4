#!/usr/bin/env bash
# Faults survived by the real binary: a game folder that cannot be written, a file system that is
# full, the labyrinth file deleted and the base cut to nothing or deleted while the game runs.
# The player sees the game's own messages, what was kept stays as it was, nothing is left half
# written, and the game ends as it chooses. The folders that cannot be written and the full one are
# small file systems of their own, mounted in a namespace of this test (skipped, 77, where the
# machine allows none). A file is removed during a run at a gate of two screenshots into named
# pipes: the first read tells the test that the game stands at the gate, the game waits at the
# second until the test has removed the file and reads that one too.
set -euo pipefail
source "$(dirname "$0")/common.bash"

own_labyrinth "12 1 5403"
# A save to keep: labyrinth 1 as it starts, saved as PARTIDA under CLAVE.
save_keys() {
    printf 'key G\nwait 200\nkey S\nwait 200\ntype %s\nkey Enter\nwait 200\ntype %s\nkey Enter\nwait 500\n' "$1" "$2"
}
{ opening_keys; save_keys PARTIDA CLAVE; } >save.txt
run_game save.txt saved.png
[ "$RC" = 0 ] && [ -s PARTIDA.CCL ] || fail "the first save was not made (exit $RC): $(cat game.err)"
sha256sum PARTIDA.CCL >kept.sum

# A run in a folder of its own: the play screen, a save over PARTIDA under another password
# (shot on its message), a restore of PARTIDA under password $1, then quitting; the shots go to the
# folder $2, outside the small file system.
fault_keys() {
    opening_keys
    if [ "$1" = CLAVE ]; then
        # Read-only: the save's file cannot even be made, which is said as soon as it is named.
        printf 'key G\nwait 200\nkey S\nwait 200\ntype PARTIDA\nkey Enter\nwait 500\n'
    else
        save_keys PARTIDA OTRA
    fi
    printf 'shot %s/save_message.png\nkey Enter\nwait 300\n' "$2"
    printf 'key R\nwait 200\nkey S\nwait 200\ntype PARTIDA\nkey Enter\nwait 200\ntype %s\nkey Enter\nwait 500\n' "$1"
    printf 'shot %s/restore_message.png\nkey Enter\nwait 300\nkey Esc\nwait 200\nkey S\nwait 3000\nkey Enter\n' "$2"
}

# Runs the game on fault.txt in a new tmpfs of $1 KiB at $PWD/$2 holding the game files and
# PARTIDA.CCL; $3 "ro" mounts it read-only, "full" fills it first. The folder's files, the exit
# code and what was said are copied to $2.out/.
in_small_fs() {
    local size=$1 dir=$PWD/$2 mode=$3
    mkdir -p "$dir" "$dir.out"
    unshare -rm bash -c '
        set -e
        size=$1 dir=$2 mode=$3 game=$4
        mount -t tmpfs -o size=${size}k tmpfs "$dir"
        cp ZT.LAB ZT.IMG Zt.Fig CIENCIAS.pgs CIENCIAS.AUT PARTIDA.CCL fault.txt "$dir"/
        cd "$dir"
        if [ "$mode" = full ]; then head -c 100M /dev/zero >filler 2>/dev/null || true; fi
        if [ "$mode" = ro ]; then mount -o remount,ro "$dir"; fi
        set +e
        "$game" --headless --script fault.txt --screenshot end.png --tones tones.txt >"$dir.out"/out.txt 2>"$dir.out"/err.txt
        echo $? >"$dir.out"/rc.txt
        set -e
        ls -A >"$dir.out"/files.txt
        cp PARTIDA.CCL *.png "$dir.out"/ 2>/dev/null || true
        [ ! -e tones.txt ] || cp tones.txt "$dir.out"/
    ' fs "$size" "$dir" "$mode" "$GAME" {CHECK_TO}>&- {CHECK_FROM}<&-
}

if ! unshare -rm true 2>/dev/null; then
    echo "skipped: no mount namespace for the read-only and full file systems" >&2
    exit 77
fi

# --- the folder that cannot be written, and the full file system ---
# Read-only: the right password, but a save that cannot be deleted is not taken into play (it
# could be restored again). Full: a wrong password, and the save stays.
for mode in ro full; do
    mkdir -p "$mode.out"
    if [ "$mode" = ro ]; then fault_keys CLAVE "$PWD/$mode.out"; else fault_keys MAL "$PWD/$mode.out"; fi >fault.txt
    in_small_fs 1024 "$mode" "$mode"
    out=$mode.out
    [ "$(cat $out/rc.txt)" = 0 ] || fail "$mode: the game ended with $(cat $out/rc.txt): $(cat $out/err.txt)"
    ( cd "$out" && sha256sum -c --quiet ../kept.sum ) || fail "$mode: the old save PARTIDA.CCL changed"
    grep -q "cannot write end.png" "$out/err.txt" || fail "$mode: a screenshot not written was not said: $(cat $out/err.txt)"
    grep -q "cannot write tones.txt" "$out/err.txt" || fail "$mode: a tone log not written was not said"
    [ ! -e "$out/tones.txt" ] || fail "$mode: a tone log was left: $(wc -c <"$out/tones.txt") bytes"
    [ ! -e "$out/end.png" ] || fail "$mode: a part of the screenshot was left"
    # Nothing but what was there: no partial save, no empty screenshot. (An empty lock file, made
    # where there was room for it, is how the games of one folder take turns at the ranking.)
    extra=$(grep -vxE 'ZT.LAB|ZT.IMG|Zt.Fig|CIENCIAS.pgs|CIENCIAS.AUT|PARTIDA.CCL|fault.txt|filler|[^/]+\.lock' "$out/files.txt" || true)
    [ -z "$extra" ] || fail "$mode: files left behind: $extra"
    # The save's own message on the play screen: where the file cannot be made (y 90) or written
    # (y 130), one pixel in as the play field is.
    { check text "$out/save_message.png" 37 96 0,0,170 "Error de Lectura/Escritura (I/O)" default ||
        check text "$out/save_message.png" 37 136 0,0,170 "Error de Lectura/Escritura (I/O)" default; } 2>/dev/null ||
        fail "$mode: the failed save did not say Error de Lectura/Escritura (I/O)"
done
echo "read-only and full: the old save kept, the failed writes said, nothing left half written"

# --- ZT.LAB deleted while labyrinth 1 is played: the stop of the data file at labyrinth 2 ---
own_labyrinth "12 1 53"
mkfifo gate1.png gate2.png
{ opening_keys; printf 'shot gate1.png\nshot gate2.png\nkey Right\nwait 15000\nkey Esc\nwait 1000\nkey 1\nwait 1000\nkey Enter\nwait 3000\n'; } >lab.txt
set +e
"$GAME" --headless --script lab.txt >lab.out 2>lab.err {CHECK_TO}>&- {CHECK_FROM}<&- &
game=$!
set -e
pass_gate() {
    timeout 60 cat gate1.png >/dev/null || fail "the game did not reach the gate: $(cat "$1")"
    eval "$2"
    timeout 60 cat gate2.png >/dev/null || fail "the game did not pass the gate: $(cat "$1")"
}
pass_gate lab.err 'rm ZT.LAB'
set +e
wait "$game"
RC=$?
set -e
[ "$RC" = 0 ] || fail "with ZT.LAB gone the game ended with $RC: $(cat lab.err)"
grep -q "Hubo problemas durante la lectura del fichero ZT.LAB. Programa abortado." lab.out ||
    fail "with ZT.LAB gone no stop: $(cat lab.out lab.err)"
echo "ZT.LAB deleted while playing: the data-file stop at the next labyrinth"

# --- the base cut to nothing, then deleted, while the game runs ---
own_labyrinth "12 1 5403"
{
    opening_keys
    printf 'shot gate1.png\nshot gate2.png\nkey Right\nwait 500\nshot cut.png\nkey Enter\nwait 500\nshot after_cut.png\n'
    # A new game: the title screen finds no base any more.
    printf 'key I\nwait 300\nkey S\nwait 6000\nshot restarted.png\nkey Esc\nwait 300\nkey S\nwait 3000\nkey Enter\n' "$2"
} >base.txt
set +e
"$GAME" --headless --script base.txt >base.out 2>base.err {CHECK_TO}>&- {CHECK_FROM}<&- &
game=$!
set -e
pass_gate base.err ': >CIENCIAS.pgs'
set +e
wait "$game"
RC=$?
set -e
[ "$RC" = 0 ] || [ "$RC" = 3 ] || fail "with the base cut the game ended with $RC: $(cat base.err)"
[ -s cut.png ] || fail "no shot at the door: $(cat base.err)"
# "BASE DE DATOS NO HALLADA" in colour 0 on the message box, one pixel in as the play field is.
check text cut.png 69 16 0,0,170 "BASE DE DATOS NO HALLADA" default ||
    fail "the door of a base cut to nothing does not say BASE DE DATOS NO HALLADA"
echo "base cut while playing: BASE DE DATOS NO HALLADA at the door, exit $RC"
# The new game after it: the title screen finds the base refused, and the play screen's right
# edge (x 305 to 318, y 20 to 180, 2,254 pixels) shows no base name any more, only its blue.
[ "$(check count restarted.png 305 20 318 180 0,0,170)" = 2254 ] || fail "the new game still names the old base"
echo "the new game after it names no base"
