#!/usr/bin/env bash
# The labyrinth checker refuses broken maps, naming the file and the rule: copies of labyrinth 1
# with no start, two starts, no exit and a short line; and it takes what the builder takes.
source "$(dirname "$0")/common.bash"

good="$SOURCE/assets/labyrinths/lab01.txt"
"$BUILD/labcheck" "$good" >/dev/null || fail "labyrinth 1 itself does not pass"
# It reads a map as the data builder does: line ends saved by any editor and a blank last line pass.
{ sed 's/$/\r/' "$good"; printf '\r\n'; } >crlf.txt
"$BUILD/labcheck" crlf.txt >/dev/null || fail "labyrinth 1 with CR LF line ends and a blank last line does not pass"

# Applies a sed program to the map lines of labyrinth 1 (the comment lines stay) into FILE.
broken() {
    local file=$1 program=$2
    grep '^#' "$good" >"$file"
    grep -v '^#' "$good" | sed "$program" >>"$file"
}
broken nostart.txt 's/5/0/'
broken twostarts.txt '30s/0/5/'
broken noexit.txt 's/3/1/g'
broken short.txt '7s/.$//'

for case in "nostart.txt:start" "twostarts.txt:start" "noexit.txt:exit" "short.txt:"; do
    file=${case%%:*} word=${case#*:}
    set +e
    "$BUILD/labcheck" "$file" >out.txt 2>err.txt
    rc=$?
    set -e
    [ "$rc" = 1 ] || fail "labcheck passed $file (exit $rc)"
    grep -q "$file" err.txt || fail "labcheck's message for $file does not name it: $(cat err.txt)"
    [ -z "$word" ] || grep -qi "$word" err.txt || fail "labcheck's message for $file does not say why: $(cat err.txt)"
done
echo "labcheck refuses maps with no start, two starts, no exit and a short line"
