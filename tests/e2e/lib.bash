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
# png FILE [WxH]: FILE is a PNG of the screen's size (default 960x640, the driver's); when a dump
# of the same moment lies beside it (FILE with .json for .png), every control it shows lies on the
# visible screen.
png() {
  local size
  size=$(python3 "$here/pngs.py" size "$1") || { fail "$1 is not a PNG: $size"; return; }
  [ "$size" = "${2:-960x640}" ] || fail "$1 is $size, not ${2:-960x640}"
  [ -f "${1%.png}.json" ] && { python3 "$here/dumps.py" controls "${1%.png}.json" || fail "controls off the screen in ${1%.png}.json"; }
  return 0
}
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
