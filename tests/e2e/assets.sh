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
finish assets
