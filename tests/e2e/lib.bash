# Shared by the end-to-end scripts that play driver scripts and check their events and pictures.
# Named .bash, not .sh, so that it is not taken for an end-to-end script itself.
# Source it with the script's arguments, after `set -u`:
#   source "$(dirname "$0")/lib.bash" "$@"   # $1 the noggintrap binary, $2 the output dir
# It sets bin (absolute), out and here (this folder), empties the output dir, never lets the
# binary open a browser, and counts failures in $failures; `finish NAME` reports and exits.
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export NOG_NO_EXTERNAL_OPEN=1
rm -rf "$out" && mkdir -p "$out" || exit 1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# has FILE EVENT / hasnt FILE EVENT: an events line "<ms> EVENT..." (EVENT an extended regex).
has() { grep -qE -- "^[0-9.]+ $2" "$1" || fail "no event '$2' in $1"; }
hasnt() { grep -qE -- "^[0-9.]+ $2" "$1" && fail "unexpected event '$2' in $1"; }
png() { [ "$(head -c 4 "$1" 2>/dev/null | tail -c 3)" = "PNG" ] || fail "$1 is not a PNG"; }
# run DIR DATA SCRIPT [options]: plays SCRIPT (a file in this folder, or an absolute path) in DIR
# on the data dir DATA (relative to DIR), events into DIR/events.txt, stderr into DIR/SCRIPT.err;
# no promotion server.
run() {
  local dir=$1 data=$2 script=$3
  shift 3
  local path=$here/$script err
  [[ $script = /* ]] && path=$script
  err=$(basename "${script%.txt}").err
  mkdir -p "$dir"
  (cd "$dir" && "$bin" --headless --wall-clock 1700000000 --data-dir "$data" --script "$path" \
    --events events.txt --promo-server http://127.0.0.1:9 "$@" 2>"$err")
  local rc=$?
  [ $rc -eq 0 ] || { fail "$script in $dir exited $rc"; cat "$dir/$err"; }
}
finish() {
  [ $failures -eq 0 ] && echo "$1: ok"
  exit $failures
}
