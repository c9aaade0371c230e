#!/usr/bin/env bash
# The driver's interactive mode: a player on standard input reads the tree between commands.
set -u
source "$(dirname "$0")/lib.bash" "$@"

python3 "$here/interactive.py" "$bin" "$out" || fail "interactive player"
finish interactive
