#!/usr/bin/env bash
# The cheats scene and the answer sheet, reached from the menu and from a failed run, on the
# desktop and on Android (cheats.py).
set -u
source "$(dirname "$0")/lib.bash" "$@"

python3 "$here/cheats.py" "$bin" "$out/desktop" desktop >"$out/desktop.log" 2>&1 &
p1=$!
python3 "$here/cheats.py" "$bin" "$out/android" android >"$out/android.log" 2>&1 &
p2=$!
wait $p1 || { fail "cheats on the desktop"; cat "$out/desktop.log"; }
wait $p2 || { fail "cheats on android"; cat "$out/android.log"; }
for f in cheats sheet-top sheet-end; do png "$out/desktop/$f.png"; done
finish cheats
