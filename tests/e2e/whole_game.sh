#!/usr/bin/env bash
# The whole game as a player plays it, from the sound choice to the report card, in normal and in
# mirror mode (whole_game.py). Skipped (exit 77) while a question or its play module is missing.
set -u
source "$(dirname "$0")/lib.bash" "$@"

python3 "$here/whole_game.py" "$bin" "$out"
rc=$?
[ $rc -eq 77 ] && exit 77
[ $rc -eq 0 ] || fail "whole game (exit $rc)"
[ $failures -eq 0 ] && for mode in normal mirror; do png "$out/$mode/report-card.png"; done
finish whole_game
