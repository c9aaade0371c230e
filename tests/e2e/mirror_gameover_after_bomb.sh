#!/usr/bin/env bash
# Game over after a bomb in mirror mode: the last life goes while the explosion shakes the screen
# (Question 14's and Question 11's bombs take every life; Question 8's leads on to Question 9,
# where five quick wrong presses take the rest), the second chance is declined, and the game-over
# scene must show upright on the screen with its buttons working, then Try Again runs mirrored.
# Screenshots and dumps of each case go into the output dir.
# Usage: mirror_gameover_after_bomb.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

# stage FILE XSCALE: the dumped Stage has that horizontal scale, and the certificate (drawn left
# of the canvas middle by the game-over scene) shows there when XSCALE is 1.
stage() {
  python3 - "$1" "$2" <<'PY' || fail "the Stage in $1 is not as the scene asks"
import json, sys
tree = json.load(open(sys.argv[1]))["stage"]
def find(n):
    if n.get("file") == "CertificateF.png" and n.get("visible"):
        return n["bounds"]
    for c in n.get("children", []):
        b = find(c)
        if b: return b
if tree["xScale"] != float(sys.argv[2]):
    sys.exit(1)
if sys.argv[2] == "1":
    b = find(tree)
    sys.exit(0 if b and 0 <= b[0] and b[2] <= 480 and (b[0] + b[2]) / 2 < 200 else 1)
PY
}

# certificate FILE: the certificate's bounds as shown.
certificate() {
  python3 - "$1" <<'PY'
import json, sys
def find(n):
    if n.get("file") == "CertificateF.png":
        return n["bounds"]
    for c in n.get("children", []):
        b = find(c)
        if b: return b
print(find(json.load(open(sys.argv[1]))["stage"]))
PY
}

# The lead-ins: how long each bomb takes, and what is pressed after it.
declare -A lead=(
  [14]=$'wait 8100'
  [11]=$'wait 7600'
  [9]=$'wait 5300\nexpect scene Question9\ntap 240 300\ntap 240 300\ntap 240 300\ntap 240 300\ntap 240 300'
)
declare -A from=([14]=14 [11]=11 [9]=8)
for q in 14 11 9; do
  dir=$out/question$q
  mkdir -p "$dir"
  { printf '%s\n' "${lead[$q]}"; cat "$here/mirror_gameover_after_bomb.txt"; } >"$dir/script.txt"
  (cd "$dir" && "$bin" --headless --wall-clock 1700000000 --data-dir data --script script.txt \
    --events events.txt --promo-server http://127.0.0.1:9 --run-from "${from[$q]}" --mirror 2>script.err) ||
    { fail "question $q: the script failed"; cat "$dir/script.err"; }
  has "$dir/events.txt" "scene gameover"
  stage "$dir/shaking.json" 1
  stage "$dir/gameover.json" 1
  stage "$dir/retried.json" -1
  # The first look came while the screen still shook: the certificate stood elsewhere then.
  [ "$(certificate "$dir/shaking.json")" != "$(certificate "$dir/gameover.json")" ] ||
    fail "question $q: the game-over scene did not come during the shake"
  for f in shaking gameover; do png "$dir/$f.png"; done
done

finish mirror_gameover_after_bomb
