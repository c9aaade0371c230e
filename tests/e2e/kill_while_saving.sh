#!/usr/bin/env bash
# Killed while saving: the game is killed (SIGKILL) at random moments while it writes settings
# (the launch count and the rank at start-up, and whatever the random player saves), 100 times in
# all. After each kill the next launch starts normally, the store passes its integrity check and
# every key holds either its old or its new value.
set -u
source "$(dirname "$0")/lib.bash" "$@"

python3 "$here/kill_while_saving.py" "$bin" "$out" || fail "killed while saving"
finish kill_while_saving
