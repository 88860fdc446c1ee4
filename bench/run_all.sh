#!/usr/bin/env bash
# Runs every benchmark of bench/ against a build directory and prints their figures.
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
for b in "$here"/*.sh; do
    [ "$(basename "$b")" = run_all.sh ] && continue
    echo "== $(basename "$b")"
    bash "$b" "$build"
done
