"""Reads the PNG files the driver writes: their size from the header, their pixels decoded.

    python3 pngs.py size FILE          prints WxH, exits 1 when FILE is not a PNG
    python3 pngs.py same FILE FILE     exits 0 when both hold the same pixels, else says where not
    python3 pngs.py huge W H           writes a valid, fully transparent W x H PNG to standard output,
                                       small as a file however many pixels it holds

Only what the game's writer makes is decoded: 8 bits a channel, grey, RGB or RGBA (with or
without alpha), not interlaced.
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


class PngError(Exception):
    pass


def _chunks(data):
    if data[:8] != SIGNATURE:
        raise PngError("not a PNG")
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def size(path):
    """(width, height) from the header."""
    with open(path, "rb") as f:
        head = f.read(33)
    for kind, body in _chunks(head):
        if kind == b"IHDR" and len(body) == 13:
            return struct.unpack(">II", body[:8])
        break
    raise PngError("%s has no PNG header" % path)


def pixels(path):
    """(width, height, channels, rows): rows is the unfiltered pixel bytes, row after row."""
    with open(path, "rb") as f:
        data = f.read()
    header, idat = None, []
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    if not header:
        raise PngError("%s has no PNG header" % path)
    w, h, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise PngError("%s: depth %d, colour type %d, interlace %d not read here" % (path, depth, colour, interlace))
    bpp = CHANNELS[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = w * bpp
    out = bytearray(h * stride)
    prev = bytearray(stride)
    for y in range(h):
        at = y * (stride + 1)
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        elif kind != 0:
            raise PngError("%s: row %d has filter %d" % (path, y, kind))
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, bpp, bytes(out)


def region(path, x0, y0, x1, y1):
    """The (r, g, b) pixels of the rectangle [x0, x1) x [y0, y1) of a picture, clamped to it, row by
    row."""
    w, h, bpp, rows = pixels(path)
    x0, y0, x1, y1 = max(0, int(x0)), max(0, int(y0)), min(w, int(x1)), min(h, int(y1))
    grey = bpp < 3
    out = []
    for y in range(y0, y1):
        for x in range(x0, x1):
            at = (y * w + x) * bpp
            out.append((rows[at],) * 3 if grey else tuple(rows[at:at + 3]))
    return out


def difference(a, b):
    """None when the two files show the same pixels, else what differs, in words."""
    with open(a, "rb") as fa, open(b, "rb") as fb:
        if fa.read() == fb.read():
            return None
    wa, ha, ca, pa = pixels(a)
    wb, hb, cb, pb = pixels(b)
    if (wa, ha) != (wb, hb):
        return "%dx%d against %dx%d" % (wa, ha, wb, hb)
    if ca != cb:
        return "%d channels against %d" % (ca, cb)
    if pa == pb:
        return None
    changed = [i // ca for i in range(len(pa)) if pa[i] != pb[i]]
    first = changed[0]
    return "%d of %d pixels differ, the first at %d,%d" % (len(set(changed)), wa * ha, first % wa, first // wa)


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def huge(w, h):
    """A PNG of w x h transparent pixels, each row compressed once and repeated."""
    row = b"\0" * (1 + 4 * w)  # a filter byte and w transparent pixels
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    piece = c.compress(row) + c.flush(zlib.Z_FULL_FLUSH)  # a whole row, standing on its own
    stream = b"\x78\xda" + piece * h + c.flush(zlib.Z_FINISH)
    stream += struct.pack(">I", ((len(row) * h) % 65521) << 16 | 1)  # Adler-32 of zeros
    return (SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + _chunk(b"IDAT", stream)
            + _chunk(b"IEND", b""))


def main(argv):
    if len(argv) == 3 and argv[1] == "size":
        try:
            print("%dx%d" % size(argv[2]))
        except (OSError, PngError) as e:
            print(e)
            return 1
        return 0
    if len(argv) == 4 and argv[1] == "same":
        why = difference(argv[2], argv[3])
        if why:
            print("%s and %s: %s" % (argv[2], argv[3], why))
        return 1 if why else 0
    if len(argv) == 4 and argv[1] == "huge":
        sys.stdout.buffer.write(huge(int(argv[2]), int(argv[3])))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
