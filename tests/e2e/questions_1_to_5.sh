#!/usr/bin/env bash
# Questions 1 to 5 through the headless driver: a run answered rightly in normal mode and in
# mirror mode, and a run of wrong answers down to the second chance and a reload with 5 lives.
# Screenshots of every question land in the output folder.
set -euo pipefail
bin=$1
out=$2
src=${NOG_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
rm -rf "$out" && mkdir -p "$out"
cd "$out"

play() {
  local name=$1
  shift
  if ! "$bin" --headless --screen 960x640 --data-dir "$out/data-$name" --promo-server http://127.0.0.1:9 \
    --script "$src/tests/e2e/$name.txt" --events "$out/$name-events.txt" "$@" 2>"$out/$name.log"; then
    grep "script" "$out/$name.log" >&2 || cat "$out/$name.log" >&2
    exit 1
  fi
}

play questions_1_to_5 --run-from 1
play questions_1_to_5_mirror --run-from 1 --mirror
play questions_1_to_5_wrong --run-from 1

for run in questions_1_to_5 questions_1_to_5_mirror questions_1_to_5_wrong; do
  events=$run-events.txt
  # Each question in turn (a reload repeats one).
  scenes=$(awk '$2 == "scene" { print $3 }' "$events" | grep Question | uniq | head -5 | tr '\n' ' ')
  test "$scenes" = "Question1 Question2 Question3 Question4 Question5 " || {
    echo "$run: scenes $scenes" >&2
    exit 1
  }
done
# Answered rightly, question 5 asks for the sixth (shown, or logged as missing while it is not built).
grep -Eq " scene Question6$|error no scene named Question6" questions_1_to_5-events.txt
grep -Eq " scene Question6$|error no scene named Question6" questions_1_to_5_mirror-events.txt
# The wrong run built question 5 twice: once reached, once more after the second chance.
test "$(grep -c " scene Question5$" questions_1_to_5_wrong-events.txt)" = 2

# Each a picture of the whole screen.
for f in q1 q2 q3 q4 q4-ends q5; do
  for g in "$f.png" "$f-mirror.png"; do
    size=$(python3 "$src/tests/e2e/pngs.py" size "$g")
    [ "$size" = 960x640 ] || { echo "$g: $size, not 960x640" >&2; exit 1; }
  done
done
echo "questions 1 to 5: ok"
