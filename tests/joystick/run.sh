#!/usr/bin/env bash
# The virtual-controller test ($1, the test program) under a virtual X server that this script
# starts and stops itself, by its process id. Skipped (77) where there is no Xvfb.
set -euo pipefail
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: no Xvfb" >&2; exit 77; }
program=$(realpath "$1")
source "$(dirname "$0")/../e2e/common.bash" --helpers
dir=$(mktemp -d "${TMPDIR:-/tmp}/zantiro_joystick.XXXXXX")
cleanup() {
    stop_xvfb
    rm -rf "$dir"
}
trap cleanup EXIT
cd "$dir"
start_xvfb 640x480x24
SDL_AUDIODRIVER=dummy timeout 120 "$program"
