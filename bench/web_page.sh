#!/usr/bin/env bash
# The browser edition's figures (bench/web_page.mjs): the page's load to its first picture, what it
# downloads, and the CPU it takes in headless Chromium while a screen waits for a key.
#   bench/web_page.sh [BUILD_DIR]   (the page must be built: make web)
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
[ -f "$BUILD/web/index.html" ] || { echo "no page in $BUILD/web (make web builds it)" >&2; exit 1; }
[ -d "$(dirname "$0")/../tests/web/node_modules/playwright-core" ] ||
    npm ci --prefix "$(dirname "$0")/../tests/web" --no-audit --no-fund --loglevel=error
exec node "$(dirname "$0")/web_page.mjs" "$BUILD/web"
