#!/usr/bin/env bash
# Numbers that outgrow their set sizes shrink to stay inside their shapes: the HUD clock at
# 125 s on its face, question 5's three-digit reading in its bulb. Screenshots in the output dir.
# Usage: numbers_fit.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

# inside JSON TEXT_NAME SHAPE_NAME_OR_FILE MARGIN: the text's bounds lie in the shape's, MARGIN
# units in from each side.
inside() { python3 "$here/dumps.py" inside "$@" || fail "$2 is not inside $3 in $1"; }

run "$out/clock" data numbers_fit.txt --run-from 1
png "$out/clock/clock.png"
inside "$out/clock/clock.json" time HUD_timeface.png 7

run "$out/reading" data numbers_fit_reading.txt --run-from 5
png "$out/reading/reading.png"
inside "$out/reading/reading.json" reading bulb 0

finish numbers_fit
