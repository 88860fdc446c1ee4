#!/usr/bin/env bash
# The virtual-controller test ($1, the test program) under a virtual X server that this script
# starts and stops itself, by its process id. Skipped (77) where there is no Xvfb.
set -euo pipefail
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: no Xvfb" >&2; exit 77; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/zantiro_joystick.XXXXXX")
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/ready"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$dir/ready" >"$dir/xvfb.out" 2>&1 &
xvfb=$!
read -r -t 60 display <"$dir/ready" || { echo "FAIL: the virtual X server did not start: $(cat "$dir/xvfb.out")" >&2; exit 1; }
cd "$dir"
DISPLAY=":$display" SDL_AUDIODRIVER=dummy timeout 120 "$1"
