#!/usr/bin/env bash
# Two launches on an empty data directory leave the launch count and the rank in settings.db,
# readable by the sqlite3 tool; a broken settings file is moved aside and the game still starts.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out" && mkdir -p "$out"

"$bin" --headless --data-dir "$out/data" --quit-after 200 --promo-server http://127.0.0.1:9 --events "$out/events1.txt"
"$bin" --headless --data-dir "$out/data" --quit-after 200 --promo-server http://127.0.0.1:9 --events "$out/events2.txt"
rows=$(sqlite3 "$out/data/settings.db" "select name, type, value_number from tb_settings order by name")
echo "$rows"
grep -qx "APPLAUNCHCOUNT|N|2.0" <<<"$rows" || grep -qx "APPLAUNCHCOUNT|N|2" <<<"$rows"
grep -qx "PLAYERRANK|N|1.0" <<<"$rows" || grep -qx "PLAYERRANK|N|1" <<<"$rows"
grep -q "setting APPLAUNCHCOUNT 2" "$out/events2.txt"
grep -q "scene soundsscreen" "$out/events1.txt"

# Not a database: moved aside, a fresh store counts from 1, the old bytes kept.
mkdir -p "$out/broken"
echo "this is not a database" >"$out/broken/settings.db"
"$bin" --headless --data-dir "$out/broken" --quit-after 200 --promo-server http://127.0.0.1:9 2>"$out/broken.log"
test -f "$out/broken/settings.db.corrupt"
grep -q "this is not a database" "$out/broken/settings.db.corrupt"
test "$(sqlite3 "$out/broken/settings.db" "select value_number from tb_settings where name='APPLAUNCHCOUNT'")" = "1.0" ||
  test "$(sqlite3 "$out/broken/settings.db" "select value_number from tb_settings where name='APPLAUNCHCOUNT'")" = "1"
# Command lines that cannot run exit 2 before anything starts: a script without --headless, and a
# start scene that does not exist, named with the list of those that do.
set +e
"$bin" --script "$out/none.txt" 2>"$out/script-window.err"
test $? -eq 2 || { echo "--script without --headless did not exit 2" >&2; exit 1; }
grep -q "add --headless" "$out/script-window.err"
# They count no launch and store nothing, not even on a fresh data directory.
launches() { sqlite3 "$out/data/settings.db" "select value_number from tb_settings where name='APPLAUNCHCOUNT'"; }
before=$(launches)
for start in "--scene nowhere" "--run-from 99" "--scene nowhere --reduce-flashing"; do
  # shellcheck disable=SC2086
  "$bin" --headless --data-dir "$out/data" --quit-after 200 --promo-server http://127.0.0.1:9 $start 2>"$out/start.err"
  test $? -eq 2 || { echo "$start did not exit 2" >&2; exit 1; }
  grep -q "the scenes are: .*Question1 .*menu" "$out/start.err" || { cat "$out/start.err" >&2; exit 1; }
  test "$(launches)" = "$before" || { echo "$start counted a launch" >&2; exit 1; }
  # shellcheck disable=SC2086
  "$bin" --headless --data-dir "$out/fresh" --quit-after 200 --promo-server http://127.0.0.1:9 $start 2>/dev/null
  test ! -e "$out/fresh/settings.db" || { echo "$start made a store" >&2; exit 1; }
done
grep -qx "REDUCEFLASHING|N|1.0" <<<"$(sqlite3 "$out/data/settings.db" "select name, type, value_number from tb_settings")" &&
  { echo "a refused launch stored Reduce flashing" >&2; exit 1; }
# So does an events file that cannot take a write, as on a full disk: no launch is counted.
"$bin" --headless --data-dir "$out/data" --quit-after 200 --promo-server http://127.0.0.1:9 --events /dev/full 2>"$out/full.err"
test $? -eq 2 || { echo "--events /dev/full did not exit 2" >&2; exit 1; }
grep -q "cannot write the events file /dev/full (No space left on device)" "$out/full.err" || { cat "$out/full.err" >&2; exit 1; }
test "$(launches)" = "$before" || { echo "a launch that could not write its events was counted" >&2; exit 1; }
set -e
echo "launches: ok"
