#!/usr/bin/env bash
# Question 1, the menu and the game-over card on a 2:1, a square and a portrait screen: every
# point of the screen shows the game (no black bands beyond the canvas). The screenshots land in
# the output folder as SCENE-WxH.png.
# Usage: screen_shapes.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

for size in 1280x640 800x800 640x960; do
  for scene in Question1 menu gameover; do
    dir=$out/$scene-$size
    opts=(--scene "$scene")
    [ "$scene" = Question1 ] && opts=(--run-from 1)
    run "$dir" data screen_shapes.txt --screen "$size" "${opts[@]}"
    png "$dir/shot.png" "$size"
    cp "$dir/shot.png" "$out/$scene-$size.png"
  done
done

finish screen_shapes
