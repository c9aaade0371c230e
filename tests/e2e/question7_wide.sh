#!/usr/bin/env bash
# Question 7 from 3:2 to 21:9 and on portrait screens, normally and mirrored: its real tombstone,
# in the background picture at the canvas's left edge, is the left-most one on the screen (the
# right-most mirrored) and takes the player on: beside the background picture, on the tombstone's
# side and below the HUD's clock, every row shows one colour (the picture's edge drawn out), so
# no copy of the picture's tombstone shows there. Screenshots land in the output dir as question7-WxH.png.
# Usage: question7_wide.sh NOGGINTRAP_BINARY OUTPUT_DIR
set -u
source "$(dirname "$0")/lib.bash" "$@"

# margin PNG SIDE: beside the 570 x 380 picture centred on the 480 x 320 canvas, on SIDE (left or
# right), each row from canvas y 60 down keeps one colour.
margin() {
  python3 - "$1" "$2" <<'PY' || fail "$1 shows something $2 of the background picture"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, w = 8, b"", 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        bpp = {2: 3, 6: 4}[colour]
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw, stride = zlib.decompress(idat), w * bpp
rows, prev = [], bytearray(stride)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
px = lambda x, y: rows[y][x * bpp:x * bpp + 3]
scale = min(w / 480, h / 320)
ox, oy = (w - 480 * scale) / 2, (h - 320 * scale) / 2
x0, x1 = int(ox - 45 * scale) - 2, int(ox + 525 * scale) + 2
y1 = int(oy + 350 * scale) + 2
same = lambda p, q: all(abs(a - b) <= 6 for a, b in zip(p, q))
edge = 0 if sys.argv[2] == "left" else w - 1
xs = range(1, x0) if sys.argv[2] == "left" else range(max(0, x1), w - 1)
bad = [(x, y) for y in range(int(oy + 60 * scale), min(h, y1 - 4), 3) for x in xs
       if not same(px(x, y), px(edge, y))]
if bad:
    print("first change at", bad[0], "of", len(bad))
    sys.exit(1)
PY
}

for size in 960x640 1280x640 2340x1080 2520x1080 768x1024; do
  for mode in normal mirror; do
    dir=$out/$size-$mode
    opts=(--run-from 7 --screen "$size")
    [ $mode = mirror ] && opts+=(--mirror)
    # The hidden target shows at the canvas's right edge in mirror mode.
    mkdir -p "$dir"
    tapX=0
    [ $mode = mirror ] && tapX=480
    sed "s/^tap 0 245\$/tap $tapX 245/" "$here/question7_wide.txt" >"$dir/script.txt"
    (cd "$dir" && "$bin" --headless --wall-clock 1700000000 --data-dir data --script script.txt \
      --events events.txt --promo-server http://127.0.0.1:9 "${opts[@]}" 2>script.err) ||
      { fail "$size $mode: the script failed"; cat "$dir/script.err"; }
    png "$dir/question7.png" "$size"
    cp "$dir/question7.png" "$out/question7-$size-$mode.png"
    if [ $mode = normal ]; then margin "$dir/question7.png" left; else margin "$dir/question7.png" right; fi
  done
done

finish question7_wide
