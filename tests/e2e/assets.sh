#!/usr/bin/env bash
# Where the program finds its assets: a copy of the binary away from its build folder finds none
# and says where it looked; --assets names the folder (a wrong one is an error, not passed over);
# a wrong NOG_ASSETS is said and passed over; never the current directory.
set -u
source "$(dirname "$0")/lib.bash" "$@"
src=${NOG_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
# Outside the build folder (a binary inside it may use the source tree's assets).
away=$(mktemp -d)
trap 'rm -rf "$away"' EXIT
mkdir -p "$away/bin" "$out/empty"
cp "$bin" "$away/bin/noggintrap"
lone=$away/bin/noggintrap
quick=(--headless --quit-after 100 --promo-server http://127.0.0.1:9)

# launch NAME EXPECTED_EXIT [args]: runs the lone copy from the source tree's root (which holds
# assets/, so a lookup in the current directory would find them), stderr into NAME.err.
launch() {
  local name=$1 want=$2
  shift 2
  (cd "$src" && "$lone" "${quick[@]}" --data-dir "$out/data-$name" "$@" 2>"$out/$name.err")
  local rc=$?
  [ $rc -eq "$want" ] || { fail "$name exited $rc, not $want"; cat "$out/$name.err"; }
}

NOG_ASSETS= launch none 1
grep -q "no game assets found (looked in .*$away/bin/assets" "$out/none.err" || fail "the lookup does not say where it looked"
NOG_ASSETS= launch option 0 --assets "$src/assets"
NOG_ASSETS= launch wrong-option 1 --assets "$out/empty"
grep -q "the assets folder $out/empty holds no game assets" "$out/wrong-option.err" || fail "a wrong --assets is not named"
NOG_ASSETS=$src/assets launch env 0
NOG_ASSETS=$out/empty launch wrong-env 1
grep -q "NOG_ASSETS=$out/empty holds no game assets; looking elsewhere" "$out/wrong-env.err" || fail "a wrong NOG_ASSETS is not said"
NOG_ASSETS=$out/empty launch wrong-env-right-option 0 --assets "$src/assets"

# A broken picture among the assets is refused with one line and the game plays without it: a
# picture of 30000 x 30000 pixels (4 MB of file, 3.6 GB of pixels), and one cut inside its
# transparency chunk (a decoder reading on past the end would loop there for ever).
cat >"$out/menu_and_play.txt" <<SCRIPT
wait 100
tap text "On"
wait 400
expect scene menu
expect image LogoNew.png
screenshot menu.png
tap text "Play!"
wait 400
expect scene pregame
SCRIPT
# broken NAME SCREEN REASON: plays into the menu and on, at SCREEN, on a copy of the assets whose
# OverlayGameCenter pictures (every variant) are $out/NAME.png; one line names the picture and REASON.
broken() {
  local name=$1 screen=$2 reason=$3
  cp -r "$src/assets" "$out/assets-$name"
  for f in "$out/assets-$name"/OverlayGameCenter*.png; do cp "$out/$name.png" "$f"; done
  (cd "$out" && timeout 120 "$bin" --headless --assets "$out/assets-$name" --screen "$screen" \
    --data-dir "data-$name" --promo-server http://127.0.0.1:9 --script menu_and_play.txt 2>"$name.err")
  local rc=$?
  [ $rc -eq 0 ] || { fail "$name: the game exited $rc"; head -5 "$out/$name.err"; }
  png "$out/menu.png" "$screen"
  [ "$(grep -c OverlayGameCenter "$out/$name.err")" -eq 1 ] || fail "$name: not one line about the picture"
  grep -q "image OverlayGameCenter.png not shown: $reason" "$out/$name.err" || fail "$name: no reason given"
  rm -rf "$out/assets-$name" "$out/menu.png"
}
python3 "$here/pngs.py" huge 30000 30000 >"$out/huge.png"
broken huge 960x640 "30000 x 30000 pixels, over the 4096 a side allowed"
head -c 563 "$src/assets/OverlayGameCenter.png" >"$out/cut.png"
broken cut 480x320 "broken: the file ends early"
finish assets
