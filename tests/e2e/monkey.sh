#!/usr/bin/env bash
# The seeded monkey over the whole game: a few seeds of 20,000 events each, from the menus and
# from several questions, normal and mirrored. Every check must hold, and a seed replays exactly.
set -u
source "$(dirname "$0")/lib.bash" "$@"

monkey() {  # NAME SEED [options]
  local name=$1 seed=$2
  shift 2
  mkdir -p "$out/$name"
  (cd "$out/$name" && "$bin" --headless --wall-clock 1700000000 --data-dir data --promo-server http://127.0.0.1:9 \
    --events events.txt --monkey "$seed:${EVENTS:-20000}" "$@" 2>err.txt) ||
    { fail "monkey $name (seed $seed) broke a check:"; grep -a '^monkey\|integrity' "$out/$name/err.txt"; }
}

# Seed 3 is the first that found a fault (lives below zero past the second chance on a larger window).
# Under the sanitizers (./test's second run) every event costs about five times as much, so there
# three of the seeds play, to keep the run a few minutes long on two cores.
monkey menus-3 3 &
monkey q8-mirror 5 --run-from 8 --mirror &
monkey q24-android 9 --run-from 24 --platform android &
if [ -z "${ASAN_OPTIONS:-}" ]; then
  monkey menus-11 11 &
  monkey q16 7 --run-from 16 &
  # On a 4096 x 3072 screen with every frame drawn (--stats), so that the check of a frame's real
  # time covers drawing it: the answer sheet, whose page of text is far larger than the screen,
  # and the ghost's question with its typed text. Only in the optimised build: the frame check
  # measures real time.
  EVENTS=500 monkey sheet-4096 2 --scene answersscreen --screen 4096x3072 --stats >/dev/null &
  EVENTS=500 monkey q16-4096 1 --run-from 16 --screen 4096x3072 --stats >/dev/null &
fi
wait

# The same seed gives the same events.
EVENTS=2000 monkey again-a 11
EVENTS=2000 monkey again-b 11
cmp -s "$out/again-a/events.txt" "$out/again-b/events.txt" || fail "seed 11 played twice gave different events"
finish monkey
