#!/usr/bin/env bash
# The cross-promotion popup against a real HTTP server on 127.0.0.1: shown once per promotion from
# the second launch on, again when value.txt changes, the yes-button opens the link; then servers
# that refuse, never answer, trickle, or send bad links and pictures: no crash, no popup, nothing
# stored, nothing opened; and a run against a silent server never waits for it.
set -euo pipefail
bin=$1
out=$2
src=${NOG_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
server_py="$src/tests/e2e/promo_server.py"
rm -rf "$out" && mkdir -p "$out"
export NOG_NO_EXTERNAL_OPEN=1 # never start a browser, whatever the binary decides

server_pid=""
stop_server() {
  if [[ -n $server_pid ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
trap stop_server EXIT

# start_server NAME MODE [ROOT]: starts the server and sets $base to its address.
start_server() {
  local name=$1 mode=$2 root=${3:-}
  local portfile="$out/$name.port"
  rm -f "$portfile"
  if [[ $mode == serve ]]; then
    python3 "$server_py" serve "$root" "$portfile" 2>>"$out/$name.server.log" &
  else
    python3 "$server_py" "$mode" "$portfile" 2>>"$out/$name.server.log" &
  fi
  server_pid=$!
  for _ in $(seq 100); do
    [[ -s $portfile ]] && break
    sleep 0.05
  done
  [[ -s $portfile ]] || { echo "the $mode server did not start"; exit 1; }
  base="http://127.0.0.1:$(cat "$portfile")"
}

# promotion ROOT LINK VALUE [IMAGE-ARGS...]: writes the three files the game asks for.
promotion() {
  local dir="$1/FennwickPromos/NoggintrapHalloween/iOS"
  mkdir -p "$dir"
  printf '%s' "$2" >"$dir/link.txt"
  printf '%s' "$3" >"$dir/value.txt"
  if [[ $# -gt 3 ]]; then
    python3 "$server_py" png "$4" "$5" "$dir/image.png" ${6:+"$6"}
  fi
}

# absent PATTERN FILE: fails the test when FILE has a line matching PATTERN.
absent() {
  if grep -q -- "$1" "$2"; then
    echo "unexpected in $2: $(grep -- "$1" "$2" | head -1)"
    exit 1
  fi
}

# seed NAME DATA: a short first launch, so that the next one is the second.
seed() {
  timeout 120 "$bin" --headless --promo-server "$base" --data-dir "$2" --quit-after 200 --events "$out/$1.events" \
    2>"$out/$1.log"
}

saved() {
  sqlite3 "$1/settings.db" "select value_string from tb_settings where name='SAVEDFENNWICKPROMO'"
}

cat >"$out/settle.txt" <<EOF
settle 20000
wait 600
expect scene soundsscreen
EOF

# launch NAME DATA SCRIPT: one headless run against $base; its events in $out/NAME.events.
launch() {
  timeout 120 "$bin" --headless --promo-server "$base" --data-dir "$2" --script "$3" --events "$out/$1.events" \
    2>"$out/$1.log"
}

link="https://games.example.com/pumpkin-patch"

# --- A well-behaved server -------------------------------------------------------------------
root="$out/www"
promotion "$root" "$link" "autumn" 700 700
start_server good serve "$root"
data="$out/data"

cat >"$out/yes.txt" <<EOF
settle 20000
wait 600
expect image FennwickPromoImage.png
expect image FennwickPromo_yes.png
screenshot $out/popup.png
tap image FennwickPromo_yes.png
wait 100
screenshot $out/after.png
EOF

launch first "$data" "$out/settle.txt"
grep -q "http $base/FennwickPromos/NoggintrapHalloween/iOS/image.png?timeStamp=" "$out/first.events"
grep -q "http $base/FennwickPromos/NoggintrapHalloween/iOS/link.txt?timeStamp=" "$out/first.events"
grep -q "http $base/FennwickPromos/NoggintrapHalloween/iOS/value.txt?timeStamp=" "$out/first.events"
absent " promo shown" "$out/first.events"
test -z "$(saved "$data")"

launch second "$data" "$out/yes.txt"
grep -qx "[0-9]* promo shown ${link}autumn" "$out/second.events"
test "$(saved "$data")" = "${link}autumn"
grep -qx "[0-9]* open $link" "$out/second.events"
grep -q " promo closed" "$out/second.events"
test -s "$out/popup.png"

launch third "$data" "$out/settle.txt"
absent " promo shown" "$out/third.events"
absent " open " "$out/third.events"

printf '%s' "winter" >"$root/FennwickPromos/NoggintrapHalloween/iOS/value.txt"
launch fourth "$data" "$out/settle.txt"
grep -qx "[0-9]* promo shown ${link}winter" "$out/fourth.events"
test "$(saved "$data")" = "${link}winter"
absent " open " "$out/fourth.events"
stop_server

# --- Hostile servers ---------------------------------------------------------------------------
# Each case: a first launch (nothing to show yet), then a second one that waits for every answer.
hostile() {
  local name=$1
  local d="$out/data-$name"
  seed "$name-first" "$d" || { echo "$name: first launch failed"; exit 1; }
  launch "$name" "$d" "$out/settle.txt" || { echo "$name: the game failed (exit $?)"; exit 1; }
  if grep -q " promo shown" "$out/$name.events"; then echo "$name: popup shown"; exit 1; fi
  if grep -q " open " "$out/$name.events"; then echo "$name: something was opened"; exit 1; fi
  if [[ -n $(saved "$d") ]]; then echo "$name: a promotion was stored"; exit 1; fi
  grep -q "promotion:" "$out/$name.log" || { echo "$name: nothing logged"; exit 1; }
  echo "$name: no popup, nothing stored, nothing opened"
}

for mode in refuse silent trickle; do
  start_server "$mode" "$mode"
  hostile "$mode"
  stop_server
done

long="$link?$(printf 'a%.0s' $(seq 1 $((201 - ${#link} - 1))))"
test ${#long} -eq 201
# name | link | picture (size and "cut" for a truncated file, "cut-in-trns" for a palette picture cut
# inside its transparency chunk; none for a missing one, a 404 page)
while IFS='|' read -r name badlink picture; do
  r="$out/www-$name"
  # shellcheck disable=SC2086 # the picture column is an argument list
  promotion "$r" "$badlink" "autumn" $picture
  start_server "$name" serve "$r"
  hostile "$name"
  stop_server
done <<EOF
link-201-bytes|$long|300 300
link-file|file:///etc/passwd|300 300
link-option|--new-window=http://games.example.com/|300 300
image-404-page|$link|
image-truncated|$link|300 300 cut
image-cut-in-trns|$link|300 300 cut-in-trns
image-huge|$link|5000 5000
EOF

# The window checks the picture on a worker: the cut one neither floods the console nor holds up
# quitting. The data folder has seen two launches, so this one checks the picture again.
if command -v xvfb-run >/dev/null; then
  start_server window-cut serve "$out/www-image-cut-in-trns"
  # The X client libraries keep allocations for the life of the process (see window.sh).
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout 120 env -u SDL_VIDEODRIVER xvfb-run -a \
    -s "-screen 0 960x640x24" "$bin" --promo-server "$base" --data-dir "$out/data-image-cut-in-trns" \
    --quit-after 3000 2>"$out/window-cut.log" || { echo "window-cut: the game failed (exit $?)"; exit 1; }
  stop_server
  grep -q "promotion: picture is not a PNG" "$out/window-cut.log" || { echo "window-cut: nothing logged"; exit 1; }
  absent "libpng" "$out/window-cut.log"
  test -z "$(saved "$out/data-image-cut-in-trns")"
  echo "window-cut: refused, quit on time"
fi

# --- The main thread never waits on the network --------------------------------------------------
# 600 frames, no settle, against a server that accepts and never answers.
printf 'wait 10000\nexpect scene soundsscreen\n' >"$out/frames.txt"
start_server silent-timing silent
d="$out/data-timing"
seed timing-first "$d"
t0=$(date +%s%N)
launch timing "$d" "$out/frames.txt"
elapsed_ms=$((($(date +%s%N) - t0) / 1000000))
stop_server
echo "600 frames against a silent server: $elapsed_ms ms"
# The slowest bound that ends such a transfer is 5 s without a byte; the run must not come near it.
test "$elapsed_ms" -lt 2500
absent " promo shown" "$out/timing.events"
test "$(grep -c " http $base" "$out/timing.events")" -eq 3
echo "promo: ok"
