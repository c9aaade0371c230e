#!/usr/bin/env bash
# The game-mode choice, the medal gallery, the game-over scene and the report card end to end,
# normally and mirrored, on the desktop and as on Android. Screenshots and dumps of each scene go
# into the output dir. Usage: report_and_gameover.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

# upright FILE IMAGE: IMAGE, drawn left of the canvas middle, is found there in the dumped tree
# (a Stage still mirrored would show it on the right).
upright() { python3 "$here/dumps.py" left "$1" "$2" || fail "the Stage in $1 is not upright"; }

for platform in desktop android; do
  base=$out/$platform
  data=$base/data

  # A failed run of each mode begun in the game mode, as a player begins one; the second failure
  # finds RankF stored already.
  for mode in normal mirror; do
    dir=$base/gameover-$mode
    tile=Normal
    [ $mode = mirror ] && tile=Mirror
    mkdir -p "$dir"
    { printf 'wait 100\ntap text "On"\nwait 400\ntap text "Play!"\nwait 400\ntap text "%s"\n' $tile
      cat "$here/report_gameover.txt"; } >"$dir/from_menu.txt"
    run "$dir" "$data" "$dir/from_menu.txt" --platform "$platform"
    ev=$dir/events.txt
    has "$ev" "scene gameover"
    has "$ev" "analytics GameOver_AnswersLook"
    has "$ev" "scene answersscreen"
    has "$ev" "analytics GameOver_Restart"
    upright "$dir/gameover.json" CertificateF.png
    for f in gameover see_answers try_again; do png "$dir/$f.png"; done
  done
  has "$base/gameover-normal/events.txt" "setting RANKF 1"
  hasnt "$base/gameover-mirror/events.txt" "setting RANKF"
  # Nobody signs in on the desktop, and on Android nobody even tries: nothing is reported.
  hasnt "$base/gameover-normal/events.txt" "achievement "

  # A run begun by a start option fails the same way on a fresh store, and stores no F medal.
  dir=$base/gameover-run-from
  run "$dir" fresh report_gameover.txt --platform "$platform" --run-from 1
  has "$dir/events.txt" "scene gameover"
  hasnt "$dir/events.txt" "setting RANK"
  [ -z "$(sqlite3 "$dir/fresh/settings.db" "select name from tb_settings where name like 'RANK%'")" ] ||
    fail "a --run-from run stored a medal"

  # The game-mode choice and the gallery, F now earned.
  run "$base/pregame" "$data" report_pregame.txt --platform "$platform"
  has "$base/pregame/events.txt" "analytics PreGame_Medals"
  has "$base/pregame/events.txt" "sound Sounds/button.wav "
  for f in pregame medals medals_info; do png "$base/pregame/$f.png"; done

  # The report card, reached by answering the last question as a player does, in a run begun by
  # a start option: the results show, and no best time or medal is stored.
  for mode in normal mirror; do
    dir=$base/gamecomplete-$mode
    opts=(--run-from 30)
    [ $mode = mirror ] && opts+=(--mirror)
    run "$dir" "$data" report_gamecomplete.txt --platform "$platform" "${opts[@]}"
    ev=$dir/events.txt
    has "$ev" "scene Question30"
    has "$ev" "scene gamecomplete"
    upright "$dir/gamecomplete.json" starburst.png
    for f in gamecomplete gamecomplete_moregames; do png "$dir/$f.png"; done
    hasnt "$ev" "setting BESTTIME"
    hasnt "$ev" "setting RANK[SABCDZM]"
    if [ $mode = mirror ]; then
      grep -qF '"file": "CertificateM.png"' "$dir/gamecomplete.json" || fail "no M certificate"
    else
      grep -qF '"text": "Redonkulous!"' "$dir/gamecomplete.json" || fail "no S title"
    fi
  done
  [ -z "$(sqlite3 "$data/settings.db" "select name from tb_settings where name like 'BESTTIME%' or name in ('RANKS', 'RANKM')")" ] ||
    fail "a --run-from run stored a record"
done

# The development path: the report card opened straight after start-up (a run of 0 s, medal S),
# shown and not stored.
dir=$out/gamecomplete-direct
run "$dir" data report_card_direct.txt --scene gamecomplete
has "$dir/events.txt" "scene gamecomplete"
hasnt "$dir/events.txt" "setting RANKS"
grep -qF '"text": "Redonkulous!"' "$dir/gamecomplete.json" || fail "no S title"
png "$dir/gamecomplete.png"

finish report_and_gameover
