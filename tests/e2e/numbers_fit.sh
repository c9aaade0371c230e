#!/usr/bin/env bash
# Numbers that outgrow their set sizes shrink to stay inside their shapes: the HUD clock at
# 125 s on its face, question 5's three-digit reading in its bulb. Screenshots in the output dir.
# Usage: numbers_fit.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

# inside JSON TEXT_NAME SHAPE_NAME_OR_FILE MARGIN: the text's bounds lie in the shape's, MARGIN
# units in from each side.
inside() {
  python3 - "$@" <<'PY' || fail "$2 is not inside $3 in $1"
import json, sys
path, text, shape, margin = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
found = {}
def walk(n):
    for key in (n.get("name"), n.get("file")):
        if key in (text, shape) and n.get("visible"):
            found[key] = n["bounds"]
    for c in n.get("children", []):
        walk(c)
walk(json.load(open(path))["stage"])
t, s = found[text], found[shape]
ok = t[0] >= s[0] + margin and t[2] <= s[2] - margin and t[1] >= s[1] and t[3] <= s[3]
print(text, t, shape, s)
sys.exit(0 if ok else 1)
PY
}

run "$out/clock" data numbers_fit.txt --run-from 1
png "$out/clock/clock.png"
inside "$out/clock/clock.json" time HUD_timeface.png 7

run "$out/reading" data numbers_fit_reading.txt --run-from 5
png "$out/reading/reading.png"
inside "$out/reading/reading.json" reading bulb 0

finish numbers_fit
