"""Reads the pixels of a PNG screenshot (8-bit RGB or RGBA, any row filter) without libraries.

    from pixels import Png
    p = Png("shot.png")
    r, g, b = p.at(10, 20)
"""

import struct
import zlib


class Png:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(path + " is not a PNG")
        pos, idat = 8, []
        while pos < len(data):
            (length,), kind = struct.unpack(">I", data[pos:pos + 4]), data[pos + 4:pos + 8]
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour = struct.unpack(">IIBB", body[:10])
                if depth != 8 or colour not in (2, 6):
                    raise ValueError("%s: only 8-bit RGB and RGBA are read" % path)
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat.append(body)
            pos += 12 + length
        raw = zlib.decompress(b"".join(idat))
        stride = self.width * self.channels
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            n = self.channels
            for i in range(stride if kind else 0):
                a = row[i - n] if i >= n else 0
                b = prev[i]
                c = prev[i - n] if i >= n else 0
                if kind == 1:
                    row[i] = (row[i] + a) & 255
                elif kind == 2:
                    row[i] = (row[i] + b) & 255
                elif kind == 3:
                    row[i] = (row[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(bytes(row))
            prev = row
        self.rows = rows

    def at(self, x, y):
        i = x * self.channels
        return tuple(self.rows[y][i:i + 3])

    def region(self, x0, y0, x1, y1):
        """The RGB pixels of the rectangle [x0, x1) x [y0, y1), clamped to the picture, row by row."""
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(x1)), min(self.height, int(y1))
        return [self.at(x, y) for y in range(y0, y1) for x in range(x0, x1)]
