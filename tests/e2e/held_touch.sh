#!/usr/bin/env bash
# A touch held while the screen is taken away from it ends there: holding STOP in question 5
# while the last life goes, then lifting, costs nothing under the second-chance overlay.
# Usage: held_touch.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

run "$out/stop" data held_touch.txt --run-from 5
ev=$out/stop/events.txt
# Built twice: once reached, once more by the second chance.
[ "$(grep -c ' scene Question5$' "$ev")" = 2 ] || fail "Question5 not built twice in $ev"

finish held_touch
