#!/usr/bin/env bash
# The class server under 500 pupils for 60 s, over SQLite and PostgreSQL (PUPILS=, SECONDS= to change).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
exec python3 -B "$(dirname "$0")/server_load.py" "$build" sqlite postgres
